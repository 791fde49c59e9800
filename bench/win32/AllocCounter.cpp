// AllocCounter.cpp: the --wrap targets of the alloc_soak link, counting each call and its call site.
//
// GNU ld's --wrap=SYM sends every reference to SYM from an object of this link (our libraries, and
// the static C++ runtime and mingw CRT pieces linked into the exe) to __wrap_SYM, and __real_SYM to
// the real one. DLLs loaded at run time (Wine's user32, gdi32, msvcrt's own internals) were linked
// elsewhere and never see these wrappers, so their allocations are not counted: what is counted is
// what the code in our exe asks for. Win32 allocators are reached through the import slot
// __imp_SYM, so that symbol is wrapped too and pointed at a counting function.
#include "AllocCounter.h"
#include <windows.h>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

AllocCounts counts;
bool armed = false;
// Allocators call each other (operator new calls malloc): only the outermost call is counted.
int32_t depth = 0;

void Note(AllocKind kind, void* returnAddress) {
    if (!armed || depth > 1) return;
    counts.byKind[kind] += 1;
    counts.total += 1;
    const uintptr_t address = reinterpret_cast<uintptr_t>(returnAddress);
    for (int32_t i = 0; i < counts.callerCount; ++i) {
        if (counts.callers[i].address == address && counts.callers[i].kind == kind) {
            counts.callers[i].count += 1;
            return;
        }
    }
    if (counts.callerCount < ALLOC_CALLER_CAPACITY) {
        counts.callers[counts.callerCount] = AllocCaller{address, kind, 1};
        counts.callerCount += 1;
    } else {
        counts.callersDropped += 1;
    }
}

struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
};

}  // namespace

void ArmAllocCounter(bool on) { armed = on; }

void ResetAllocCounts() { std::memset(&counts, 0, sizeof(counts)); }

const AllocCounts& CurrentAllocCounts() { return counts; }

const char* AllocName(AllocKind kind) {
    static const char* const names[ALLOC_KINDS] = {
        "malloc", "calloc", "realloc", "_aligned_malloc/realloc", "strdup/wcsdup",
        "operator new", "HeapAlloc/ReAlloc", "LocalAlloc/ReAlloc", "GlobalAlloc/ReAlloc",
        "VirtualAlloc"};
    return (kind >= 0 && kind < ALLOC_KINDS) ? names[kind] : "?";
}

// The return address is the call site in the caller, which addr2line names.
#define QUADRILLO_CALLER __builtin_return_address(0)

extern "C" {

void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void* __real__aligned_malloc(size_t size, size_t alignment);
void* __real__aligned_realloc(void* block, size_t size, size_t alignment);
char* __real__strdup(const char* text);
wchar_t* __real__wcsdup(const wchar_t* text);
char* __real_strdup(const char* text);
wchar_t* __real_wcsdup(const wchar_t* text);

void* __wrap_malloc(size_t size) {
    Depth d;
    Note(ALLOC_MALLOC, QUADRILLO_CALLER);
    return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
    Depth d;
    Note(ALLOC_CALLOC, QUADRILLO_CALLER);
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size) {
    Depth d;
    Note(ALLOC_REALLOC, QUADRILLO_CALLER);
    return __real_realloc(block, size);
}
void* __wrap__aligned_malloc(size_t size, size_t alignment) {
    Depth d;
    Note(ALLOC_ALIGNED, QUADRILLO_CALLER);
    return __real__aligned_malloc(size, alignment);
}
void* __wrap__aligned_realloc(void* block, size_t size, size_t alignment) {
    Depth d;
    Note(ALLOC_ALIGNED, QUADRILLO_CALLER);
    return __real__aligned_realloc(block, size, alignment);
}
char* __wrap__strdup(const char* text) {
    Depth d;
    Note(ALLOC_STRDUP, QUADRILLO_CALLER);
    return __real__strdup(text);
}
wchar_t* __wrap__wcsdup(const wchar_t* text) {
    Depth d;
    Note(ALLOC_STRDUP, QUADRILLO_CALLER);
    return __real__wcsdup(text);
}
char* __wrap_strdup(const char* text) {
    Depth d;
    Note(ALLOC_STRDUP, QUADRILLO_CALLER);
    return __real_strdup(text);
}
wchar_t* __wrap_wcsdup(const wchar_t* text) {
    Depth d;
    Note(ALLOC_STRDUP, QUADRILLO_CALLER);
    return __real_wcsdup(text);
}

}  // extern "C"

