// RecordCorpus.cpp: the fuzz target's seed files are the table of judged records, one file a row.
//
// `record_corpus check DIR` fails unless DIR holds exactly one <name>.qd for every row of
// record_cases::RECORD_CASES, with the row's bytes, and nothing else; `record_corpus write DIR`
// writes them so after a row is added or changed. The seeds and the rows that the other layers'
// tests judge thus cannot drift apart.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include "SaveRecordCases.h"

namespace {

std::string FileName(const record_cases::RecordCase& c) { return std::string(c.name) + ".qd"; }

int32_t Write(const std::filesystem::path& folder) {
    for (const record_cases::RecordCase& c : record_cases::RECORD_CASES) {
        const record_cases::RecordFile file = record_cases::FileOf(c);
        if (file.length < record_cases::RECORD_SIZE) {
            std::fprintf(stderr, "%s: an edit is no list of hex pairs\n", c.name);
            return 1;
        }
        std::ofstream out(folder / FileName(c), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes), file.length);
        if (!out) {
            std::fprintf(stderr, "%s: not written\n", c.name);
            return 1;
        }
    }
    return 0;
}

std::string Hex(const uint8_t* bytes, size_t count) {
    std::string text;
    for (size_t k = 0; k < count; ++k) {
        char pair[4];
        std::snprintf(pair, sizeof pair, k == 0 ? "%02X" : " %02X", static_cast<unsigned>(bytes[k]));
        text += pair;
    }
    return text;
}

int32_t Check(const std::filesystem::path& folder) {
    int32_t faults = 0;
    std::set<std::string> rows;
    for (const record_cases::RecordCase& c : record_cases::RECORD_CASES) {
        const std::string name = FileName(c);
        if (!rows.insert(name).second) {
            std::printf("two rows are named %s\n", c.name);
            ++faults;
        }
        const record_cases::RecordFile file = record_cases::FileOf(c);
        std::ifstream in(folder / name, std::ios::binary);
        const std::vector<char> held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.is_open()) {
            std::printf("%s: missing\n", name.c_str());
            ++faults;
        } else if (file.length < 0 || held.size() != static_cast<size_t>(file.length) ||
                   std::memcmp(held.data(), file.bytes, held.size()) != 0) {
            std::printf("%s: holds\n  %s\nwhere its row gives\n  %s\n", name.c_str(),
                        Hex(reinterpret_cast<const uint8_t*>(held.data()), held.size()).c_str(),
                        file.length < 0 ? "(an edit that is no list of hex pairs)"
                                        : Hex(file.bytes, static_cast<size_t>(file.length)).c_str());
            ++faults;
        }
    }
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        if (rows.count(entry.path().filename().string()) == 0) {
            std::printf("%s: no row of the table\n", entry.path().filename().string().c_str());
            ++faults;
        }
    }
    std::printf("%zu rows, %d faults in %s\n", rows.size(), faults, folder.string().c_str());
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2]);
    std::fprintf(stderr, "usage: record_corpus check|write DIR\n");
    return 2;
}
