/*
 * Drives the card page, its tiles and its popups through the handlers that a tap or a drop calls,
 * then compares labels, switch cases, saved values and analytics events with expected ones. The
 * fixture supplies the engine, the save data and helpers to set cards, goods and decks. Most cases
 * are tables of rows run in a loop on one page, so they also check that a refill clears what the
 * row before left behind. Tests of the page set the save data first and then open it, since
 * opening is what lays the data out; stepping the engine lets delayed work finish before the
 * checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalMetaDataManager.h"
#include "data/LocalMetaData_CARD.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "lobby/cards/CardAttributeSlot.h"
#include "lobby/cards/CardNotification.h"
#include "lobby/cards/CardSlot.h"
#include "lobby/cards/CardTemplates.h"
#include "lobby/cards/DeckCardSlot.h"
#include "lobby/cards/DeckInfo.h"
#include "lobby/cards/PopupCardUpgrade.h"
#include "lobby/cards/PopupDeckPresetBuy.h"
#include "lobby/cards/PopupTacticCardInfo.h"
#include "lobby/cards/SelectCardSlot.h"
#include "lobby/cards/UICard.h"
#include "lobby/tests/CardShopFixture.h"
#include "match/boards/CardLevelEffect.h"
#include "ui/DragDropSlot.h"
#include "ui/PopupCommonAlert.h"
#include "ui/TibSwitch.h"

namespace {

using cardshoptest::CardShopTest;

// Adds a built card page to the shared fixture. The page is not opened here, so a test can prepare
// the save data first.
class CardPageTest : public CardShopTest {
protected:
    void SetUp() override {
        // The base goes first because the page is built under the scene's UI Root. A failed ASSERT
        // in SetUp keeps the test body from running with a null page.
        CardShopTest::SetUp();
        auto* go = BuildCardPage(engine::GameObject::Find("UI Root"));
        ASSERT_NE(go, nullptr);
        page = go->GetComponent<UICard>();
        ASSERT_NE(page, nullptr);
    }
    // The page opened and laid out.
    void Open() {
        page->SetInfo();
        engine.Step(2, 0.125);
    }
    // Keeps the tiles' order, so comparing the result checks the layout as well as the contents.
    std::vector<std::string> Codes(const std::vector<DeckCardSlot*>& tiles) {
        std::vector<std::string> codes;
        for (auto* t : tiles) codes.push_back(t->Code());
        return codes;
    }
    // Searches the list afresh on each call, because deck edits change which cards are in it. Null
    // when the card is in the deck or not owned.
    DeckCardSlot* OwnedTile(const std::string& code) {
        for (auto* t : page->OwnedTiles())
            if (t->Code() == code) return t;
        return nullptr;
    }
    // Belongs to the scene; the fixture just points at it.
    UICard* page = nullptr;
};

// Ten cards by position (B batter, P pitcher, A all) and rank; their level-1 costs are in the
// card table.
const std::vector<std::string> kStartDeck = {
    "CARD_BEANBALL", "CARD_MAXPITCH",  "CARD_CURVEBALL", "CARD_ADVENTURER", "CARD_DOUBLEPLAY",
    "CARD_HIT",      "CARD_STEALBASE", "CARD_DOUBLEHIT", "CARD_CHASER",     "CARD_HOMERUN"};

// Checks the counts, the average and the three advice badges for four decks, each opened on the
// same page.
TEST_F(CardPageTest, DeckSummaryCountsAndAdvises) {
    struct Row {
        const char* name;
        std::vector<std::string> deck;
        int pitchers, batters, normal, super;
        int typeAdvice, rankAdvice, costAdvice;  // -1: badge hidden
        const char* average;
    };
    // Normal and super cards add up to ten in each row, but pitchers and batters can exceed it, as
    // a card for all positions counts on both sides: 5 + 6 = 11 means one such card, 6 + 6 = 12
    // means two. A type advice of 0 goes with too few pitchers and 1 with too few batters; a rank
    // advice of 0 goes with four super cards and 1 with none or one.
    const Row rows[] = {
        {"the start deck: 5 + ALL pitchers, 5 + ALL batters", kStartDeck, 5, 6, 8, 2, -1, -1, -1, "4.5"},
        {"3 pitchers, 7 batters, no super card",
         {"CARD_MAXPITCH", "CARD_CURVEBALL", "CARD_SLIDER", "CARD_HIT", "CARD_DOUBLEHIT", "CARD_TRIPLEHIT",
          "CARD_HOMERUN", "CARD_CONTACT", "CARD_BUNT", "CARD_CHASER"},
         3,
         7,
         10,
         0,
         0,
         1,
         -1,
         "4.2"},
        {"2 ALL cards count on both sides; 4 super cards: few normal ones",
         {"CARD_MAXPITCH", "CARD_CURVEBALL", "CARD_FORKBALL", "CARD_WINNINGSHOT", "CARD_HIT", "CARD_SUDDEN",
          "CARD_GUESSHITTING", "CARD_CHASER", "CARD_ADVENTURER", "CARD_FOCUS"},
         6,
         6,
         6,
         4,
         -1,
         0,
         -1,
         "4.2"},
        {"7 pitchers, 3 batters, one super card, a low average",
         {"CARD_MAXPITCH", "CARD_CURVEBALL", "CARD_SLIDER", "CARD_SINKER", "CARD_CHANGEUP", "CARD_DOUBLEPLAY",
          "CARD_PICKOFF", "CARD_HIT", "CARD_CONTACT", "CARD_CHASER"},
         7,
         3,
         9,
         1,
         1,
         1,
         1,
         "3.4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetDeck(row.deck);
        Open();
        auto* info = page->_deckInfo.get();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->_pitcherCard, row.pitchers);
        EXPECT_EQ(info->_batterCard, row.batters);
        EXPECT_EQ(info->_normalCard, row.normal);
        EXPECT_EQ(info->_superCard, row.super);
        EXPECT_EQ(info->_lbAverageCost->Text(), row.average);
        // Pairs each badge with its expected advice, so one loop covers both whether it shows and
        // which text it picks.
        const std::pair<CardNotification*, int> badges[] = {{info->_cardTypeNoti.get(), row.typeAdvice},
                                                            {info->_cardRankNoti.get(), row.rankAdvice},
                                                            {info->_cardCostNoti.get(), row.costAdvice}};
        for (auto [badge, advice] : badges) {
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->gameObject()->ActiveSelf(), advice >= 0);
            // A hidden badge's index tells the player nothing, so it is left unchecked.
            if (advice >= 0) {
                EXPECT_EQ(badge->Index(), advice);
            }
        }
    }
}

TEST(DeckInfoAdvice, TheCostThresholdsHoldAtTheirEdges) {
    struct Row {
        float average;
        int advice;
    };
    // The deck sums whole and half costs times 0.1 in float; 7.9 and 4.0 themselves advise.
    const Row rows[] = {{79 * 0.1f, 0}, {78.9f * 0.1f, -1}, {40 * 0.1f, 1}, {41 * 0.1f, -1}, {55 * 0.1f, -1}};
    for (const auto& row : rows) EXPECT_EQ(DeckInfo::CostAdvice(row.average), row.advice) << row.average;
}

// Upgrade is offered when the copies reach the next step and the card is below the top level; Use
// is offered when the card is outside the deck. The six rows cross these two conditions.
TEST_F(CardPageTest, CardInfoOffersTheActionsTheCardAllows) {
    // CARD_HIT needs 2 copies for level 2, 4 more for level 3; the start deck holds it.
    struct Row {
        const char* name;
        const char* code;
        int copies, level;
        const char* maxCase;
        const char* buttons;
        const char* count;
    };
    // Copies are a running total and the label shows what is left after the steps already taken: 5
    // copies at level 2 have spent 2, which leaves "3/4".
    const Row rows[] = {
        {"upgradable, in the deck", "CARD_HIT", 2, 1, "noMaxLv", "OnlyUpgrade", "2/2"},
        {"upgradable, outside the deck", "CARD_SLIDER", 3, 1, "noMaxLv", "UseUpgrade", "3/2"},
        {"one copy short, in the deck", "CARD_HIT", 5, 2, "noMaxLv", "None", "3/4"},
        {"one copy short, outside the deck", "CARD_SLIDER", 1, 1, "noMaxLv", "Use", "1/2"},
        {"top level, in the deck", "CARD_HIT", 400, 10, "maxLv", "None", ""},
        {"top level, outside the deck", "CARD_SLIDER", 400, 10, "maxLv", "Use", ""},
    };
    // Set once for all rows: CARD_HIT is in this deck and CARD_SLIDER is not, so the code alone
    // decides which side a row tests.
    SetDeck(kStartDeck);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetCard(row.code, row.copies, row.level);
        auto cardRow = LocalMetaDataManager::GetCard(row.code);
        auto* popup = PopupTacticCardInfo::Create(
            *cardRow, *Card(row.code), [] {}, [] {});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_switchIsMaxLv->GetCase(), row.maxCase);
        EXPECT_EQ(popup->_switchButton->GetCase(), row.buttons);
        // An empty count marks a top-level row, where there is no next step and the label's text
        // is not checked.
        if (*row.count) {
            EXPECT_EQ(popup->_lbCardCount->Text(), row.count);
        }
        EXPECT_TRUE(popup->_goCardCountParent->ActiveSelf());
        // The read-only form of the same card shows no copies and offers nothing.
        popup = PopupTacticCardInfo::Create(*cardRow, row.level);
        EXPECT_EQ(popup->_switchButton->GetCase(), "None");
        EXPECT_FALSE(popup->_goCardCountParent->ActiveSelf());
    }
}

// Runs one card and level through five views, the deck tile, profile tile, chooser tile, info
// popup and upgrade popup, which must agree on the badge.
TEST_F(CardPageTest, EveryCardViewShowsTheLevelBadgeOfItsCard) {
    struct Row {
        const char* code;
        int level;
        const char* badge;
    };
    // Badges begin at level 5, and that one stays through level 9; level 10 has its own. The
    // prefix follows the card's rank, so a super card at 9 shows "super_5".
    const Row rows[] = {
        {"CARD_HIT", 4, ""},
        {"CARD_HIT", 5, "normal_5"},
        {"CARD_HIT", 10, "normal_10"},
        {"CARD_OFFENSIVE", 9, "super_5"},
        {"CARD_OFFENSIVE", 10, "super_10"},
    };
    // A missing badge object gets a text of its own. Returning an empty string for it would let it
    // pass as a badge that is correctly hidden.
    auto shown = [](const engine::Ref<CardLevelEffect>& badge) {
        return badge && badge->_switch ? badge->_switch->GetCase() : std::string("(no badge)");
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " at " + std::to_string(row.level));
        // Comes before the views are filled, because they read the level from this record.
        SetCard(row.code, 1, row.level);
        auto cardRow = LocalMetaDataManager::GetCard(row.code);
        ASSERT_TRUE(cardRow);
        auto* deckTile = Build(DeckCardSlot::kTemplate)->GetComponent<DeckCardSlot>();
        deckTile->SetInfo(false, false, *cardRow, *Card(row.code));
        EXPECT_EQ(shown(deckTile->_levelEff), row.badge);
        auto* profileTile = Build(CardSlot::kTemplate)->GetComponent<CardSlot>();
        profileTile->SetInfo(DeckUnit(row.code, 0), row.level);
        EXPECT_EQ(shown(profileTile->_levelEffect), row.badge);
        auto* chooserTile = Build(SelectCardSlot::kTemplate)->GetComponent<SelectCardSlot>();
        chooserTile->SetInfo(false, false, cardRow, Card(row.code));
        EXPECT_EQ(shown(chooserTile->_levelEffect), row.badge);
        EXPECT_EQ(shown(PopupTacticCardInfo::Create(*cardRow, row.level)->_levelEffect), row.badge);
        EXPECT_EQ(shown(PopupCardUpgrade::Create(*Card(row.code))->_effect), row.badge);
        // Shown without a level (a profile's plain tile) or without a record, a card has no badge.
        profileTile->SetInfo(DeckUnit(row.code, 0), 0);
        // The same tile showed row.level a moment ago, so for the rows from level 5 up this also
        // proves that a refill takes the old badge away.
        EXPECT_EQ(shown(profileTile->_levelEffect), "");
        // Its picture's cost circle still reads: the level-1 cost, with no level label.
        EXPECT_TRUE(profileTile->_lbCost->gameObject()->ActiveInHierarchy());
        // The cast to int gives the number without decimals, as the label prints it.
        EXPECT_EQ(profileTile->_lbCost->Text(), std::to_string(static_cast<int>(cardRow->GetCost(1))));
        EXPECT_FALSE(profileTile->_lbLv->gameObject()->ActiveInHierarchy());
        chooserTile->SetInfo(false, false, cardRow, nullptr);
        EXPECT_EQ(shown(chooserTile->_levelEffect), "");
    }
}

// The value comes from stats[level - 1] and the next one from stats[level]. The mark appears when
// the two differ and the row is upgradable.
TEST_F(CardPageTest, StatRowsFormatTheirValues) {
    struct Row {
        const char* attribute;
        std::vector<int> stats;
        int level;
        bool upgradable;
        const char* value;
        const char* next;  // null: no next-level mark
    };
    // CR is kept in hundredths, so 150 reads "1.50"; PF gets a percent sign and CO stays plain. PF
    // at level 1 goes from 12 to 12 and has no mark, while at level 2 it goes from 12 to 14 and
    // has one. CO falls from 5 to 4 and is still marked, since a change counts in either
    // direction.
    const Row rows[] = {
        {"CR", {150, 175, 175, 175, 175, 175, 175, 175, 175, 175}, 1, true, "1.50", "1.75"},
        {"PF", {12, 12, 14, 14, 14, 14, 14, 14, 14, 14}, 1, true, "12%", nullptr},
        {"PF", {12, 12, 14, 14, 14, 14, 14, 14, 14, 14}, 2, true, "12%", "14%"},
        {"PF", {12, 12, 14, 14, 14, 14, 14, 14, 14, 14}, 2, false, "12%", nullptr},
        {"CO", {5, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 1, true, "5", "4"},
    };
    // One slot serves all the rows, and rows with and without the mark alternate, so the mark has
    // to be switched off again as well as on.
    auto* go = Build("CardAttributeSlot");
    auto* slot = go->GetComponent<CardAttributeSlot>();
    ASSERT_NE(slot, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.attribute) + " at level " + std::to_string(row.level));
        KorrinCardStatFeature feature;
        feature.attribute = row.attribute;
        feature.stats = row.stats;
        slot->SetInfo(feature, row.level, row.upgradable, false);
        EXPECT_EQ(slot->_lbInfoValue->Text(), row.value);
        EXPECT_EQ(slot->_goUpgradeNoti->ActiveSelf(), row.next != nullptr);
        if (row.next) {
            EXPECT_EQ(slot->_lbUpgradedValue->Text(), row.next);
        }
    }
}

TEST_F(CardPageTest, DescriptionFillsTheLevelsFiguresOrFallsBackToTheRawText) {
    // A copy of the table's row, so the texts written below do not reach the shared card table.
    auto row = *LocalMetaDataManager::GetCard("CARD_HIT");
    row.ActiveString = "Hit chance {0}%";
    EXPECT_EQ(PopupTacticCardInfo::DescriptionOf(row, 1), "Hit chance 55%");
    EXPECT_EQ(PopupTacticCardInfo::DescriptionOf(row, 10), "Hit chance 73%");
    // The card has no figure for index 3, so formatting fails; the player then gets the
    // unformatted text, and the failure goes to the log.
    row.ActiveString = "Asks for {3}";
    EXPECT_EQ(PopupTacticCardInfo::DescriptionOf(row, 1), "Asks for {3}");
    EXPECT_TRUE(log.Contains("Exception"));
}

// Covers an exact payment, one split over both kinds of gems, and a refusal that must leave both
// balances alone.
TEST_F(CardPageTest, PresetPurchaseSpendsFreeGemsFirstAndOnlyWhenTheyReach) {
    struct Row {
        int free, paid, price;
        bool bought;
        int freeAfter, paidAfter;
    };
    // With 30 free and 40 paid gems, a price of 50 takes all 30 free ones and 20 paid ones,
    // leaving 0 and 20. With 30 and 19 the sum is 49, one short, so nothing is taken.
    const Row rows[] = {
        {50, 0, 50, true, 0, 0},
        {30, 40, 50, true, 0, 20},
        {30, 19, 50, false, 30, 19},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.free) + "+" + std::to_string(row.paid));
        SetGood("GEM", row.free, row.paid);
        int calls = 0;
        // The callback stands for the unlock that follows a purchase: it must run once when the
        // gems were taken and not at all on a refusal.
        auto* popup = PopupDeckPresetBuy::Create([&] { ++calls; }, row.price, true, true);
        ASSERT_NE(popup, nullptr);
        popup->OnClickBuyPreset();
        EXPECT_EQ(calls, row.bought ? 1 : 0);
        auto* gem = Inventory()->GetDataAs<LocalData_GOOD>("GEM");
        EXPECT_EQ(gem->freeValue, row.freeAfter);
        EXPECT_EQ(gem->paidValue, row.paidAfter);
        if (!row.bought) {
            EXPECT_EQ(TopAlertText(), "NOT_ENOUGH_ASSET_CNT_GEM");
        }
        // Closed before the row ends, because the popup's callback refers to the local counter.
        // The next row also starts without the refusal's alert.
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
    // The notice is for one country only, whatever the letter case.
    for (const char* country : {"KR", "kr", "Kr", "us"}) {
        TibUtil::SetCountrySource([country] { return std::string(country); });
        auto* popup = PopupDeckPresetBuy::Create([] {}, 50);
        // Wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        EXPECT_EQ(popup->_Rule->ActiveSelf(), std::string(country) != "us") << country;
    }
    // The country source is global, so it is put back; otherwise later tests would still be told
    // "us".
    TibUtil::SetCountrySource(nullptr);
}

TEST_F(CardPageTest, PresetsUnlockInTurnAndTheSelectionStays) {
    // Exactly the price of the three presets left to buy: 50 + 100 + 150.
    SetGood("GEM", 300);
    Open();
    // The count includes the two free presets, so it runs 2, 3, 4, and a fifth preset ends the
    // buying.
    for (int owned = 2; owned < 5; ++owned) {
        SCOPED_TRACE(owned);
        page->OnClickUnlockPreset();
        auto* popup = Top<PopupDeckPresetBuy>();
        ASSERT_NE(popup, nullptr);
        // The price grows with the count: 2 presets give 50, 3 give 100, 4 give 150.
        EXPECT_EQ(popup->_PriceText->Text(), std::to_string(owned * 50 - 50));
        popup->OnClickBuyPreset();
        engine.Step(1, 0.125);
        EXPECT_EQ(Saved("HavePresetSlotCount"), owned + 1);
        EXPECT_EQ(TopAlertText(), "Deck_Preset_002");
        // The event numbers the purchases from 1, so going from two presets to three reports
        // "get_preset_1".
        EXPECT_EQ(analytics.back().tag, "get_preset_" + std::to_string(owned - 1));
        // Presets are indexed from 0, so the old count is the index of the one just bought. It
        // opens without being selected; the first stays chosen.
        EXPECT_EQ(page->_PresetButtonSwitchs[static_cast<size_t>(owned)]->GetCase(), "unlock");
        EXPECT_EQ(page->_PresetButtonSwitchs[0]->GetCase(), "selected");
    }
    EXPECT_EQ(Saved("GEM"), 0);
    // The last purchase's popups go first, so that a count of zero afterwards means this press
    // opened nothing.
    PopupManager::Instance()->RemoveAll();
    page->OnClickUnlockPreset();
    EXPECT_EQ(Popups(), 0) << "five presets: nothing more to buy";

    page->OnClickSelectPreset(3);
    EXPECT_EQ(GameConstant::selectedDeckPreset, 3);
    EXPECT_EQ(page->_PresetButtonSwitchs[3]->GetCase(), "selected");
    // The earlier choice goes back to "unlock", the case of an open preset that is not in use.
    EXPECT_EQ(page->_PresetButtonSwitchs[0]->GetCase(), "unlock");
}

// A count below the two free presets (damaged or cloud data) priced the next one at 0 gems or less,
// and spending a negative price added gems.
TEST_F(CardPageTest, ADamagedPresetCountStillPaysForTheThirdPreset) {
    // By the price rule of count * 50 - 50, these counts would give -50, -200 and 0. Each must be
    // taken as 2 instead, which gives 50.
    for (int saved : {0, -3, 1}) {
        SCOPED_TRACE(saved);
        SetGood("HavePresetSlotCount", saved);
        SetGood("GEM", 100);
        Open();
        page->OnClickUnlockPreset();
        auto* popup = Top<PopupDeckPresetBuy>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_PriceText->Text(), "50");
        popup->OnClickBuyPreset();
        engine.Step(1, 0.125);
        EXPECT_EQ(Saved("GEM"), 50);
        // The saved count becomes 3 whatever it was before, so a purchase also repairs the stored
        // value.
        EXPECT_EQ(Saved("HavePresetSlotCount"), 3);
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
}

// A tile made while its list is hidden (a card coming back to the owned list in change mode)
// wakes only when the list is shown again: it must look and drag as one made in view.
TEST_F(CardPageTest, ATileMadeUnderAHiddenListWakesAsAnyOther) {
    SetCard("CARD_HIT", 1, 1);
    auto* hidden = engine::GameObject::Create("Hidden", engine::GameObject::Find("UI Root"));
    hidden->SetActive(false);
    auto* tile =
        engine::Resources::Instantiate(DeckCardSlot::kTemplate, hidden)->GetComponent<DeckCardSlot>();
    ASSERT_NE(tile, nullptr);
    // Filled while its parent is inactive, so the data arrives before the tile wakes; waking must
    // then keep it.
    tile->SetInfo(false, false, *LocalMetaDataManager::GetCard("CARD_HIT"), *Card("CARD_HIT"));
    hidden->SetActive(true);
    // Gives the tile a step in which to wake now that its list is active.
    engine.Step(1, 0.125);
    EXPECT_EQ(tile->_levelEff->_switch->GetEnabledCase(), "") << "a level-1 card shows no level badge";
    auto* slot = tile->_dragDropSlot.get();
    ASSERT_NE(slot, nullptr);
    // The tile must ask for a press and hold with its own delay, as one made in view does.
    EXPECT_EQ(slot->restriction, gui::DragDropItem::Restriction::PressAndHold);
    EXPECT_FLOAT_EQ(slot->pressAndHoldDelay, DeckCardSlot::kHoldDelay);
}

TEST_F(CardPageTest, ASavedSelectionOutsideTheUnlockedPresetsFallsBackToTheFirst) {
    // 7 and -1 lie outside the five presets altogether; 3 is one of them but comes after the two
    // free ones and is not bought here.
    for (int saved : {7, -1, 3}) {
        SetGood("SelectedPresetSlot", saved);
        Open();
        EXPECT_EQ(GameConstant::selectedDeckPreset, 0) << saved;
        // The fallback is written back too, so the save agrees with the selection in use.
        EXPECT_EQ(Saved("SelectedPresetSlot"), 0) << saved;
    }
}

// Follows cards through the page's three groups: the deck in its saved order, the owned cards
// outside it in the chosen sort, and those still to be found.
TEST_F(CardPageTest, ListsHoldTheDeckTheOwnedRestAndTheCardsToFind) {
    SetDeck(kStartDeck);
    SetCard("CARD_SLIDER", 1);
    SetCard("CARD_CONTACT", 1, 3);  // cost 2 at every level
    SetCard("CARD_TIMEOUT", 2, 2);
    Open();
    EXPECT_EQ(Codes(page->DeckTiles()), kStartDeck);
    // Opening sorts cost ascending: CONTACT 2, TIMEOUT 4 (level 2), SLIDER 4.
    auto owned = Codes(page->OwnedTiles());
    ASSERT_EQ(owned.size(), 3u);
    // Just the first place is checked, because the other two both cost 4 and their order is a tie.
    EXPECT_EQ(owned[0], "CARD_CONTACT");
    // Counted from the inventory, so adding cards to the game does not break the test. The found
    // figure is the ten deck cards plus the three set above.
    const int all = static_cast<int>(Inventory()->GetDatasOfType(LOCALDATA_TYPE::CARD).size());
    EXPECT_EQ(page->_lbFoundCount->Text(), "13/" + std::to_string(all));

    // The sort cycles 0, 1, ... 4, 0, and every opening starts at cost ascending.
    const DeckSortBy order[] = {DeckSortBy::SORT_BY_COST_DESCENDING, DeckSortBy::SORT_BY_POSITION_BATTER,
                                DeckSortBy::SORT_BY_POSITION_PITCHER, DeckSortBy::SORT_BY_LEVEL_DESCENDING,
                                DeckSortBy::SORT_BY_COST_ASCENDING};
    // The page stands at cost ascending, so the first press gives cost descending and the fifth
    // comes back to the start.
    for (auto expected : order) {
        page->OnClickedDeckSort();
        EXPECT_EQ(page->SortBy(), expected);
    }
    // From cost ascending, three presses pass cost descending and batters first and stop at
    // pitchers first.
    for (int i = 0; i < 3; ++i) page->OnClickedDeckSort();  // position, pitchers first
    engine.Step(1, 0.125);
    EXPECT_EQ(Codes(page->OwnedTiles()),
              (std::vector<std::string>{"CARD_SLIDER", "CARD_TIMEOUT", "CARD_CONTACT"}));
    // The sort was left at pitchers first, so this shows that opening resets it.
    Open();
    EXPECT_EQ(page->SortBy(), DeckSortBy::SORT_BY_COST_ASCENDING);

    // Owning every card hides the findable group.
    for (LocalData* data : Inventory()->GetDatasOfType(LOCALDATA_TYPE::CARD))
        if (auto* card = dynamic_cast<LocalData_CARD*>(data); card->GetValue() <= 0) card->freeValue = 1;
    // The records were changed directly, without the page's handlers, so it is opened again to
    // regroup the cards.
    Open();
    EXPECT_FALSE(page->_goDeckFindable->ActiveSelf());
}

// One deck goes through a replacement by tap, a swap by drag, refused drops, a replacement by drag
// and an interrupted placing. Each step starts from the result of the one before, with expected
// kept in line.
TEST_F(CardPageTest, DeckEditsReplaceAndSwapCardsInTheSavedDeck) {
    SetDeck(kStartDeck);
    SetCard("CARD_SLIDER", 1);
    Open();
    // Use an owned card, then tap the third deck card: it takes that place, keeping the order number.
    OwnedTile("CARD_SLIDER")->OnClickedUseCard();
    ASSERT_TRUE(page->IsChangeMode());
    ASSERT_NE(page->SelectedDeckCardSlot(), nullptr);
    // The third place holds CARD_CURVEBALL, which moves to the owned list when CARD_SLIDER takes
    // over.
    page->DeckTiles()[2]->OnClickedChange();
    // Several steps let the move finish before the mode, the saved deck and the tiles are checked.
    engine.Step(4, 0.125);
    EXPECT_FALSE(page->IsChangeMode());
    auto expected = kStartDeck;
    expected[2] = "CARD_SLIDER";
    EXPECT_EQ(DeckCodes(), expected);
    EXPECT_EQ(Deck()->_DeckList[2].no, 2);
    EXPECT_EQ(Codes(page->DeckTiles()), expected);
    EXPECT_EQ(Codes(page->OwnedTiles()), std::vector<std::string>{"CARD_CURVEBALL"});

    // A deck card dropped on another swaps the two; the summary is unchanged.
    const int pitchers = page->_deckInfo->_pitcherCard;
    auto tiles = page->DeckTiles();
    // The release is called without a drag before it, so the test itself records the parent the
    // tile came from.
    tiles[0]->SetPrevParent(tiles[0]->gameObject()->Parent());
    EXPECT_TRUE(tiles[0]->OnDragDropRelease(tiles[5]->gameObject()));
    engine.Step(4, 0.125);
    std::swap(expected[0], expected[5]);
    EXPECT_EQ(DeckCodes(), expected);
    EXPECT_EQ(Codes(page->DeckTiles()), expected);
    EXPECT_EQ(page->_deckInfo->_pitcherCard, pitchers);

    // Dropped on nothing, or on something that is no tile, a card goes back and nothing changes.
    tiles = page->DeckTiles();
    // False reports that the drop was not taken; the deck comparison further down would show a
    // stray change.
    EXPECT_FALSE(tiles[1]->OnDragDropRelease(nullptr));
    EXPECT_FALSE(tiles[1]->OnDragDropRelease(page->_goDeckCollection.get()));
    // An owned card dropped on a deck card replaces it.
    EXPECT_TRUE(OwnedTile("CARD_CURVEBALL")->OnDragDropRelease(tiles[1]->gameObject()));
    engine.Step(4, 0.125);
    // After the swap the second place still held CARD_MAXPITCH, so that card is the one that comes
    // out.
    expected[1] = "CARD_CURVEBALL";
    EXPECT_EQ(DeckCodes(), expected);
    EXPECT_EQ(Codes(page->OwnedTiles()), std::vector<std::string>{"CARD_MAXPITCH"});
    // Opening the page again while a card is being placed ends the placing first.
    OwnedTile("CARD_MAXPITCH")->OnClickedUseCard();
    ASSERT_TRUE(page->IsChangeMode());
    Open();
    EXPECT_FALSE(page->IsChangeMode());
    // No tile may be left in the holder for the card being placed, and the collection must be back
    // in view.
    EXPECT_EQ(page->_goSelectedCardContainer->ChildCount(), 0);
    EXPECT_TRUE(page->_goCardCollection->ActiveSelf());
    // The saved file holds the edited deck.
    auto* saved = Inventory()->GetDataAs<LocalData_DeckInfo>("DECK_00");
    // No unsaved change is pending, so the edits were written as they were made.
    EXPECT_FALSE(saved->IsValueChanged());
}

// An upgrade needs enough copies, enough coins and a level below the top. Coins are spent, while
// copies are just counted against the total.
TEST_F(CardPageTest, UpgradePaysCoinsCountsCopiesAndRefusesWhatItCannotDo) {
    SetDeck(kStartDeck);
    struct Row {
        const char* name;
        int copies, level, coins;
        bool upgraded;
        int coinsAfter;
        const char* alert;
    };
    // The first step takes 2 copies and 100 coins, the second 4 more copies and 200 coins. So
    // level 2 needs 2 + 4 = 6 copies in all and 250 coins leave 50, while 5 copies are one short.
    const Row rows[] = {
        {"exact copies and coins", 2, 1, 100, true, 0, nullptr},
        {"the second step counts the copies of the first", 6, 2, 250, true, 50, nullptr},
        {"too few coins", 2, 1, 99, false, 99, "NOT_ENOUGH_ASSET_CNT_COIN"},
        {"too few copies", 5, 2, 1000, false, 1000, nullptr},
        {"top level", 400, 10, 100000, false, 100000, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetCard("CARD_HIT", row.copies, row.level);
        SetGood("COIN", row.coins);
        Open();
        // Cleared after opening, so the first event found below comes from the upgrade.
        analytics.clear();
        // Searched again for each row, since the page has just been laid out anew.
        DeckCardSlot* tile = nullptr;
        for (auto* t : page->DeckTiles())
            if (t->Code() == "CARD_HIT") tile = t;
        ASSERT_NE(tile, nullptr);
        tile->OnClickedUpgradeCard();
        EXPECT_EQ(Card("CARD_HIT")->level, row.upgraded ? row.level + 1 : row.level);
        // The copies stay the same after a successful upgrade too; lowering them would make the
        // next step count the spent ones twice.
        EXPECT_EQ(Card("CARD_HIT")->GetValue(), row.copies);
        EXPECT_EQ(Saved("COIN"), row.coinsAfter);
        if (row.upgraded) {
            ASSERT_FALSE(analytics.empty());
            EXPECT_EQ(analytics[0].tag, "card_upgrade");
            ASSERT_EQ(analytics[0].parameters.size(), 1u);
            // The event carries the level before the upgrade, while the popup shows the one
            // reached.
            EXPECT_EQ(analytics[0].parameters[0],
                      (std::pair<std::string, std::string>{"cardUpgradeLevel", std::to_string(row.level)}));
            auto* popup = Top<PopupCardUpgrade>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->_lbCurrentLv->Text(), "Level " + std::to_string(row.level + 1));
            EXPECT_FALSE(Card("CARD_HIT")->IsValueChanged()) << "saved with the coins";
            // One row per stat that changed (the hit figure), revealed after the upgrade clip; then
            // the bottom controls.
            EXPECT_FALSE(popup->_goBottomUI->ActiveSelf());
            // Sixteen steps of 0.125 make 2 in all, enough for the clip and the rows after it.
            engine.Step(16, 0.125);
            EXPECT_EQ(popup->_gridStatInfo->gameObject()->ChildCount(), 1);
            EXPECT_TRUE(popup->_goBottomUI->ActiveSelf());
        }
        // Too few copies and the top level have no alert listed; for them the unchanged level and
        // coins are the check.
        if (row.alert) {
            EXPECT_EQ(TopAlertText(), row.alert);
        }
        // Clears the upgrade popup or the alert, so the next row's look at the top popup finds its
        // own.
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
}

}  // namespace
