// SaveFileTest.cpp: the save file layer on real files: the crash-safe replace and the one-record read.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "SaveFile.h"
#include "SaveTestFiles.h"

namespace {

const uint8_t OLD_BYTES[40] = "an earlier save that must survive......";

SaveRecord NewRecord() {
    SaveRecord record;
    for (int32_t i = 0; i < SAVE_RECORD_SIZE; ++i) record.bytes[i] = static_cast<uint8_t>(0xA0 + i);
    return record;
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Made());
        folder.Join(L"game.qd", target);
        saveFileFaults = SaveFileFaults{};
    }
    void TearDown() override { saveFileFaults = SaveFileFaults{}; }

    // Nothing but the named entry is left in the test folder.
    void ExpectOnly(const wchar_t* name) {
        wchar_t names[1024];
        EXPECT_EQ(1, ListFolder(folder.Path(), names)) << "folder holds: " << names;
        EXPECT_STREQ(name, names);
    }

    TestFolder folder;
    wchar_t target[MAX_PATH];
};

TEST_F(SaveFileTest, NewTargetHoldsExactlyTheRecordAndNothingElseIsLeft) {
    const SaveRecord record = NewRecord();
    EXPECT_EQ(SaveWriteResult::Written, WriteSaveFile(target, record));
    EXPECT_TRUE(FileHolds(target, record.bytes, SAVE_RECORD_SIZE));
    ExpectOnly(L"game.qd");
}

TEST_F(SaveFileTest, LongerOldTargetIsReplacedByExactlyTheNewRecord) {
    ASSERT_TRUE(WriteFileBytes(target, OLD_BYTES, sizeof OLD_BYTES));
    const SaveRecord record = NewRecord();
    EXPECT_EQ(SaveWriteResult::Written, WriteSaveFile(target, record));
    EXPECT_TRUE(FileHolds(target, record.bytes, SAVE_RECORD_SIZE));
    ExpectOnly(L"game.qd");
}

// Each failing step leaves the old save byte for byte and no temporary file behind.
enum class Obstacle { FailWrite, ShortWrite, FailFlush, FailReplace, ReadOnly, HeldExclusively, HeldForReading };

struct FailureCase {
    const char* name;
    Obstacle obstacle;
    SaveWriteResult expected;
};

const FailureCase FAILURES[] = {
    {"write fails", Obstacle::FailWrite, SaveWriteResult::WriteFailed},
    {"write comes up one byte short", Obstacle::ShortWrite, SaveWriteResult::WriteFailed},
    {"flush fails", Obstacle::FailFlush, SaveWriteResult::WriteFailed},
    {"replace fails", Obstacle::FailReplace, SaveWriteResult::CreateFailed},
    {"target is read-only", Obstacle::ReadOnly, SaveWriteResult::CreateFailed},
    {"target held open without sharing", Obstacle::HeldExclusively, SaveWriteResult::CreateFailed},
    {"target held open, shared for reading only", Obstacle::HeldForReading, SaveWriteResult::CreateFailed},
};

TEST_F(SaveFileTest, AnyFailedStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
    for (const FailureCase& c : FAILURES) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(target, OLD_BYTES, sizeof OLD_BYTES));
        saveFileFaults = SaveFileFaults{};
        HANDLE holder = INVALID_HANDLE_VALUE;
        switch (c.obstacle) {
            case Obstacle::FailWrite: saveFileFaults.failWrite = true; break;
            case Obstacle::ShortWrite: saveFileFaults.shortWrite = true; break;
            case Obstacle::FailFlush: saveFileFaults.failFlush = true; break;
            case Obstacle::FailReplace: saveFileFaults.failReplace = true; break;
            case Obstacle::ReadOnly: ASSERT_TRUE(SetFileAttributesW(target, FILE_ATTRIBUTE_READONLY)); break;
            case Obstacle::HeldExclusively:
                holder = CreateFileW(target, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(INVALID_HANDLE_VALUE, holder);
                break;
            case Obstacle::HeldForReading:
                holder = CreateFileW(target, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(INVALID_HANDLE_VALUE, holder);
                break;
        }

        EXPECT_EQ(c.expected, WriteSaveFile(target, NewRecord()));

        if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
        saveFileFaults = SaveFileFaults{};
        EXPECT_TRUE(FileHolds(target, OLD_BYTES, sizeof OLD_BYTES));
        ExpectOnly(L"game.qd");
        if (c.obstacle == Obstacle::ReadOnly) {
            EXPECT_NE(0u, GetFileAttributesW(target) & FILE_ATTRIBUTE_READONLY);
            SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
        }
    }
}

