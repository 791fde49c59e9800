// SaveTestFiles.cpp: the check that a file holds exactly the bytes a test expects.
#include "SaveTestFiles.h"
#include <cstring>

::testing::AssertionResult FileHolds(const wchar_t* path, const uint8_t* bytes, int32_t size) {
    uint8_t got[256];
    const int32_t n = ReadFileBytes(path, got, sizeof got);
    if (n != size) return ::testing::AssertionFailure() << "the file has " << n << " bytes, not " << size;
    if (std::memcmp(got, bytes, static_cast<size_t>(size)) != 0) {
        return ::testing::AssertionFailure() << "the file's bytes differ";
    }
    return ::testing::AssertionSuccess();
}
