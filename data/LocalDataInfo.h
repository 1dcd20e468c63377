#pragma once

#include <memory>
#include <string>
#include <variant>

#include "data/LOCALDATA_TYPE.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_PRICE_Default.h"

// One registered saved-data key: its record kind and what a new player starts with. The default's
// form follows the kind: GOOD, CARD (copies) and TICKET (maximum uses) an int, TEXT a text, DECK
// the starting deck (shared by every deck key; records copy its entries), PRICE the ladder.
struct LocalDataInfo {
    using Default = std::variant<int, std::string, std::shared_ptr<const LocalData_DeckInfo>,
                                 std::shared_ptr<const LocalData_PRICE_Default>>;

    LOCALDATA_TYPE type = LOCALDATA_TYPE::NONE;
    Default defaultValue;

    int DefaultNumber() const {
        const int* v = std::get_if<int>(&defaultValue);
        return v ? *v : 0;
    }
    std::string DefaultText() const {
        const std::string* v = std::get_if<std::string>(&defaultValue);
        return v ? *v : std::string();
    }
};