TEST_F(SaveFileTest, AfterAFailureTheNextSaveSucceeds) {
    ASSERT_TRUE(WriteFileBytes(target, OLD_BYTES, sizeof OLD_BYTES));
    saveFileFaults.failFlush = true;
    EXPECT_EQ(SaveWriteResult::WriteFailed, WriteSaveFile(target, NewRecord()));
    saveFileFaults = SaveFileFaults{};
    const SaveRecord record = NewRecord();
    EXPECT_EQ(SaveWriteResult::Written, WriteSaveFile(target, record));
    EXPECT_TRUE(FileHolds(target, record.bytes, SAVE_RECORD_SIZE));
    ExpectOnly(L"game.qd");
}

TEST_F(SaveFileTest, AFolderInTheTargetsPlaceIsNotReplaced) {
    ASSERT_TRUE(CreateDirectoryW(target, nullptr));
    EXPECT_EQ(SaveWriteResult::CreateFailed, WriteSaveFile(target, NewRecord()));
    EXPECT_NE(0u, GetFileAttributesW(target) & FILE_ATTRIBUTE_DIRECTORY);
    ExpectOnly(L"game.qd");
}

TEST_F(SaveFileTest, ATargetInAMissingFolderCannotBeCreated) {
    wchar_t missing[MAX_PATH];
    wchar_t inMissing[MAX_PATH];
    folder.Join(L"missing", missing);
    JoinPath(missing, L"game.qd", inMissing);
    EXPECT_EQ(SaveWriteResult::CreateFailed, WriteSaveFile(inMissing, NewRecord()));
    EXPECT_FALSE(FileExists(missing));
    wchar_t names[1024];
    EXPECT_EQ(0, ListFolder(folder.Path(), names)) << names;
}

TEST_F(SaveFileTest, SavesAndReadsInAFolderWithNonAsciiName) {
    wchar_t sub[MAX_PATH];
    wchar_t path[MAX_PATH];
    folder.Join(L"Spielst\u00e4nde_\u65e5\u672c", sub);
    ASSERT_TRUE(CreateDirectoryW(sub, nullptr));
    JoinPath(sub, L"\u00fcbung.qd", path);
    const SaveRecord record = NewRecord();
    ASSERT_EQ(SaveWriteResult::Written, WriteSaveFile(path, record));
    SaveRecord back{};
    ASSERT_EQ(SaveReadResult::Read, ReadSaveFile(path, back));
    EXPECT_EQ(0, std::memcmp(record.bytes, back.bytes, SAVE_RECORD_SIZE));
    wchar_t names[1024];
    EXPECT_EQ(1, ListFolder(sub, names)) << names;
    EXPECT_STREQ(L"\u00fcbung.qd", names);
}

TEST_F(SaveFileTest, ABareNameIsSavedInTheCurrentDirectory) {
    wchar_t previous[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, previous));
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path()));
    const SaveRecord record = NewRecord();
    const SaveWriteResult result = WriteSaveFile(L"game.qd", record);
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(SaveWriteResult::Written, result);
    EXPECT_TRUE(FileHolds(target, record.bytes, SAVE_RECORD_SIZE));
    ExpectOnly(L"game.qd");
}

// The read: exactly one record from the start of the file, a shorter file is no record.
struct ReadCase {
    const char* name;
    int32_t fileSize;  // -1: no file
    SaveReadResult expected;
};

const ReadCase READS[] = {
    {"no file", -1, SaveReadResult::OpenFailed},
    {"empty file", 0, SaveReadResult::ReadFailed},
    {"one byte short", 36, SaveReadResult::ReadFailed},
    {"exactly a record", 37, SaveReadResult::Read},
    {"one byte more", 38, SaveReadResult::Read},
    {"much longer", 100, SaveReadResult::Read},
};

