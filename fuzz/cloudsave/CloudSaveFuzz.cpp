// The cloud save document as the games service hands it back: read whole or refused whole. Checks:
// - a refused document says why;
// - a document read gives records of the kinds their keys are registered with, each key once;
// - the records read, written as a document again, read back as the same document.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CloudInventory.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The records of a document by key, as the inventory holds them; false when a key comes twice.
bool Collect(CloudInventory document, OrderedMap<std::unique_ptr<LocalData>>& out) {
    for (auto& record : std::move(document).GetDataDictionary()) {
        const LocalDataInfo* info = LocalDataTypes::Find(record->key);
        fuzz::Check(info && info->type == record->type, "a record came back under a kind not its key's",
                    record->key);
        std::string key = record->key;
        if (!out.Add(std::move(key), std::move(record))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    if (!LocalDataTypes::Init()) fuzz::Fail("the saved-data keys could not be registered");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    std::string error;
    std::vector<std::string> skipped;
    auto document = CloudInventory::Read(text, &error, &skipped);
    if (!document) {
        fuzz::Check(!error.empty(), "a refused document gave no reason");
        return 0;
    }
    const std::size_t count = document->size();
    OrderedMap<std::unique_ptr<LocalData>> records;
    fuzz::Check(Collect(std::move(*document), records), "a document gave one key twice");
    fuzz::Check(records.size() == count, "a document lost records on the way");

    const std::string written = CloudInventory::Write(records);
    auto again = CloudInventory::Read(written, &error);
    fuzz::Check(again.has_value(), "a written document does not read", error);
    OrderedMap<std::unique_ptr<LocalData>> back;
    fuzz::Check(Collect(std::move(*again), back), "a written document gave one key twice");
    fuzz::Check(CloudInventory::Write(back) == written, "a written document read back differently", written);
    return 0;
}
