// SaveTestFiles.h: the file helpers of the save tests: exact bytes, folder listings, folders of any
// length, and the folders (missing, non-ASCII) that the save tests start from.
#pragma once
#include <cstdint>
#include <string>
#include <gtest/gtest.h>
#include "TestFiles.h"

// Success when the file holds exactly these bytes, no more and no fewer.
::testing::AssertionResult FileHolds(const wchar_t* path, const uint8_t* bytes, int32_t size);

// The form in which the tests themselves reach a path of any length (made by hand, not by the code
// under test): "\\?\" before a drive path, "\\?\UNC\" for a UNC path.
std::wstring Reach(const std::wstring& path);
// The names in a folder of any length (no "." and ".."), sorted, joined by '|'; "<cannot list>"
// when the folder cannot be read.
std::wstring Listing(const std::wstring& folder);
// Deletes a folder of any length and everything below it.
void RemoveLongTree(const std::wstring& folder);
// ASCII for a trace: other characters become '?'.
std::string Narrow(const std::wstring& text);

// A fresh folder below `base` whose full path is exactly `length` characters, made one component at
// a time; empty when it cannot be made.
std::wstring MakeFolderOfLength(const std::wstring& base, int32_t length);

// The first level below a base folder, removed with everything under it at the end of the scope.
class LongFolders {
public:
    explicit LongFolders(const std::wstring& base);
    ~LongFolders();
    LongFolders(const LongFolders&) = delete;
    LongFolders& operator=(const LongFolders&) = delete;
    bool Made() const { return made_; }
    // A fresh folder of this full length below the root (the root itself must be shorter).
    std::wstring Make(int32_t length);

private:
    std::wstring root_;
    bool made_;
    int32_t count_ = 0;
};

// A path in a folder of the test folder that does not exist: test folder\missing\game.qd.
std::wstring InMissingFolder(const TestFolder& folder);
// A fresh folder with German and Japanese letters in its name below the test folder, and the path
// of `name` in it; empty when the folder cannot be made.
std::wstring InNonAsciiFolder(const TestFolder& folder, const wchar_t* name);
// The folder part of a path, without its last backslash.
std::wstring FolderOf(const std::wstring& path);
// A path the build wrote into a test (a built exe's, as the build saw it) in the form the file
// functions take: under Wine a Unix path comes out on the drive that maps "/".
std::wstring BuiltFilePath(const char* path);
