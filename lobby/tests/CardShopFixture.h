#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "match/tests/MatchTestFixture.h"
#include "ui/PopupManager.h"

namespace cardshoptest {

// The client in the lobby on the manual clock, with helpers to set up owned cards, goods and the
// selected deck straight in the inventory.
class CardShopTest : public matchtest::MatchTest {
protected:
    void SetUp() override { StartInLobby(); }
    void TearDown() override { GameConstant::selectedDeckPreset = 0; }

    static LocalInventory* Inventory() { return LocalInventory::Instance(); }
    static int Saved(const std::string& key) { return Inventory()->GetDataInt(key); }
    static void SetGood(const std::string& key, int free, int paid = 0) {
        Inventory()->SetLocalData_GOOD(key, free, true);
        Inventory()->SetLocalData_GOOD(key, paid, false);
    }
    static LocalData_CARD* Card(const std::string& code) {
        return Inventory()->GetDataAs<LocalData_CARD>(code);
    }
    static void SetCard(const std::string& code, int copies, int level = 1) {
        auto* card = Card(code);
        ASSERT_NE(card, nullptr) << code;
        card->freeValue = copies;
        card->paidValue = 0;
        card->level = level;
    }
    static LocalData_DeckInfo* Deck(int preset = 0) {
        return Inventory()->GetDataAs<LocalData_DeckInfo>(LocalData_DeckInfo::PresetKey(preset));
    }
    static std::vector<std::string> DeckCodes(int preset = 0) {
        std::vector<std::string> codes;
        for (const auto& unit : Deck(preset)->_DeckList) codes.push_back(unit.assetCode);
        return codes;
    }
    // Puts these ten cards in the deck (one copy each) in this order.
    static void SetDeck(const std::vector<std::string>& codes, int preset = 0) {
        auto* deck = Deck(preset);
        deck->_DeckList.clear();
        int no = 0;
        for (const auto& code : codes) {
            deck->_DeckList.push_back(DeckUnit(code, no++));
            if (Card(code)->GetValue() <= 0) SetCard(code, 1);
        }
    }
    // A template built under the scene's UI root.
    static engine::GameObject* Build(const char* name) {
        return engine::Resources::Instantiate(name, engine::GameObject::Find("UI Root"));
    }
    template <class T>
    static T* Top() {
        auto* popups = PopupManager::Instance();
        return popups ? dynamic_cast<T*>(popups->GetTopMost()) : nullptr;
    }
};

}  // namespace cardshoptest