// operator new is counted at its own call site (its inner malloc is not counted again), so a
// `new` in our code is named by addr2line rather than by the runtime's operator new.
void* operator new(size_t size) {
    Depth d;
    Note(ALLOC_OPERATOR_NEW, QUADRILLO_CALLER);
    void* p = __real_malloc(size == 0 ? 1 : size);
    if (p == nullptr) std::abort();
    return p;
}
void* operator new[](size_t size) {
    Depth d;
    Note(ALLOC_OPERATOR_NEW, QUADRILLO_CALLER);
    void* p = __real_malloc(size == 0 ? 1 : size);
    if (p == nullptr) std::abort();
    return p;
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    Depth d;
    Note(ALLOC_OPERATOR_NEW, QUADRILLO_CALLER);
    return __real_malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    Depth d;
    Note(ALLOC_OPERATOR_NEW, QUADRILLO_CALLER);
    return __real_malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

// Win32 allocators, reached through their import slots.
extern "C" {

extern LPVOID(WINAPI* __real___imp_HeapAlloc)(HANDLE, DWORD, SIZE_T);
extern LPVOID(WINAPI* __real___imp_HeapReAlloc)(HANDLE, DWORD, LPVOID, SIZE_T);
extern HLOCAL(WINAPI* __real___imp_LocalAlloc)(UINT, SIZE_T);
extern HLOCAL(WINAPI* __real___imp_LocalReAlloc)(HLOCAL, SIZE_T, UINT);
extern HGLOBAL(WINAPI* __real___imp_GlobalAlloc)(UINT, SIZE_T);
extern HGLOBAL(WINAPI* __real___imp_GlobalReAlloc)(HGLOBAL, SIZE_T, UINT);
extern LPVOID(WINAPI* __real___imp_VirtualAlloc)(LPVOID, SIZE_T, DWORD, DWORD);

}  // extern "C"

namespace {

LPVOID WINAPI CountHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
    Depth d;
    Note(ALLOC_HEAP, QUADRILLO_CALLER);
    return __real___imp_HeapAlloc(heap, flags, size);
}
LPVOID WINAPI CountHeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size) {
    Depth d;
    Note(ALLOC_HEAP, QUADRILLO_CALLER);
    return __real___imp_HeapReAlloc(heap, flags, block, size);
}
HLOCAL WINAPI CountLocalAlloc(UINT flags, SIZE_T size) {
    Depth d;
    Note(ALLOC_LOCAL, QUADRILLO_CALLER);
    return __real___imp_LocalAlloc(flags, size);
}
HLOCAL WINAPI CountLocalReAlloc(HLOCAL block, SIZE_T size, UINT flags) {
    Depth d;
    Note(ALLOC_LOCAL, QUADRILLO_CALLER);
    return __real___imp_LocalReAlloc(block, size, flags);
}
HGLOBAL WINAPI CountGlobalAlloc(UINT flags, SIZE_T size) {
    Depth d;
    Note(ALLOC_GLOBAL, QUADRILLO_CALLER);
    return __real___imp_GlobalAlloc(flags, size);
}
HGLOBAL WINAPI CountGlobalReAlloc(HGLOBAL block, SIZE_T size, UINT flags) {
    Depth d;
    Note(ALLOC_GLOBAL, QUADRILLO_CALLER);
    return __real___imp_GlobalReAlloc(block, size, flags);
}
LPVOID WINAPI CountVirtualAlloc(LPVOID address, SIZE_T size, DWORD type, DWORD protect) {
    Depth d;
    Note(ALLOC_VIRTUAL, QUADRILLO_CALLER);
    return __real___imp_VirtualAlloc(address, size, type, protect);
}

}  // namespace

extern "C" {

LPVOID(WINAPI* __wrap___imp_HeapAlloc)(HANDLE, DWORD, SIZE_T) = CountHeapAlloc;
LPVOID(WINAPI* __wrap___imp_HeapReAlloc)(HANDLE, DWORD, LPVOID, SIZE_T) = CountHeapReAlloc;
HLOCAL(WINAPI* __wrap___imp_LocalAlloc)(UINT, SIZE_T) = CountLocalAlloc;
HLOCAL(WINAPI* __wrap___imp_LocalReAlloc)(HLOCAL, SIZE_T, UINT) = CountLocalReAlloc;
HGLOBAL(WINAPI* __wrap___imp_GlobalAlloc)(UINT, SIZE_T) = CountGlobalAlloc;
HGLOBAL(WINAPI* __wrap___imp_GlobalReAlloc)(HGLOBAL, SIZE_T, UINT) = CountGlobalReAlloc;
LPVOID(WINAPI* __wrap___imp_VirtualAlloc)(LPVOID, SIZE_T, DWORD, DWORD) = CountVirtualAlloc;

}  // extern "C"
