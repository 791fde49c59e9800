// GdiObjects.h: scoped GDI selections and owned GDI objects, so nothing made for one drawing outlives it.
//
// Declare an OwnedGdiObject before the ScopedSelection that puts it into a device context: locals
// are destroyed in reverse order, so the object is selected out before it is deleted (DeleteObject
// refuses an object that is still selected, and the handle would leak).
#pragma once
#include <windows.h>

// A GDI object this code created, deleted when the scope ends. A NULL handle (a failed Create*) is
// carried along and never deleted.
template <typename Handle>
class OwnedGdiObject {
public:
    explicit OwnedGdiObject(Handle handle) : handle_(handle) {}
    ~OwnedGdiObject() {
        if (handle_ != nullptr) {
            DeleteObject(handle_);
        }
    }
    OwnedGdiObject(const OwnedGdiObject&) = delete;
    OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;

    Handle get() const { return handle_; }

private:
    Handle handle_;
};

// Selects an object into a device context and selects the one it replaced back when the scope
// ends. A NULL object selects nothing, so "draw with the font the DC already holds" needs no branch.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(object != nullptr ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelection() {
        // SelectObject reports failure as NULL (HGDI_ERROR only for regions, which are never
        // selected here); then nothing was replaced and there is nothing to put back.
        if (previous_ != nullptr && previous_ != HGDI_ERROR) {
            SelectObject(dc_, previous_);
        }
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
