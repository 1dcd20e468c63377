/*
 * Checks two lobby screens against the saved inventory: the profile popup, opened from the home
 * screen, and the player collection, where players are bought in order with trophies. The
 * collection test writes trophy amounts straight into the inventory, buys through the popup, then
 * reads back the owned count, what is left of the free and paid parts, and the status of the next
 * player. Popups are removed and a frame is stepped between purchases, so an earlier popup or
 * alert is not taken for the new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/cards/PlayerCollection.h"
#include "lobby/cards/PlayerCollectionItem.h"
#include "lobby/cards/PopupPlayerCollectionBuy.h"
#include "lobby/home/UIHome.h"
#include "lobby/profile/PopupProfile.h"
#include "lobby/shell/UILobby.h"
#include "match/tests/MatchTestFixture.h"
#include "ui/PopupManager.h"
#include "ui/TibSwitch.h"

namespace {

class ProfileAndCollectionTest : public matchtest::MatchTest {
protected:
    void SetUp() override { StartInLobby(); }
    void TearDown() override {
        // Both are static settings that outlive the fixture, so they are put back for the tests
        // that follow.
        TibUtil::SetCountrySource(nullptr);
        GameConstant::selectedDeckPreset = 0;
    }
    static PlayerCollection* Collection() {
        auto* go = engine::GameObject::Find("PlayerCollection");
        return go ? go->GetComponent<PlayerCollection>() : nullptr;
    }
    // Gives one switch case per item, in list order. The collection is not checked for null here,
    // so a test has to assert on Collection() before calling this.
    static std::vector<std::string> States() {
        std::vector<std::string> out;
        for (const auto& item : Collection()->_ItemList) out.push_back(item->_StatusSwitch->GetCase());
        return out;
    }
    static LocalData_GOOD* Trophy() {
        return LocalInventory::Instance()->GetDataAs<LocalData_GOOD>("Trophy");
    }
    static int ActiveTiles(PopupProfile* p) {
        int n = 0;
        auto* grid = p->_gridDeckSlot->gameObject();
        // Counts the tiles that are switched on; ChildCount alone would include hidden ones.
        for (int i = 0; i < grid->ChildCount(); ++i) n += grid->GetChild(i)->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ProfileAndCollectionTest, TheProfileShowsTheSavedPlayerAndOneSetOfDeckTiles) {
    TibUtil::SetCountrySource([] { return std::string(); });
    auto* deck = LocalInventory::Instance()->GetDataAs<LocalData_DeckInfo>(LocalData_DeckInfo::PresetKey(0));
    ASSERT_NE(deck, nullptr);
    deck->_DeckList.resize(std::min<std::size_t>(deck->_DeckList.size(), 7));
    LocalInventory::Instance()->SetLocalData_GOOD("WIN_COUNT", 4, true);
    UILobby::Instance()->UIHome->OnClickProfile();
    auto* popup = dynamic_cast<PopupProfile*>(PopupManager::Instance()->GetTopMost());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_lbUserId->Text(), GameContext::Instance()->UID());
    EXPECT_EQ(popup->_lbWinCount->Text(), "4");
    EXPECT_FALSE(popup->_sprCountry->gameObject()->ActiveSelf());
    EXPECT_EQ(ActiveTiles(popup), static_cast<int>(deck->_DeckList.size()));
    // A second fill must replace the tiles of the first. This time all children are counted,
    // hidden ones included, so leftovers would show as a larger number.
    popup->SetInfo();
    engine.Step(1, 0.125);
    EXPECT_EQ(popup->_gridDeckSlot->gameObject()->ChildCount(), static_cast<int>(deck->_DeckList.size()));
    EXPECT_FALSE(popup->_goBtnApply->ActiveSelf());
    EXPECT_TRUE(popup->_goBtnChangeName->ActiveSelf());
}

TEST_F(ProfileAndCollectionTest, PlayersAreBoughtInOrderWithTrophies) {
    ASSERT_NE(Collection(), nullptr);
    EXPECT_EQ(States()[0], "Buyable");
    EXPECT_EQ(States()[1], "Buydisable");
    const int price = LocalMetaDataManager::GetPlayerCollection(0)->Price;
    struct Row {
        const char* name;
        int free, paid;
        bool bought;
        int freeAfter, paidAfter;
    };
    const Row rows[] = {
        {"one short", price - 1, 0, false, price - 1, 0},
        {"exactly the price", price, 0, true, 0, 0},
        {"free part first", 10, price, true, 0, 10},
    };
    int owned = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
        const int n = PlayerCollection::Owned();
        const int cost = LocalMetaDataManager::GetPlayerCollection(n)->Price;
        // The rows are written for the first player's price, so the difference to the next
        // player's price is added to the free part. In the last row that makes 10 + cost - price
        // free and price paid: the free part is used up, price - 10 comes out of the paid part,
        // and 10 are left.
        Trophy()->SetData(row.free + (row.bought ? cost - price : 0), true);
        Trophy()->SetData(row.paid, false);
        Collection()->OnClickOpenBuyCollectionPopup();
        auto* popup = dynamic_cast<PopupPlayerCollectionBuy*>(PopupManager::Instance()->GetTopMost());
        ASSERT_NE(popup, nullptr);
        popup->OnClickBuy();
        engine.Step(1, 0.125);
        owned += row.bought ? 1 : 0;
        EXPECT_EQ(PlayerCollection::Owned(), owned);
        EXPECT_EQ(Trophy()->freeValue, row.freeAfter);
        EXPECT_EQ(Trophy()->paidValue, row.paidAfter);
        EXPECT_EQ(TopAlertText() == "Collection_Popup_001", !row.bought);
        // "Buyable" marks the next player in order, not one the trophies can pay for: after the
        // second row no trophies are left, yet the player at index 1 has this state.
        EXPECT_EQ(States()[static_cast<std::size_t>(owned)], "Buyable");
    }
    EXPECT_EQ(States()[0], "Useable");
    EXPECT_EQ(Collection()->_ItemList[0]->_PlayerTypeSwitch->GetCase(), "Catcher");

    // Writes the count behind the collection directly, so the switches have to be refreshed by the
    // call below. At ten there is no next player: the popup does not open and a direct purchase
    // returns false.
    LocalInventory::Instance()->GetDataAs<LocalData_TICKET>(PlayerCollection::kTicket)->nowTicketCount = 10;
    Collection()->ItemStatusUpdate();
    EXPECT_EQ(States(), std::vector<std::string>(10, "Useable"));
    PopupManager::Instance()->RemoveAll();
    engine.Step(1, 0.125);
    Collection()->OnClickOpenBuyCollectionPopup();
    EXPECT_EQ(PopupManager::Instance()->Count(), 0);
    EXPECT_FALSE(Collection()->BuyCollection());
}

}  // namespace
