#pragma once

#include <string>
#include <vector>

#include "data/DeckUnit.h"
#include "data/LocalData.h"

// A saved deck: its entries in deck order. Every record holds its own entries, so editing one
// preset never shows in another built from the same default.
class LocalData_DeckInfo : public LocalDataOf<LocalData_DeckInfo> {
public:
    std::vector<DeckUnit> _DeckList;

    LocalData_DeckInfo() : LocalDataOf(std::string(), LOCALDATA_TYPE::DECK) {}
    explicit LocalData_DeckInfo(std::string key_) : LocalDataOf(std::move(key_), LOCALDATA_TYPE::DECK) {}
    LocalData_DeckInfo(const LocalData_DeckInfo& StaterDeck, std::string key_);
    LocalData_DeckInfo(const LocalData_DeckInfo&) = default;
    LocalData_DeckInfo& operator=(const LocalData_DeckInfo&) = default;

    // The saved key of deck preset `index` (0..4): "DECK_00" .. "DECK_04".
    static std::string PresetKey(int index);

    // Appends an entry, then numbers every entry by its position.
    void AddDeck(const std::string& cardKey);
    // The first entry holding `currUnit` takes the code `targetUnit`; its number and place stay.
    // False, and nothing changed, when no entry holds `currUnit`.
    bool ChangeCard(const std::string& currUnit, const std::string& targetUnit);
    // The first entries holding the two codes swap places, carrying their numbers with them.
    // False, and nothing changed, when either code is missing.
    bool ChangeIndex(const std::string& target1, const std::string& target2);
    bool ExistDeck(const std::string& key_) const;
    void SetValueChanged(bool value) { _valueChanged = value; }

    DIAMOND_JSON(LocalData_DeckInfo, _DeckList, key, type)
};
