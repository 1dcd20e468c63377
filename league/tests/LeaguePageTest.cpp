/*
 * Drives the league page, built from its template in a signed-in session, and checks what its
 * slots, tabs and popups show afterwards. The fixture builds a new page for each test; a test then
 * sets inventory values, calls the page's own handlers and reads the widgets back. The inventory,
 * popup manager and screen manager are reached as singletons, so they have to exist, and sign-in
 * has to be complete, before the page is instantiated. Whole tables are compared as lists of short
 * strings, so a misplaced divider shows up together with its neighbours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DataParser.h"
#include "core/GameContext.h"
#include "core/ScreenManager.h"
#include "core/TibUtil.h"
#include "core/tests/SessionFixture.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Label.h"
#include "league/LeagueManager.h"
#include "league/LeagueUserSlot.h"
#include "league/LeagueZoneSlot.h"
#include "league/PopupLeagueProfile.h"
#include "league/PopupLeagueRewardInfo.h"
#include "league/UILeague.h"
#include "ui/PopupManager.h"
#include "ui/TibSwitch.h"

namespace {

using sessiontest::SessionTest;

class LeaguePageTest : public SessionTest {
public:
    // The ASSERT lines stop set-up at the first failure, and the test body is then not run, so
    // tests can use page without a null check. TearDown still runs in that case.
    void SetUp() override {
        TibUtil::SetCountrySource([] { return std::string("KR"); });
        ColdStart();
        PopupManager::Create();
        // An existing screen manager is kept; creating one unconditionally would leave two objects
        // competing for the same instance.
        if (!ScreenManager::Instance()) engine::GameObject::Create("Screen")->AddComponent<ScreenManager>();
        GameContext::Instance()->SignIn();
        // Sign-in completes over later frames, so the engine is stepped until it reports success
        // and only then is the page built.
        ASSERT_TRUE(StepsUntil([] { return GameContext::Instance()->Logined(); }));
        auto* go = engine::Resources::Instantiate(UILeague::kTemplate, nullptr);
        ASSERT_TRUE(go);
        page = go->GetComponent<UILeague>();
        ASSERT_TRUE(page);
    }
    // The country source is static and would outlive this test, so it is taken back here;
    // otherwise later tests in the same process would inherit "KR".
    void TearDown() override { TibUtil::SetCountrySource(nullptr); }

    // What the slot parent holds, top to bottom: "r<rank>", "up" or "down", with its position.
    std::vector<std::string> Layout(engine::GameObject* parent) {
        std::vector<std::string> out;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            auto* child = parent->GetChild(i);
            // Slots are stacked downwards 90 units apart, so y is negated first. A child at y =
            // -270 gives 3 + 0.5, which the cast cuts to 3; the half turns truncation into
            // rounding.
            const int position = static_cast<int>(-child->transform().LocalPosition().y / 90.0f + 0.5f);
            EXPECT_EQ(position, i);
            // A divider is recognised by its zone component, and its switch case is already the
            // word wanted. Any other child has to be a user row, because that component is
            // dereferenced unchecked.
            if (auto* zone = child->GetComponent<LeagueZoneSlot>())
                out.push_back(zone->_Switch->GetCase());
            else
                out.push_back("r" + child->GetComponent<LeagueUserSlot>()->_RankLabel->Text());
        }
        return out;
    }

    UILeague* page = nullptr;
};

TEST_F(LeaguePageTest, TheSingleTableStacksRowsAndDividersAndSizesItsDragger) {
    auto* inventory = LocalInventory::Instance();
    inventory->SetLocalData_GOOD("League_Grade", 3, true);
    std::vector<LeagueUserData_SingleLeagueCompetitor> list;
    for (int i = 0; i < 9; ++i) {
        const std::string id = "c" + std::to_string(i);
        // Counts run from 120 down to 112 over a start of 100, so the gains are 20 down to 12 and
        // the list is already in ranking order.
        list.emplace_back(id, "Team " + id, 100 + 20 - i, "", 3, "jp", "");
        // The shared suffix ties an id to its starting count: index 4 holds "c4" in one key and
        // 100 in the other.
        inventory->EditLocalData("League_CompetitorId_" + std::to_string(i), id, LOCALDATA_TYPE::TEXT);
        inventory->SetLocalData_GOOD("League_CompetitorStartHomeplate_" + std::to_string(i), 100, true);
    }
    page->SetSingleLeagueSlots(list);  // the player gains 0 and comes last
    EXPECT_EQ(Layout(page->_SingleSlotParent.get()),
              (std::vector<std::string>{"r1", "r2", "r3", "up", "r4", "r5", "r6", "r7", "down", "r8", "r9",
                                        "r10"}));
    auto* dragger = page->_SingleDragger.get();
    // Ten rows and two dividers make twelve slots, 12 * 90 = 1080. The centre lies half of that
    // below the top edge, at -540, so the collider covers exactly the stack.
    EXPECT_FLOAT_EQ(dragger->Size().y, 1080);
    EXPECT_FLOAT_EQ(dragger->Center().y, -540);
    auto* mine = page->_Single_MyInfoSlot.get();
    EXPECT_TRUE(mine->gameObject()->ActiveSelf());
    EXPECT_EQ(mine->_RankLabel->Text(), "10");
    EXPECT_EQ(mine->_TableSwitch->GetCase(), "my");
}

TEST_F(LeaguePageTest, RankingTabsOpenOnlyOnceDrawnAndShowAHundredRows) {
    // Nothing has been drawn in the country tab yet, so the click has to leave the page where it
    // was.
    page->OnClickCountryRankingTab();
    EXPECT_EQ(page->CurrentTab(), UILeague::Tab::Single);

    std::vector<LeagueUserData_Competitor> list;
    LeagueBaselines baselines;
    for (int i = 0; i < 249; ++i) {
        const std::string id = "u" + std::to_string(i);
        list.emplace_back(id, id, i < 179 ? 50 : 0, "", 1, "kr", "");
        baselines[id] = 0;
    }
    // The player's 10 lies below the 179 users with 50 and above the 70 with 0. That makes him
    // 180th of 250, and 180 / 250 is the 72% expected below.
    LocalInventory::Instance()->AddLocalData_GOOD("League_Homeplate", 10);
    page->SetCountryLeagueSlots(baselines, list);
    EXPECT_EQ(page->_CountrySlotParent->ChildCount(), 100);
    // Only the hundred drawn rows count for the height, 100 * 90, while the percentage above still
    // rests on all 250 users.
    EXPECT_FLOAT_EQ(page->_CountryDragger->Size().y, 9000);
    auto* mine = page->_Country_MyInfoSlot.get();
    EXPECT_EQ(mine->_RankLabel->Text(), "72%");
    EXPECT_FLOAT_EQ(mine->gameObject()->transform().LocalPosition().z, 10000);  // until its tab opens

    page->OnClickCountryRankingTab();
    EXPECT_EQ(page->CurrentTab(), UILeague::Tab::Country);
    // Opening a tab swaps the two own-row slots: the one of the open tab comes to z 0 and the
    // other is moved out to 10000.
    EXPECT_FLOAT_EQ(mine->gameObject()->transform().LocalPosition().z, 0);
    EXPECT_FLOAT_EQ(page->_Single_MyInfoSlot->gameObject()->transform().LocalPosition().z, 10000);
    EXPECT_EQ(page->_TabButtonSwitch[1]->GetCase(), "1");
    EXPECT_EQ(page->_TabButtonSwitch[0]->GetCase(), "0");
}

TEST_F(LeaguePageTest, TheRewardInfoListsTheGemsOfThePlayersGrade) {
    LocalInventory::Instance()->SetLocalData_GOOD("League_Grade", 4, true);
    page->OnClickShowResultPopup();
    // The cast gives null for a popup of another class, so the assertion checks both that
    // something opened and that it is the reward list.
    auto* info = dynamic_cast<PopupLeagueRewardInfo*>(PopupManager::Instance()->GetTopMost());
    ASSERT_TRUE(info);
    // The currency word is read from the game's text table, so the expected labels follow the
    // language in use.
    const std::string gem = DataParser::Instance()->GetStringById("UIShop_004");
    const char* counts[] = {"70", "56", "49", "35", "28"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(info->_RewardCountLabels[i]->Text(), std::string(counts[i]) + " " + gem);
}

TEST_F(LeaguePageTest, TheNotchMovesTheCentreByHalfTheTopInset) {
    ScreenManager::Instance()->NotchTopSize = 75;
    ScreenManager::Instance()->NotchBottomSize = 20;
    const float center = page->_goCenterMenuUI->transform().LocalPosition().y;
    const float top = page->_goTopMenuUI->transform().LocalPosition().y;
    page->RepositionUINotch();
    // Half of 75 is taken as a whole number, 37 and not 37.5. The bottom inset of 20 is set only
    // to show that it affects neither of these two panels.
    EXPECT_FLOAT_EQ(page->_goCenterMenuUI->transform().LocalPosition().y, center - 37);
    EXPECT_FLOAT_EQ(page->_goTopMenuUI->transform().LocalPosition().y, top - 75);
}

TEST_F(LeaguePageTest, TheProfileOffersToCopyOnlyAFullDeckOfOwnedCards) {
    auto* inventory = LocalInventory::Instance();
    // This points at the inventory's own record, so the end of the test can read the copied deck
    // through it without fetching it again.
    auto* saved = inventory->GetDataAs<LocalData_DeckInfo>(LocalData_DeckInfo::PresetKey(0));
    ASSERT_TRUE(saved);
    std::vector<std::string> owned;
    for (const auto& unit : saved->_DeckList) owned.push_back(unit.assetCode);
    ASSERT_EQ(owned.size(), 10u);
    std::string notOwned;
    for (auto* record : inventory->GetDatasOfType(LOCALDATA_TYPE::CARD)) {
        auto* card = static_cast<LocalData_CARD*>(record);
        // A card record with value 0 is one the player does not own; the first such card is
        // enough.
        if (card->GetValue() == 0) {
            notOwned = card->key;
            break;
        }
    }
    ASSERT_FALSE(notOwned.empty());
    // Works on a fresh copy of the owned deck, so each case differs from a valid deck in one
    // position only.
    auto with = [&](std::size_t i, const std::string& code) {
        auto deck = owned;
        deck[i] = code;
        return deck;
    };
    auto eleven = owned;
    eleven.push_back(owned[0]);
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> deck;
        bool isMine;
        std::size_t tiles;
        bool button;
    };
    // Tiles and button follow separate rules. Tiles stop at the first empty code, so an empty
    // fourth code leaves 3, while unknown, repeated or surplus codes still get a tile. The button
    // needs someone else's deck of exactly ten different owned cards.
    const Case cases[] = {
        {"all owned", owned, false, 10, true},
        {"the player's own", owned, true, 10, false},
        {"one not owned", with(4, notOwned), false, 10, false},
        {"the fourth code empty", with(3, ""), false, 3, false},
        {"no deck", std::nullopt, false, 0, false},
        {"an unknown code", with(0, "CARD_NOPE"), false, 10, false},
        {"one card twice", with(1, owned[0]), false, 10, false},
        {"eleven codes", eleven, false, 11, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = PopupLeagueProfile::Create(c.isMine, "Rival", "jp", 42, c.deck, true, true);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->_listCardSlot.size(), c.tiles);
        EXPECT_EQ(popup->_goBtnApply->ActiveSelf(), c.button);
        PopupManager::Instance()->RemoveAll();
        // One frame lets the removal take effect before the next case opens its popup.
        engine.Step(1, 0.0);
    }

    // Copying writes the preset in order and saves it.
    auto reversed = owned;
    // Reversing keeps the deck copyable but changes its order, so a preset left untouched, or
    // filled in another order, fails the comparison.
    std::reverse(reversed.begin(), reversed.end());
    auto* popup = PopupLeagueProfile::Create(false, "Rival", "jp", 42, reversed, true, true);
    popup->OnClickGetDeck();
    ASSERT_EQ(saved->_DeckList.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(saved->_DeckList[i].assetCode, reversed[i]);
    EXPECT_FALSE(saved->IsValueChanged());
}

}  // namespace
