/*
 * Converts the inventory's records to one JSON document and back, with kMembers fixing which map
 * holds which kind. Write filters the records once per map; Read checks each entry against the
 * registered key and its kind, and gives a result only if the whole document passes.
 * GetDataDictionary then hands the records over to the caller.
 */
#include "data/CloudInventory.h"

#include <nlohmann/json.hpp>

#include "data/LocalDataIOManager.h"
#include "data/LocalDataJson.h"
#include "data/LocalDataTypes.h"

std::string CloudInventory::Write(const OrderedMap<std::unique_ptr<LocalData>>& records) {
    std::string out = "{";
    bool firstMember = true;
    // A kind without records still writes its empty map.
    for (const auto& [member, type] : kMembers) {
        if (!firstMember) out += ',';
        firstMember = false;
        LocalDataJson::AppendString(out, member);
        out += ":{";
        bool first = true;
        for (const auto& [key, record] : records) {
            if (!record || record->type != type) continue;
            if (!first) out += ',';
            first = false;
            LocalDataJson::AppendString(out, key);
            out += ':';
            out += LocalDataIOManager::RecordText(*record);
        }
        out += '}';
    }
    out += '}';
    return out;
}

std::optional<CloudInventory> CloudInventory::Read(const std::string& text, std::string* error,
                                                   std::vector<std::string>* skipped) {
    auto fail = [error](std::string why) -> std::optional<CloudInventory> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The false argument turns exceptions off, so bad text gives a discarded value. The ordered
    // type keeps the document's order.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return fail("the cloud document is not a JSON object");

    CloudInventory result;
    bool anyMember = false;
    for (std::size_t m = 0; m < std::size(kMembers); ++m) {
        const auto& [member, type] = kMembers[m];
        auto it = document.find(member);
        if (it == document.end()) continue;
        // A missing map is accepted as long as at least one is present.
        anyMember = true;
        if (!it->is_object()) return fail(std::string("\"") + member + "\" is not an object");
        for (const auto& [key, value] : it->items()) {
            // The member name is the key: a record's own "key" never chooses which file it replaces.
            const LocalDataInfo* info = LocalDataTypes::Find(key);
            if (!info) {
                // Keys noted here stay in the list even if a later entry makes the whole read
                // fail.
                if (skipped) skipped->push_back(key);
                continue;
            }
            if (info->type != type) return fail("\"" + key + "\" is not a record of " + member);
            std::string why;
            std::unique_ptr<LocalData> record =
                LocalDataIOManager::ParseRecord(key, engine::json::Json::parse(value.dump()), &why);
            if (!record) return fail("\"" + key + "\": " + why);
            record->key = key;
            record->type = type;
            result.maps_[m].push_back(std::move(record));
        }
    }
    if (!anyMember) return fail("the cloud document holds none of the inventory's maps");
    return result;
}

// Needs an expiring object because it moves the records out; size() would afterwards still count
// the emptied pointers.
std::vector<std::unique_ptr<LocalData>> CloudInventory::GetDataDictionary() && {
    std::vector<std::unique_ptr<LocalData>> all;
    for (auto& map : maps_)
        for (auto& record : map) all.push_back(std::move(record));
    return all;
}

std::size_t CloudInventory::size() const {
    std::size_t n = 0;
    for (const auto& map : maps_) n += map.size();
    return n;
}
