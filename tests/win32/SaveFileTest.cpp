// SaveFileTest.cpp: the save file layer on real files: the crash-safe replace, the one-record read,
// every obstacle of the shared table, other programs holding the file, and device names.
#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>
#include "FileHolder.h"
#include "RetryBudget.h"
#include "SaveFile.h"
#include "SavePath.h"
#include "SaveObstacles.h"
#include "SaveTestFiles.h"
#include "TestHooks.h"
#include "Watchdog.h"

namespace {

using namespace w32test;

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

TEST_F(SaveFileTest, NewTargetHoldsExactlyTheRecordAndNothingElseIsLeft) { EXPECT_TRUE(RoundTrips(target)); }

TEST_F(SaveFileTest, LongerOldTargetIsReplacedByExactlyTheNewRecord) {
    ASSERT_TRUE(WriteFileBytes(target, OLD_BYTES, sizeof OLD_BYTES));
    const SaveRecord record = NewRecord();
    EXPECT_EQ(SaveWriteResult::Written, WriteSaveFile(target, record));
    EXPECT_TRUE(FileHolds(target, record.bytes, SAVE_RECORD_SIZE));
    ExpectOnly(L"game.qd");
}

// Each obstacle gives its result, for the save and for the load, and leaves the old save byte for
// byte and no temporary file behind.
TEST_F(SaveFileTest, EveryObstacleGivesItsResultAndKeepsTheOldFile) { EveryObstacleAtTheFileLayer(target); }

// Another program that holds the file for a moment (a virus scanner, an indexer, a second copy of the
// game) is waited out; one that goes on holding it fails the call, only after the call's whole
// budget of tries and within a few seconds of it, with the old file kept.
TEST_F(SaveFileTest, AFileHeldForAMomentByAnotherProgramIsWaitedOut) {
    struct HoldCase {
        const char* name;
        DWORD share;
        DWORD ms;
        SaveWriteResult save;
        SaveReadResult load;
    };
    const HoldCase holds[] = {
        {"held 300 ms without sharing", 0, 300, SaveWriteResult::Written, SaveReadResult::Read},
        {"held 300 ms, shared for reading", FILE_SHARE_READ, 300, SaveWriteResult::Written, SaveReadResult::Read},
        {"held past every try, without sharing", 0, LONG_HOLD_MS, SaveWriteResult::CreateFailed,
         SaveReadResult::OpenFailed},
    };
    // A refused call tried for its whole budget; one that went through did so within the bound.
    const auto timed = [](bool refused, uint32_t ms) {
        return refused ? GaveUpAfterTheBudget(ms) : EndedWithinTheBound(ms);
    };
    for (const HoldCase& c : holds) {
        SCOPED_TRACE(c.name);
        const SaveRecord record = NewRecord();
        ASSERT_TRUE(WriteFileBytes(target, OLD_BYTES, sizeof OLD_BYTES));
        FileHolder holder;
        ASSERT_TRUE(holder.Hold(target, c.share, c.ms));
        const Stopwatch save;
        EXPECT_EQ(c.save, WriteSaveFile(target, record));
        const uint32_t saveMs = save.Ms();
        holder.Release();
        EXPECT_TRUE(c.save == SaveWriteResult::Written ? FileHolds(target, record.bytes, SAVE_RECORD_SIZE)
                                                        : FileHolds(target, OLD_BYTES, sizeof OLD_BYTES));
        ExpectOnly(L"game.qd");
        ASSERT_TRUE(holder.Hold(target, c.share, c.ms));
        const Stopwatch load;
        SaveRecord out;
        EXPECT_EQ(c.load, ReadSaveFile(target, out));
        const uint32_t loadMs = load.Ms();
        holder.Release();
        std::printf("%s: the save took %lu ms, the load %lu ms\n", c.name, static_cast<unsigned long>(saveMs),
                    static_cast<unsigned long>(loadMs));
        EXPECT_TRUE(timed(c.save != SaveWriteResult::Written, saveMs)) << "the save";
        EXPECT_TRUE(timed(c.load != SaveReadResult::Read, loadMs)) << "the load";
    }
}

// Names that mean a device, as a player may type them into a dialog: none is read from (a serial
// port would wait for ever) or written to, and nothing is made in the folder or the current folder
// meanwhile. Whether a port is there depends on the machine (Wine links COM1 to /dev/ttyS0); the
// outcome is the same either way.
TEST_F(SaveFileTest, DeviceNamesAreNeitherReadNorWritten) {
    const std::wstring inFolder = std::wstring(folder.Path()) + L"\\COM1.qd";
    const wchar_t* const names[] = {L"AUX", L"COM1", inFolder.c_str(), L"LPT1", L"PRN", L"CON",
                                    L"CONIN$", L"COM2", L"NUL"};
    // And a pipe whose server never writes: a read would wait for ever, as on a quiet serial line.
    const std::wstring pipeName = L"\\\\.\\pipe\\quadrillo-silent-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                                         PIPE_UNLIMITED_INSTANCES, 64, 64, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, pipe);
    std::vector<const wchar_t*> all(std::begin(names), std::end(names));
    all.push_back(pipeName.c_str());
    // The bare names are relative: the test folder is the current folder meanwhile, so that a file
    // made for one in the current folder would be seen.
    wchar_t previous[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, previous));
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path()));
    for (const wchar_t* name : all) {
        SCOPED_TRACE(Narrow(name));
        // A device read that waits for ever would hang here: the test's watchdog names the device.
        WatchdogStep("reading and writing the device name '%s'", Narrow(name).c_str());
        SaveRecord out;
        EXPECT_EQ(SaveReadResult::OpenFailed, ReadSaveFile(name, out));
        EXPECT_EQ(SaveWriteResult::CreateFailed, WriteSaveFile(name, NewRecord()));
        wchar_t names[1024];
        EXPECT_EQ(0, ListFolder(folder.Path(), names)) << Narrow(names);
    }
    SetCurrentDirectoryW(previous);
    CloseHandle(pipe);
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

