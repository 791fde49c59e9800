# HeapCallsCheck.cmake: our code allocates nothing on the heap, so no object of it refers to an
# allocator: neither the C runtime's (malloc and its kin, the strdup family), nor operator new,
# nor Windows' own (the Heap, Local, Global and Virtual allocators, SysAlloc*, CoTaskMemAlloc).
# Read from the undefined symbols of the core library and of the view, the rest of the shell and
# wWinMain as the exe links them: a reference there is a call our code can make, whether or not a
# run reaches it (the allocation benchmarks count only the calls a run makes).
# cmake -DNM=... -DFILES=a.obj|b.obj|libcore.a -P HeapCallsCheck.cmake
foreach(input NM FILES)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "${input} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" files "${FILES}")

set(referenced "")
foreach(file ${files})
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} does not exist: is the exe built?")
  endif()
  execute_process(COMMAND ${NM} -u -C "${file}" OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} -u -C ${file} failed: ${failed}")
  endif()
  # An undefined symbol's line: spaces, U, a space, the (demangled) name.
  string(REGEX MATCHALL "\n *U [^\n]+" lines "\n${listing}")
  foreach(line ${lines})
    string(REGEX REPLACE "^\n *U " "" name "${line}")
    list(APPEND referenced "${name}")
  endforeach()
endforeach()

# Two calls our code is known to make out of its own objects (the core to the shell's clock, the
# shell to Windows' tick count): without them the listing was not read, and a scan of nothing
# would pass.
foreach(known "CurrentUnixTime()" "__imp_GetTickCount")
  list(FIND referenced "${known}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no reference to ${known} read from ${NM} -u -C: has its format changed, or are files missing?\n  ${files}")
  endif()
endforeach()

set(allocator "^(__imp_)?(malloc|calloc|realloc|free|_aligned_malloc|_aligned_realloc|_?strdup|_?wcsdup)$")
set(operator_new "^operator new(\\[\\])?\\(")
set(windows_allocator "^__imp_((Heap|Local|Global|Virtual)Alloc|(Heap|Local|Global)ReAlloc|SysAlloc.*|CoTaskMemAlloc)$")
set(found "")
foreach(name ${referenced})
  if(name MATCHES "${allocator}" OR name MATCHES "${operator_new}" OR name MATCHES "${windows_allocator}")
    list(APPEND found "${name}")
  endif()
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n  " report)
  message(FATAL_ERROR "our code refers to allocators:\n  ${report}")
endif()
list(LENGTH files count)
list(LENGTH referenced refs)
message(STATUS "${count} files of our code, ${refs} undefined symbols, no allocator among them")
