// Accelerators.cpp: the accelerator table, made in code (the program has no accelerator resource).
#include "Accelerators.h"
#include "Ids.h"

namespace {

// An entry without FSHIFT matches only with Shift up, so Ctrl+S and Ctrl+Shift+S never collide.
// Not const: CreateAcceleratorTableW takes a non-const pointer, though it only reads.
ACCEL MAIN_ACCELERATORS[] = {
    {FVIRTKEY | FCONTROL, 'S', IDM_SAVE},
    {FVIRTKEY | FSHIFT | FCONTROL, 'S', IDM_SAVE_AS},
    {FVIRTKEY | FCONTROL, 'O', IDM_LOAD},
    {FVIRTKEY | FSHIFT | FCONTROL, 'O', IDM_LOAD_FROM},
    {FVIRTKEY | FCONTROL, 'Z', IDM_UNDO},
    {FVIRTKEY | FCONTROL, 'Y', IDM_REDO},
};

}  // namespace

HACCEL CreateMainAccelerators() {
    return CreateAcceleratorTableW(MAIN_ACCELERATORS,
                                   static_cast<int>(sizeof(MAIN_ACCELERATORS) / sizeof(MAIN_ACCELERATORS[0])));
}