TEST_F(SaveFileTest, ATargetInAMissingFolderCannotBeCreated) {
    EXPECT_EQ(SaveWriteResult::CreateFailed, WriteSaveFile(InMissingFolder(folder).c_str(), NewRecord()));
    wchar_t names[1024];
    EXPECT_EQ(0, ListFolder(folder.Path(), names)) << names;
}

TEST_F(SaveFileTest, SavesAndReadsInAFolderWithNonAsciiName) {
    const std::wstring path = InNonAsciiFolder(folder, L"\u00fcbung.qd");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(RoundTrips(path));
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

// A symbolic link to the save, made as a player makes one: Windows' own call where it makes links
// (Wine 8's returns success and makes nothing), else the Unix ln through Wine's Z: drive, whose
// process cannot be waited for, so its link is looked for until it is there.
bool MakeSymbolicLink(const std::wstring& link, const wchar_t* targetName) {
    constexpr DWORD UNPRIVILEGED = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    if (CreateSymbolicLinkW(link.c_str(), targetName, UNPRIVILEGED) &&
        GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    wchar_t unixLink[MAX_PATH * 2];
    using ToUnix = char*(CDECL*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr || GetFileAttributesW(L"Z:\\bin\\ln") == INVALID_FILE_ATTRIBUTES) return false;
    char* const unixName = toUnix(link.c_str());
    if (unixName == nullptr) return false;
    std::swprintf(unixLink, MAX_PATH * 2, L"/bin/ln -s %ls %hs", targetName, unixName);
    HeapFree(GetProcessHeap(), 0, unixName);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(L"Z:\\bin\\ln", unixLink, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return false;
    }
    if (info.hThread != nullptr) CloseHandle(info.hThread);
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);
    WatchdogStep("waiting for /bin/ln to make the link");
    while (GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(10);
    WatchdogStep("the test body, with the link made");
    return true;
}

// A game.qd that is a link to a file elsewhere (a synced folder) stays a link: the file it names
// gets the new game, and a change made to that file later is what game.qd reads.
TEST_F(SaveFileTest, ASymbolicLinkStaysALinkAndTheFileItNamesGetsTheSave) {
    wchar_t real[MAX_PATH];
    folder.Join(L"real.qd", real);
    ASSERT_TRUE(WriteFileBytes(real, OLD_BYTES, sizeof OLD_BYTES));
    ASSERT_TRUE(MakeSymbolicLink(target, L"real.qd"));
    const SaveRecord record = NewRecord();
    EXPECT_EQ(SaveWriteResult::Written, WriteSaveFile(target, record));
    EXPECT_TRUE(FileHolds(real, record.bytes, SAVE_RECORD_SIZE)) << "the file the link names";
    EXPECT_TRUE(FileHolds(target, record.bytes, SAVE_RECORD_SIZE));
    // Still one file under two names: what is written to the one is read from the other.
    ASSERT_TRUE(WriteFileBytes(real, OLD_BYTES, sizeof OLD_BYTES));
    EXPECT_TRUE(FileHolds(target, OLD_BYTES, sizeof OLD_BYTES)) << "game.qd is no longer a link";
    wchar_t names[1024];
    EXPECT_EQ(2, ListFolder(folder.Path(), names)) << "folder holds: " << names;
    EXPECT_STREQ(L"game.qd|real.qd", names);
}

// What the player or Windows set on the old file stays on the new one; read-only stays refused.
TEST_F(SaveFileTest, TheOldFilesAttributesStayOnTheNewSave) {
    struct AttributeCase {
        const char* name;
        DWORD set;
    };
    const AttributeCase cases[] = {
        {"hidden", FILE_ATTRIBUTE_HIDDEN},
        {"system", FILE_ATTRIBUTE_SYSTEM},
        {"hidden and system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
        ASSERT_TRUE(WriteFileBytes(target, OLD_BYTES, sizeof OLD_BYTES));
        ASSERT_TRUE(SetFileAttributesW(target, c.set));
        // What this system keeps of them: the new save must come back with the same.
        const DWORD before = GetFileAttributesW(target);
        ASSERT_NE(0u, before & c.set);
        const SaveRecord record = NewRecord();
        EXPECT_EQ(SaveWriteResult::Written, WriteSaveFile(target, record));
        EXPECT_EQ(before, GetFileAttributesW(target));
        EXPECT_TRUE(FileHolds(target, record.bytes, SAVE_RECORD_SIZE));
        ExpectOnly(L"game.qd");
    }
    SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
}

// A file's access list as GetFileSecurityW gives it (self-relative, the list alone); empty when it
// cannot be read.
std::vector<uint8_t> AccessList(const wchar_t* path) {
    std::vector<uint8_t> list(8192);
    DWORD needed = 0;
    if (!GetFileSecurityW(path, DACL_SECURITY_INFORMATION, list.data(), static_cast<DWORD>(list.size()),
                          &needed)) {
        return {};
    }
    list.resize(GetSecurityDescriptorLength(list.data()));
    return list;
}

// The list of a private file: a new file's with Everyone's entry taken out (under Wine, the list of
// a file of mode 600).
bool MakePrivate(const wchar_t* path) {
    const std::vector<uint8_t> list = AccessList(path);
    LPWSTR text = nullptr;
    if (list.empty() || !ConvertSecurityDescriptorToStringSecurityDescriptorW(
                            const_cast<uint8_t*>(list.data()), SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                            &text, nullptr)) {
        return false;
    }
    std::wstring sddl = text;
    LocalFree(text);
    const size_t everyone = sddl.find(L";;;WD)");
    if (everyone == std::wstring::npos) return false;
    const size_t open = sddl.rfind(L'(', everyone);
    sddl.erase(open, everyone + 6 - open);
    PSECURITY_DESCRIPTOR privateList = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &privateList,
                                                              nullptr)) {
        return false;
    }
    const bool set = SetFileSecurityW(path, DACL_SECURITY_INFORMATION, privateList) != 0;
    LocalFree(privateList);
    return set;
}

// The old file's access list goes over to the new save where Windows keeps lists with files; the
// list Wine makes up from a Unix mode (and would turn into a wider mode) is left alone, and the new
// save gets a new file's list. The fault seam stands for Windows' marks, which Wine never sets.
TEST_F(SaveFileTest, AnAccessListWindowsKeepsStaysOnTheNewSave) {
    wchar_t fresh[MAX_PATH];
    folder.Join(L"fresh.qd", fresh);
    ASSERT_TRUE(WriteFileBytes(fresh, OLD_BYTES, sizeof OLD_BYTES));
    const std::vector<uint8_t> newFileList = AccessList(fresh);
    ASSERT_FALSE(newFileList.empty());
    ASSERT_TRUE(DeleteFileW(fresh));
    struct RightsCase {
        const char* name;
        bool marked;  // as Windows marks a list it keeps
        bool keepsOld;
    };
    const RightsCase cases[] = {
        {"a list Windows keeps", true, true},
        {"a list made up from the Unix mode", false, false},
    };
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileW(target);
        ASSERT_TRUE(WriteFileBytes(target, OLD_BYTES, sizeof OLD_BYTES));
        ASSERT_TRUE(MakePrivate(target));
        const std::vector<uint8_t> oldList = AccessList(target);
        ASSERT_FALSE(oldList.empty());
        ASSERT_NE(newFileList, oldList);
        saveFileFaults.keepAnyRights = c.marked;
        const SaveRecord record = NewRecord();
        EXPECT_EQ(SaveWriteResult::Written, WriteSaveFile(target, record));
        EXPECT_TRUE(FileHolds(target, record.bytes, SAVE_RECORD_SIZE));
        EXPECT_TRUE(AccessList(target) == (c.keepsOld ? oldList : newFileList));
        ExpectOnly(L"game.qd");
    }
}

