/*
 * Drives the card page and its popups in a running lobby by calling their click handlers directly,
 * then reads back labels, switches, saved preferences and analytics events. The fixture builds a
 * new card page under the UI root before a test body runs, on top of the inventory helpers of
 * CardShopTest. Owned sets, cards and decks are written straight into the local inventory, so the
 * emoticon test opens its tab again after such a write before it reads the new count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerPrefManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/Toggle.h"
#include "lobby/cards/CardTemplates.h"
#include "lobby/cards/DeckCardSlot.h"
#include "lobby/cards/PopupDeckRecommendation.h"
#include "lobby/cards/PopupSelectCard.h"
#include "lobby/cards/RecommendDeckList.h"
#include "lobby/cards/SelectCardSlot.h"
#include "lobby/cards/UICard.h"
#include "lobby/profile/EmoticonInventoryManager.h"
#include "lobby/profile/EmoticonInventorySlot.h"
#include "lobby/profile/PopupEmoticonInfo.h"
#include "lobby/tests/CardShopFixture.h"
#include "ui/TibSwitch.h"

namespace {

using cardshoptest::CardShopTest;

class CardPopupsTest : public CardShopTest {
protected:
    void SetUp() override {
        CardShopTest::SetUp();
        // The lobby has to be up first, because the page is hung under its "UI Root" object.
        page = BuildCardPage(engine::GameObject::Find("UI Root"))->GetComponent<UICard>();
        ASSERT_NE(page, nullptr);
    }
    bool EventSent(const std::string& tag) const {
        for (const auto& e : analytics)
            if (e.tag == tag) return true;
        return false;
    }
    UICard* page = nullptr;
};

// Sets are numbered from zero, so _SlotList[2] and the good EmoticonOwner_2 are the same third
// set. The test tries that set while it is locked, then grants it and tries again.
TEST_F(CardPopupsTest, EmoticonTabUsesOnlyOwnedSets) {
    page->SetInfo();
    page->OnClickEmoticonTable();
    auto* tab = page->_EmoticonInventory.get();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->_EmoticonCountLabel->Text(), "1/3");
    EXPECT_EQ(tab->_EmoticonSwitch->GetCase(), "0");
    EXPECT_TRUE(analytics.empty()) << "the first build sends nothing for set 0";

    // A locked set cannot be put in use, and its selection shows the locked look.
    auto* locked = tab->_SlotList[2].get();
    locked->OnClickedChange();
    EXPECT_FALSE(locked->_CanUseObject->ActiveSelf());
    EXPECT_TRUE(locked->_CantUseObject->ActiveSelf());
    locked->OnClickUseThisEmoticon();
    EXPECT_EQ(PlayerPrefManager::GetIntForKey("SelectedEmoticon"), 0);

    // The inventory write alone is followed by a second opening of the tab, which must update the
    // existing slots in place: tab and locked are still used below.
    SetGood("EmoticonOwner_2", 1);
    page->OnClickEmoticonTable();
    EXPECT_EQ(tab->_EmoticonCountLabel->Text(), "2/3");
    locked->OnClickUseThisEmoticon();
    EXPECT_EQ(PlayerPrefManager::GetIntForKey("SelectedEmoticon"), 2);
    EXPECT_EQ(GameConstant::selectedEmoticon, 2);
    EXPECT_TRUE(EventSent("use_emoji_02"));

    // The info popup previews its own set whatever set is in use.
    auto* info = PopupEmoticonInfo::Create(1);
    ASSERT_NE(info, nullptr);
    for (int set = 0; set < 3; ++set)
        EXPECT_EQ(info->_EmoticonSlots[static_cast<size_t>(set)]->ActiveSelf(), set == 1);
    // Previews are indexed by set, then by animation. Preview 3 must light [1][3] and leave [2][3]
    // dark, although set 2 is the one in use.
    info->PlayAnimationPreview(3);
    EXPECT_TRUE(info->_EmoticonPreviewAnis[1][3]->ActiveSelf());
    EXPECT_FALSE(info->_EmoticonPreviewAnis[2][3]->ActiveSelf());
    // The choice is a static that outlasts the test, and the fixture's TearDown resets just the
    // deck preset, so it is put back here.
    GameConstant::selectedEmoticon = 0;
}

TEST_F(CardPopupsTest, ASavedEmoticonChoiceThatIsNotOwnedFallsBackToTheFirstSet) {
    // 2 is a real set that is not owned, 7 lies past the three sets and -1 before them; all must
    // give set 0.
    for (int stored : {2, 7, -1}) {
        PlayerPrefManager::SetIntForKey("SelectedEmoticon", stored);
        EXPECT_EQ(EmoticonInventoryManager::StoredChoice(), 0) << stored;
    }
}

TEST_F(CardPopupsTest, CardChooserSortsCyclesAndSelectsOneCard) {
    auto* popup = PopupSelectCard::Create(1, [] {});
    ASSERT_NE(popup, nullptr);
    // Reads the grid's children in display order. It is called again after sorting, since a tile's
    // position may then have changed.
    auto tiles = [&] {
        std::vector<SelectCardSlot*> out;
        auto* grid = popup->_gridCardSlot->gameObject();
        for (int i = 0; i < grid->ChildCount(); ++i)
            out.push_back(grid->GetChild(i)->GetComponent<SelectCardSlot>());
        return out;
    };
    auto list = tiles();
    const size_t all = LocalMetaDataManager::GetCardInfos("EVERYONE").size();
    ASSERT_EQ(list.size(), all);
    // Cost ascending: regular cards first, each part by level-1 cost.
    for (size_t i = 1; i < list.size(); ++i) {
        // false sorts before true, so a regular card costing 5 may precede an INSTANT costing 1,
        // while costs are compared just within the same part. Equal costs pass in either order.
        const auto *a = list[i - 1]->CardAsset(), *b = list[i]->CardAsset();
        const bool ia = a->HasType("INSTANT"), ib = b->HasType("INSTANT");
        EXPECT_TRUE(ia < ib || (ia == ib && a->CO[0] <= b->CO[0])) << a->AssetCode << " " << b->AssetCode;
    }
    EXPECT_FALSE(popup->_btnGetButton->IsEnabled());
    // Four clicks must run through the sort orders and end on cost ascending again.
    for (int i = 0; i < 4; ++i) popup->OnClickSortButton();
    EXPECT_EQ(popup->SortBy(), PopupSelectCard::DeckSortBy::SORT_BY_COST_ASCENDING);

    list = tiles();
    list[0]->OnClickCard();
    list[3]->OnClickCard();
    EXPECT_TRUE(popup->_btnGetButton->IsEnabled());
    EXPECT_EQ(popup->NowSelectedAsset(), list[3]->CardAsset());
    EXPECT_EQ(list[0]->_switchSelected->GetCase(), "deactive");
    EXPECT_EQ(list[3]->_switchSelected->GetCase(), "active");
    popup->OnClickRecvButton();
    EXPECT_EQ(Popups(), 1) << "receiving changes nothing";
}

TEST_F(CardPopupsTest, DeckRecommendationShowsOneToggleAndPanelPerDeck) {
    // Three decks are built from the player's own ten cards, fewer than the toggles the popup may
    // hold; toggles past the third must be hidden.
    RecommendDeckList decks;
    for (int d = 0; d < 3; ++d) {
        RankedDeck deck;
        deck.teamName = "Team" + std::to_string(d);
        deck.country = "KR";
        deck.point = 1000 + d;
        for (int i = 0; i < 10; ++i)
            deck.deckUnits.push_back(DeckUnit(DeckCodes()[static_cast<size_t>(i)], i));
        decks.rankedDecks.push_back(deck);
    }
    auto* popup = PopupDeckRecommendation::Create(page, decks);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_gridDeckSlot->gameObject()->ChildCount(), 3);
    for (size_t i = 0; i < popup->_toggleBtnList.size(); ++i)
        EXPECT_EQ(popup->_toggleBtnList[i]->gameObject()->ActiveSelf(), i < 3) << i;
    EXPECT_EQ(popup->_scrollBar->numberOfSteps, 3);
    // Three steps put the scroll bar at 0, 0.5 or 1, so 0.5 is the middle deck, index 1. The
    // toggles are read one frame later than the index.
    popup->_scrollBar->SetValue(0.5f);
    popup->OnChanged();
    EXPECT_EQ(popup->_currentIndex, 1);
    engine.Step(1, 0.125);
    EXPECT_TRUE(popup->_toggleBtnList[1]->Value());
    EXPECT_FALSE(popup->_toggleBtnList[0]->Value());
    // Each apply shows a message of its own that goes when its fade ends; the deck stays.
    const auto deck = DeckCodes();
    popup->OnClickApply();
    popup->OnClickApply();
    EXPECT_EQ(DeckCodes(), deck);
}

TEST_F(CardPopupsTest, ADeckIsCopyableOnceAndOnlyWithEveryCardOwned) {
    std::vector<DeckUnit> deck;
    for (int i = 0; i < 10; ++i) deck.push_back(DeckUnit(DeckCodes()[static_cast<size_t>(i)], i));
    // IsCopyable adds an accepted deck to this list and refuses one already in it, so the same
    // call succeeds first and fails the second time.
    std::vector<int> offered;
    EXPECT_TRUE(UICard::IsCopyable(deck, offered));
    EXPECT_FALSE(UICard::IsCopyable(deck, offered)) << "offered already";
    deck[0].assetCode = "CARD_SLIDER";
    SetCard("CARD_SLIDER", 0);
    EXPECT_FALSE(UICard::IsCopyable(deck, offered)) << "a card not owned";
    // Neither refusal added an entry; the single one comes from the first call.
    EXPECT_EQ(offered.size(), 1u);
}

}  // namespace
