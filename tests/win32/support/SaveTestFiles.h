// SaveTestFiles.h: the file helpers of the save tests, and the check of a file's exact bytes.
#pragma once
#include <cstdint>
#include <gtest/gtest.h>
#include "TestFiles.h"

// Success when the file holds exactly these bytes, no more and no fewer.
::testing::AssertionResult FileHolds(const wchar_t* path, const uint8_t* bytes, int32_t size);
