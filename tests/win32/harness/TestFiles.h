// TestFiles.h: a fresh temporary folder for each test, and whole-file reads and writes to check saves.
#pragma once
#include <windows.h>
#include <cstdint>

// Made under GetTempPathW with a name no other test process uses; removed with all it holds
// (read-only files and subfolders included) when the object goes.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    bool Made() const { return made_; }
    const wchar_t* Path() const { return path_; }
    // The folder, a backslash and the name.
    void Join(const wchar_t* name, wchar_t (&out)[MAX_PATH]) const;

private:
    wchar_t path_[MAX_PATH];
    bool made_;
};

// folder + "\" + name; false (and an empty result) when it does not fit.
bool JoinPath(const wchar_t* folder, const wchar_t* name, wchar_t (&out)[MAX_PATH]);

// Creates or replaces the file with exactly these bytes.
bool WriteFileBytes(const wchar_t* path, const void* bytes, uint32_t size);
// The whole file (up to the capacity); -1 when it cannot be opened.
int32_t ReadFileBytes(const wchar_t* path, uint8_t* out, int32_t capacity);
bool FileExists(const wchar_t* path);

// The names in a folder, without "." and "..", joined by '|' in the order the system lists them;
// returns how many there are.
int32_t ListFolder(const wchar_t* folder, wchar_t (&names)[1024]);

// Deletes the folder and everything below it, clearing read-only attributes on the way.
void RemoveTree(const wchar_t* folder);
