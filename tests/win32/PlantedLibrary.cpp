// PlantedLibrary.cpp: a library of a name that no system has, for the DLL search test to plant
// beside an exe and in a current folder; its one export tells that the module found is this one.
#include <cstdint>

extern "C" __declspec(dllexport) uint32_t PlantedLibraryMark() { return 0x51D11u; }
