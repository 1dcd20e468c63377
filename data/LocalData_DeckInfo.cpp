/*
 * Edits a deck's entry list in place, finding cards by a linear search for the first matching
 * code. Successful edits set the changed flag; failed ones return before touching anything.
 */
#include "data/LocalData_DeckInfo.h"

#include <algorithm>
#include <utility>

LocalData_DeckInfo::LocalData_DeckInfo(const LocalData_DeckInfo& StaterDeck, std::string key_)
    : LocalDataOf(std::move(key_), LOCALDATA_TYPE::DECK) {
    _DeckList.reserve(StaterDeck._DeckList.size());
    for (const DeckUnit& unit : StaterDeck._DeckList) _DeckList.emplace_back(unit.assetCode, unit.no);
}

std::string LocalData_DeckInfo::PresetKey(int index) {
    // The zero is fixed text, not padding: index 4 gives "DECK_04", but 10 would give "DECK_010".
    return "DECK_0" + std::to_string(index);
}

void LocalData_DeckInfo::AddDeck(const std::string& cardKey) {
    _DeckList.emplace_back(cardKey, 0);
    // Renumbers all entries because ChangeIndex moves numbers along with cards: numbers 1, 0
    // become 0, 1, 2 after an append.
    for (std::size_t i = 0; i < _DeckList.size(); ++i) _DeckList[i].no = static_cast<std::int32_t>(i);
    _valueChanged = true;
}

bool LocalData_DeckInfo::ChangeCard(const std::string& currUnit, const std::string& targetUnit) {
    auto it = std::find_if(_DeckList.begin(), _DeckList.end(),
                           [&](const DeckUnit& u) { return u.assetCode == currUnit; });
    if (it == _DeckList.end()) return false;
    it->assetCode = targetUnit;
    _valueChanged = true;
    return true;
}

bool LocalData_DeckInfo::ChangeIndex(const std::string& target1, const std::string& target2) {
    auto find = [&](const std::string& code) {
        return std::find_if(_DeckList.begin(), _DeckList.end(),
                            [&](const DeckUnit& u) { return u.assetCode == code; });
    };
    auto a = find(target1);
    auto b = find(target2);
    // Both are checked before the swap, since end() must not be dereferenced. Two equal codes swap
    // an entry with itself and still mark the record changed.
    if (a == _DeckList.end() || b == _DeckList.end()) return false;
    std::iter_swap(a, b);
    _valueChanged = true;
    return true;
}

bool LocalData_DeckInfo::ExistDeck(const std::string& key_) const {
    return std::any_of(_DeckList.begin(), _DeckList.end(),
                       [&](const DeckUnit& u) { return u.assetCode == key_; });
}