// Where no new file may be made beside the save (a folder that allows changing files, not adding
// them), an existing save is written in place, with the usual outcomes; every other refusal of
// the temporary file, and a save that is not there yet, still fail as before.
TEST_F(SaveFileTest, WhereNoNewFileMayBeMadeTheSaveIsWrittenInPlace) {
    struct InPlaceCase {
        const char* name;
        uint32_t tempError;
        bool oldFile;
        SaveFileFaults more;
        SaveWriteResult expected;
        bool holdsNew;  // else: the old bytes, untouched
    };
    const InPlaceCase cases[] = {
        {"access denied: written in place", ERROR_ACCESS_DENIED, true, {}, SaveWriteResult::Written, true},
        {"access denied, no save yet", ERROR_ACCESS_DENIED, false, {}, SaveWriteResult::CreateFailed, false},
        {"a full disk", ERROR_DISK_FULL, true, {}, SaveWriteResult::CreateFailed, false},
        {"a device refusing", ERROR_NOT_READY, true, {}, SaveWriteResult::CreateFailed, false},
        {"in place, the write fails", ERROR_ACCESS_DENIED, true, {true, false, false, false, 0, false},
         SaveWriteResult::WriteFailed, false},
        {"in place, the flush fails", ERROR_ACCESS_DENIED, true, {false, false, true, false, 0, false},
         SaveWriteResult::WriteFailed, true},
    };
    for (const InPlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileW(target);
        if (c.oldFile) {
            ASSERT_TRUE(WriteFileBytes(target, OLD_BYTES, sizeof OLD_BYTES));
        }
        saveFileFaults = c.more;
        saveFileFaults.tempCreateError = c.tempError;
        const SaveRecord record = NewRecord();
        EXPECT_EQ(c.expected, WriteSaveFile(target, record));
        saveFileFaults = SaveFileFaults{};
        if (!c.oldFile) {
            wchar_t names[1024];
            EXPECT_EQ(0, ListFolder(folder.Path(), names)) << names;
            continue;
        }
        // Exactly the record: the longer old file is cut to it.
        EXPECT_TRUE(c.holdsNew ? FileHolds(target, record.bytes, SAVE_RECORD_SIZE)
                               : FileHolds(target, OLD_BYTES, sizeof OLD_BYTES));
        ExpectOnly(L"game.qd");
    }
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

TEST_F(SaveFileTest, ReadOfAFileSomeoneHoldsForWritingCannotOpen) {
    SaveRecord out;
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
