// The saved-data store as it meets the files on the device: "<key>.ldt" in the binary-digit coding,
// read by the store's own load, and the journal a crash may leave behind. The input is "KEY\nFILE"
// (a key the registry lacks picks one by its bytes) or "save.journal\nJOURNAL". Checks:
// - a registered key always gives a record, whatever its file holds;
// - a file that reads stays as it is; one that does not is set aside whole as "<key>.ldt.bad" and
//   the key's file holds the default;
// - the record loaded is saved and read back as the same record;
// - a journal, whatever it says, leaves no journal and no half-written file behind.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/BinaryConvertor.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MemoryDisk.h"

namespace {

const std::string kFolder = "/saved/LocalData/";
fuzz::MemoryDisk disk;

std::string PickKey(std::string_view label) {
    const std::string named(label);
    if (LocalDataTypes::Find(named)) return named;
    std::size_t hash = 0;
    for (unsigned char c : label) hash = hash * 31 + c;
    return LocalDataTypes::_DataTypes.at(hash % LocalDataTypes::_DataTypes.size()).first;
}

// The store starting on a folder it has not looked at, as at a new start of the client.
void Restart() {
    LocalDataIOManager::SetDisk(&disk);
    LocalDataIOManager::SetFolder(kFolder);
}

void LoadFile(const std::string& key, std::string_view file) {
    Restart();
    const std::string path = LocalDataIOManager::PathOf(key);
    disk.files[path] = std::string(file);
    auto record = LocalDataIOManager::Load(key);
    fuzz::Check(record != nullptr, "a registered key gave no record", key);

    std::unique_ptr<LocalData> direct;
    if (auto text = BinaryConvertor::BinaryStringToString(file))
        direct = LocalDataIOManager::ParseRecordText(key, *text);
    if (direct) {
        fuzz::Check(disk.files[path] == file, "a file that reads was changed");
        fuzz::Check(!disk.Exists(path + ".bad"), "a file that reads was set aside");
        fuzz::Check(LocalDataIOManager::RecordText(*record) == LocalDataIOManager::RecordText(*direct),
                    "the store read another record than the file holds");
    } else {
        fuzz::Check(disk.Exists(path + ".bad") && disk.files[path + ".bad"] == file,
                    "a damaged file was not set aside whole");
        auto fresh = LocalDataIOManager::BuildDefault(key);
        fuzz::Check(disk.files[path] == LocalDataIOManager::FileText(*fresh),
                    "a damaged file was not replaced by the default");
    }

    // What the store holds, it writes so that it reads back the same.
    record->SetValueChangeTrue();
    fuzz::Check(LocalDataIOManager::Save(*record), "the record could not be saved");
    Restart();
    auto again = LocalDataIOManager::Load(key);
    fuzz::Check(again && LocalDataIOManager::RecordText(*again) == LocalDataIOManager::RecordText(*record),
                "a saved record read back differently", LocalDataIOManager::RecordText(*record));
}

void CompleteJournal(std::string_view journal) {
    // A committed save of two records, each written aside, and the journal as the input has it.
    for (const char* key : {"COIN", "GEM"}) {
        auto record = LocalDataIOManager::BuildDefault(key);
        disk.files[LocalDataIOManager::PathOf(key) + ".new"] = LocalDataIOManager::FileText(*record);
    }
    disk.files[kFolder + "save.journal.tmp"] = "half";
    disk.files[kFolder + std::string(LocalDataIOManager::kJournalName)] = std::string(journal);
    Restart();
    fuzz::Check(LocalDataIOManager::CompleteInterruptedSave(), "an interrupted save could not be completed");
    for (const auto& [name, data] : disk.files) {
        const bool leftover = name.ends_with(".new") || name.ends_with(".tmp") ||
                              name == kFolder + std::string(LocalDataIOManager::kJournalName);
        fuzz::Check(!leftover, "a journal left a file behind", name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    if (!LocalDataTypes::Init()) fuzz::Fail("the saved-data keys could not be registered");
    Restart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [label, body] = fuzz::SplitLabel(fuzz::Text(data, size));
    disk.files.clear();
    if (label == LocalDataIOManager::kJournalName)
        CompleteJournal(body);
    else
        LoadFile(PickKey(label), body);
    return 0;
}
