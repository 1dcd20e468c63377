#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/LOCALDATA_TYPE.h"
#include "data/LocalData.h"
#include "data/OrderedMap.h"

// The cloud copy of the inventory: every record sorted by kind into six maps ("Card", "DeckInfo",
// "Good", "Price", "Text", "Ticket", in this order), each keyed by the saved-data key, the records
// exactly as their files hold them. Written as one compact JSON text.
class CloudInventory {
public:
    // The maps in document order, with the kind each holds.
    static constexpr std::pair<const char*, LOCALDATA_TYPE> kMembers[] = {
        {"Card", LOCALDATA_TYPE::CARD}, {"DeckInfo", LOCALDATA_TYPE::DECK},
        {"Good", LOCALDATA_TYPE::GOOD}, {"Price", LOCALDATA_TYPE::PRICE},
        {"Text", LOCALDATA_TYPE::TEXT}, {"Ticket", LOCALDATA_TYPE::TICKET}};

    // The document text of an inventory's records (in their map order within each kind).
    static std::string Write(const OrderedMap<std::unique_ptr<LocalData>>& records);

    // Reads a document. The whole document is refused (nullopt, with the reason in `error`) when it
    // is not JSON, has none of the six maps, holds a map that is not an object, or holds a record
    // that is not a valid record of its map's kind: a half-read copy never replaces local data.
    // Keys this client does not register (a newer version's) are left out and named in `skipped`.
    static std::optional<CloudInventory> Read(const std::string& text, std::string* error,
                                              std::vector<std::string>* skipped = nullptr);

    // Every record, cards first, then decks, goods, prices, texts and tickets, each in document order.
    std::vector<std::unique_ptr<LocalData>> GetDataDictionary() &&;
    std::size_t size() const;

private:
    std::vector<std::unique_ptr<LocalData>> maps_[std::size(kMembers)];
};