TEST_F(SaveFileTest, ReadTakesExactlyTheFirstRecordAndClosesTheFile) {
    uint8_t bytes[100];
    for (int32_t i = 0; i < 100; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    for (const ReadCase& c : READS) {
        SCOPED_TRACE(c.name);
        DeleteFileW(target);
        if (c.fileSize >= 0) {
            ASSERT_TRUE(WriteFileBytes(target, bytes, static_cast<uint32_t>(c.fileSize)));
        }
        SaveRecord out;
        std::memset(out.bytes, 0xEE, sizeof out.bytes);
        EXPECT_EQ(c.expected, ReadSaveFile(target, out));
        if (c.expected == SaveReadResult::Read) {
            EXPECT_EQ(0, std::memcmp(bytes, out.bytes, SAVE_RECORD_SIZE));
        }
        if (c.fileSize >= 0) {
            // Only a file no one holds can be opened without sharing.
            const HANDLE again = CreateFileW(target, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            EXPECT_NE(INVALID_HANDLE_VALUE, again);
            if (again != INVALID_HANDLE_VALUE) CloseHandle(again);
        }
    }
}

TEST_F(SaveFileTest, ReadOfAFolderOrOfAFileSomeoneHoldsForWritingCannotOpen) {
    ASSERT_TRUE(CreateDirectoryW(target, nullptr));
    SaveRecord out;
    EXPECT_EQ(SaveReadResult::OpenFailed, ReadSaveFile(target, out));
    ASSERT_TRUE(RemoveDirectoryW(target));

    uint8_t bytes[SAVE_RECORD_SIZE] = {};
    ASSERT_TRUE(WriteFileBytes(target, bytes, sizeof bytes));
    const HANDLE writer = CreateFileW(target, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writer);
    // Shared for reading only: a writer elsewhere means the file may be half-written.
    EXPECT_EQ(SaveReadResult::OpenFailed, ReadSaveFile(target, out));
    CloseHandle(writer);
}

// The temporary name: the target's folder part, "~qd", four hex digits, ".tmp".
struct TempCase {
    const wchar_t* target;
    uint32_t number;
    const wchar_t* expected;
};

const TempCase TEMPS[] = {
    {L"C:\\games\\quadrillo\\game.qd", 0x00FF, L"C:\\games\\quadrillo\\~qd00FF.tmp"},
    {L"Z:/unix/style/path.qd", 0xABCD, L"Z:/unix/style/~qdABCD.tmp"},
    {L"C:\\mixed/sep\\x.qd", 0x1234, L"C:\\mixed/sep\\~qd1234.tmp"},
    {L"game.qd", 0xFFFF, L"~qdFFFF.tmp"},
    {L"C:game.qd", 0x0001, L"C:~qd0001.tmp"},
    {L"\\\\server\\share\\s.qd", 0x0000, L"\\\\server\\share\\~qd0000.tmp"},
    {L"sub\\", 0x0010, L"sub\\~qd0010.tmp"},
};

TEST(SaveTempPathTest, TempFileSitsInTheTargetsFolder) {
    for (const TempCase& c : TEMPS) {
        wchar_t out[MAX_PATH];
        ASSERT_TRUE(BuildSaveTempPath(c.target, c.number, out, MAX_PATH)) << c.expected;
        EXPECT_STREQ(c.expected, out);
    }
}

TEST(SaveTempPathTest, AFolderTooLongForTheTemporaryNameIsRefusedWithoutOverrun) {
    // folder part + 11 + terminator: 248 + 11 + 1 = 260 just fits, 249 does not.
    for (int32_t folderPart = 246; folderPart <= 252; ++folderPart) {
        SCOPED_TRACE(folderPart);
        wchar_t target[MAX_PATH + 8];
        for (int32_t i = 0; i < folderPart - 1; ++i) target[i] = L'd';
        target[folderPart - 1] = L'\\';
        target[folderPart] = L'x';
        target[folderPart + 1] = 0;
        wchar_t out[MAX_PATH + 8];
        for (wchar_t& c : out) c = 0x5A5A;
        const bool fits = BuildSaveTempPath(target, 0x42, out, MAX_PATH);
        EXPECT_EQ(folderPart <= MAX_PATH - 1 - SAVE_TEMP_NAME_LENGTH, fits);
        for (int32_t i = MAX_PATH; i < MAX_PATH + 8; ++i) EXPECT_EQ(0x5A5A, out[i]);
        if (fits) {
            EXPECT_EQ(folderPart + SAVE_TEMP_NAME_LENGTH, lstrlenW(out));
            EXPECT_STREQ(L"~qd0042.tmp", out + folderPart);
        }
    }
}

}  // namespace
