/*
 * Covers the shop page from its slots to the popup that reveals a purchase, along with the hobby
 * and surprise boxes that random checks bring up. A purchase runs from a slot's click to a confirm
 * popup, which takes the price and grants the goods; a bought pack then opens PopupPack with its
 * results. That popup plays one reveal after another, ends in a grid of tiles and runs its
 * callback once closed, and a surprise box may follow. The tests step the engine by fixed amounts
 * and replace the random source and the ads service where a chance or an ad decides the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Advertisements.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalMetaDataManager.h"
#include "data/LocalMetaData_EXCHANGE.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "lobby/rewards/HobbyBoxItem.h"
#include "lobby/rewards/PopupHobbyBoxes.h"
#include "lobby/rewards/PopupSurpriseBox.h"
#include "lobby/shell/RandomPopupManager.h"
#include "lobby/shop/PackItem.h"
#include "lobby/shop/PopupPack.h"
#include "lobby/shop/PopupPackInfo.h"
#include "lobby/shop/PopupShopBuyApCash.h"
#include "lobby/shop/ShopSlot.h"
#include "lobby/shop/ShopTemplates.h"
#include "lobby/shop/UIShop.h"
#include "lobby/tests/CardShopFixture.h"
#include "platform/Ads.h"
#include "ui/TibSwitch.h"

namespace {

using cardshoptest::CardShopTest;

class ShopTest : public CardShopTest {
protected:
    void SetUp() override {
        CardShopTest::SetUp();
        auto* go = BuildShopPage(engine::GameObject::Find("UI Root"));
        ASSERT_NE(go, nullptr);
        page = go->GetComponent<UIShop>();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        // The random source is static, so a test's fixed draw would otherwise carry over into the
        // next one.
        RandomPopupManager::SetRandom(nullptr);
        CardShopTest::TearDown();
    }
    static std::vector<ShopSlot*> Slots(gui::Grid* grid) {
        std::vector<ShopSlot*> slots;
        auto* go = grid->gameObject();
        for (int i = 0; i < go->ChildCount(); ++i)
            if (auto* s = go->GetChild(i)->GetComponent<ShopSlot>()) slots.push_back(s);
        return slots;
    }
    // Searches the pack, cash and coin grids in that order and gives null for an id it does not
    // find. The tests use the result at once without a check, so the page has to be opened first
    // and the id has to be on it.
    ShopSlot* Slot(const std::string& exchange) {
        for (auto* grid : {page->_gridPackSlot.get(), page->_gridCashSlot.get(), page->_gridApSlot.get()})
            for (auto* s : Slots(grid))
                if (s->ShopSlotExchange()->ExchangeID == exchange) return s;
        return nullptr;
    }
    // Adds up the copies held of all cards, not the number of different cards, so a pack of three
    // counts as 3 even when it holds repeats.
    static int Copies() {
        int n = 0;
        for (LocalData* data : Inventory()->GetDatasOfType(LOCALDATA_TYPE::CARD))
            n += dynamic_cast<LocalData_CARD*>(data)->GetValue();
        return n;
    }
    static LocalData_GOOD* Good(const char* key) { return Inventory()->GetDataAs<LocalData_GOOD>(key); }
    // Steps until the pack popup has shown every result (each clip is half a second).
    void RevealAll(PopupPack* popup) {
        // The limit of 80 steps is ten seconds of engine time; a reveal that gets stuck then fails
        // a later check instead of looping forever.
        for (int i = 0; i < 80 && !popup->IsFinished(); ++i) engine.Step(1, 0.125);
    }
    UIShop* page = nullptr;
};

TEST_F(ShopTest, ThePageHoldsOneSlotPerExchangeHoweverOftenItOpens) {
    page->Open();
    // A second opening must not append to the grids: doubled slots would fail the size check
    // below.
    page->Open();
    engine.Step(1, 0.125);
    struct Row {
        gui::Grid* grid;
        std::vector<std::string> ids;
    };
    const Row rows[] = {
        {page->_gridPackSlot.get(), {"BATTER_PACK", "PITCHER_PACK", "INSTANT_PACK", "TRIPLE_PACK_EXCHANGE"}},
        {page->_gridCashSlot.get(), {"GEM_EXCHANGE_01", "GEM_EXCHANGE_02", "GEM_EXCHANGE_03"}},
        {page->_gridApSlot.get(), {"COIN_EXCHANGE_01", "COIN_EXCHANGE_02", "COIN_EXCHANGE_03"}},
    };
    for (const auto& row : rows) {
        auto slots = Slots(row.grid);
        ASSERT_EQ(slots.size(), row.ids.size());
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i]->ShopSlotExchange()->ExchangeID, row.ids[i]);
            EXPECT_EQ(slots[i]->_goEffect->ActiveSelf(), row.ids[i] == "TRIPLE_PACK_EXCHANGE") << row.ids[i];
        }
    }
    // Prices are grouped by thousands while the amount received is plain: 4,500 here against 2750
    // below.
    EXPECT_EQ(Slot("GEM_EXCHANGE_02")->_lbPriceAp->Text(), "4,500");
    EXPECT_EQ(Slot("GEM_EXCHANGE_02")->_switchExchange->GetCase(), "COIN");
    EXPECT_EQ(Slot("GEM_EXCHANGE_02")->_lbOutputCash->Text(), "50");
    EXPECT_EQ(Slot("COIN_EXCHANGE_02")->_lbOutputAp->Text(), "2750");
    EXPECT_FALSE(Slot("COIN_EXCHANGE_02")->_lbOutputCash->gameObject()->ActiveSelf());
}

TEST_F(ShopTest, ConfirmPopupsShowTheOfferAndItsPrice) {
    page->Open();
    struct Row {
        const char* exchange;
        const char* currency;
        const char* coinPrice;
        const char* gemPrice;
        const char* coinsInside;
        const char* cards;
    };
    // The coins inside a pack are shown apart from its price: the triple pack costs 100 gems and
    // brings 200 coins along with its nine cards.
    const Row packs[] = {{"BATTER_PACK", "COIN", "300", "", "0", "3"},
                         {"TRIPLE_PACK_EXCHANGE", "GEM", "", "100", "200", "9"}};
    for (const auto& row : packs) {
        SCOPED_TRACE(row.exchange);
        Slot(row.exchange)->OnShopSlotClick();
        auto* popup = Top<PopupPackInfo>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_switchUsingCurrency->GetCase(), row.currency);
        EXPECT_EQ(popup->_lbPriceAp->Text(), row.coinPrice);
        EXPECT_EQ(popup->_lbPriceCash->Text(), row.gemPrice);
        EXPECT_EQ(popup->_labelAp->Text(), row.coinsInside);
        EXPECT_EQ(popup->_labelTotalCardCount->Text(), row.cards);
        EXPECT_EQ(popup->_switchBtnState->GetCase(), "buy");
    }
    Slot("GEM_EXCHANGE_01")->OnShopSlotClick();
    auto* exchange = Top<PopupShopBuyApCash>();
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->_lbOutput->Text(), "10");
    EXPECT_EQ(exchange->_lbPriceAp->Text(), "1,000");
    EXPECT_EQ(Popups(), 1) << "each confirm replaces the one before";
}

TEST_F(ShopTest, BuyingTakesThePriceInFullOrNothing) {
    struct Row {
        const char* name;
        const char* exchange;
        int coinFree, coinPaid, gemFree, gemPaid;
        bool bought;
        int coinFreeAfter, coinPaidAfter, gemFreeAfter, gemPaidAfter;
        int cardsGained;
        const char* alert;
    };
    // Spending takes the free part first and the rest from the paid part: 100 free and 250 paid
    // coins against a price of 300 leave 0 and 50. Coins from a pack are added to the free part,
    // exchanged gems or coins to the paid part. The refused rows are short by one, 200 + 99
    // against 300 and 40 + 9 against 50, and must leave both parts untouched.
    const Row rows[] = {
        {"a pack for exactly its price", "BATTER_PACK", 300, 0, 0, 0, true, 0, 0, 0, 0, 3, nullptr},
        {"a pack paid from free then paid coins", "PITCHER_PACK", 100, 250, 0, 0, true, 0, 50, 0, 0, 3,
         nullptr},
        {"a pack one coin short", "BATTER_PACK", 200, 99, 7, 0, false, 200, 99, 7, 0, 0,
         "NOT_ENOUGH_ASSET_CNT_COIN"},
        {"a pack with coins inside: they go to the free part", "TRIPLE_PACK_EXCHANGE", 0, 0, 100, 0, true,
         200, 0, 0, 0, 9, nullptr},
        {"gems for coins go to the paid part", "GEM_EXCHANGE_01", 1000, 0, 3, 0, true, 0, 0, 3, 10, 0,
         nullptr},
        {"coins for gems, free gems first", "COIN_EXCHANGE_01", 5, 0, 4, 6, true, 5, 500, 0, 0, 0, nullptr},
        {"an exchange one gem short", "COIN_EXCHANGE_02", 5, 0, 40, 9, false, 5, 0, 40, 9, 0,
         "NOT_ENOUGH_ASSET_CNT_GEM"},
    };
    page->Open();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetGood("COIN", row.coinFree, row.coinPaid);
        SetGood("GEM", row.gemFree, row.gemPaid);
        const int copies = Copies();
        Slot(row.exchange)->OnShopSlotClick();
        ASSERT_GT(Popups(), 0);
        // Two taps before the popup is gone buy once.
        if (auto* pack = Top<PopupPackInfo>()) {
            pack->OnClickBuy();
            pack->OnClickBuy();
        } else {
            auto* exchange = Top<PopupShopBuyApCash>();
            exchange->OnClickBuy();
            exchange->OnClickBuy();
        }
        engine.Step(1, 0.125);
        EXPECT_EQ(Good("COIN")->freeValue, row.coinFreeAfter);
        EXPECT_EQ(Good("COIN")->paidValue, row.coinPaidAfter);
        EXPECT_EQ(Good("GEM")->freeValue, row.gemFreeAfter);
        EXPECT_EQ(Good("GEM")->paidValue, row.gemPaidAfter);
        EXPECT_EQ(Copies() - copies, row.cardsGained);
        // The id tells whether a reveal is due: the pack exchanges have PACK in theirs, while the
        // gem and coin exchanges do not and open no pack popup.
        const bool isPack = std::string(row.exchange).find("PACK") != std::string::npos;
        EXPECT_EQ(Top<PopupPack>() != nullptr, row.bought && isPack);
        if (row.alert)
            EXPECT_EQ(TopAlertText(), row.alert);
        else
            EXPECT_EQ(TopAlert(), nullptr);
        EXPECT_FALSE(Good("COIN")->IsValueChanged()) << "saved";
        // Clears this row's popups and alert, so that an old alert does not fail the next row's
        // check for none.
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
}

TEST_F(ShopTest, APriceOfTwoItemsIsPaidInFullOrNotAtAllAndTheAlertNamesTheShortOne) {
    // Works on a copy, so the two-item price stays out of the loaded table.
    auto exchange =
        std::make_shared<LocalMetaData_EXCHANGE>(*LocalMetaDataManager::GetExchange("BATTER_PACK"));
    exchange->giveList = {AssetCnt("COIN", 10), AssetCnt("GEM", 1000)};
    auto* slot = Build(ShopSlot::kTemplate)->GetComponent<ShopSlot>();
    slot->SetInfo(exchange, ShopSlot::SLOT_TYPE::PACK, false);
    SetGood("COIN", 50);
    SetGood("GEM", 999);
    // The 10 coins could be paid, but the 1000 gems are short by one. Coins still at 50 show that
    // the whole price is checked before any part of it is taken.
    slot->RequestBuy();
    EXPECT_EQ(Saved("COIN"), 50);
    EXPECT_EQ(Saved("GEM"), 999);
    EXPECT_EQ(TopAlertText(), "NOT_ENOUGH_ASSET_CNT_GEM");
    SetGood("GEM", 1000);
    PopupManager::Instance()->RemoveAll();
    slot->RequestBuy();
    EXPECT_EQ(Saved("COIN"), 40);
    EXPECT_EQ(Saved("GEM"), 0);
    engine.Step(1, 0.125);
    EXPECT_NE(Top<PopupPack>(), nullptr);
}

TEST_F(ShopTest, PackPopupRevealsEachResultOnceThenTheGrid) {
    SetCard("CARD_SLIDER", 0);
    // Six results become three reveals: the two single CARD_HIT entries are merged into x2 at the
    // place of the first, and HOMEPLATE and BATTER_PACK get no reveal of their own.
    std::vector<ExchangeResult> results{ExchangeResult("COIN", 300),   ExchangeResult("CARD_SLIDER", 2),
                                        ExchangeResult("CARD_HIT", 1), ExchangeResult("HOMEPLATE", 5),
                                        ExchangeResult("CARD_HIT", 1), ExchangeResult("BATTER_PACK", 1)};
    int closed = 0;
    auto* popup = PopupPack::Create("pack_batter", results, [&] { ++closed; });
    ASSERT_NE(popup, nullptr);
    struct Reveal {
        const char* code;
        const char* count;
        bool isNew;
    };
    const Reveal reveals[] = {
        {"COIN", "+300", false}, {"CARD_SLIDER", "x2", true}, {"CARD_HIT", "x2", false}};
    ASSERT_EQ(popup->Results().size(), 3u);
    std::vector<std::string> revealedCosts;
    // CurrentCardIndex has to pass i before reveal i can be read, so it runs one ahead of the
    // result on show. The wait allows eight steps, one second, which is twice the length of a
    // clip.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->Results()[i].assetCode, reveals[i].code);
        // Wait for reveal i: the pack clip or the previous reveal ends and opens the next.
        for (int k = 0; k < 8 && popup->CurrentCardIndex() <= static_cast<int>(i); ++k) engine.Step(1, 0.125);
        EXPECT_EQ(popup->_lbObtainCount->Text(), reveals[i].count);
        EXPECT_EQ(popup->_goNewCard->ActiveSelf(), reveals[i].isNew) << i << " " << popup->CurrentCardIndex();
        // A card's picture gets its cost in its circle, at the level the player holds; goods have none.
        const bool card = std::string(reveals[i].code).rfind("CARD_", 0) == 0;
        EXPECT_EQ(popup->_lbCost->gameObject()->ActiveSelf(), card) << i;
        if (card) {
            EXPECT_EQ(
                popup->_lbCost->Text(),
                std::to_string(static_cast<int>(LocalMetaDataManager::GetCard(reveals[i].code)->GetCost(1))));
        }
        revealedCosts.push_back(card ? popup->_lbCost->Text() : "");
        popup->OnBackBtnClick();
        EXPECT_EQ(Popups(), 1) << "the back key waits for the end";
    }
    // A tap early in a reveal jumps to its last fifth; a tap late changes nothing.
    auto* anim = popup->_anim.get();
    const std::string& clip = popup->_animNames[1];
    // The clip's position is set by hand to try both sides of 0.8: from 0.5 the tap jumps forward,
    // while from 0.9 it must not pull the clip back.
    anim->SetNormalizedTime(clip, 0.5f);
    popup->OnClickBG();
    EXPECT_FLOAT_EQ(anim->NormalizedTime(clip), 0.8f);
    anim->SetNormalizedTime(clip, 0.9f);
    popup->OnClickBG();
    EXPECT_FLOAT_EQ(anim->NormalizedTime(clip), 0.9f);

    RevealAll(popup);
    ASSERT_TRUE(popup->IsFinished());
    auto tiles = popup->Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tiles[i]->_goNewCard->ActiveSelf(), reveals[i].isNew) << i;
        EXPECT_EQ(tiles[i]->_lbCost->Text(), revealedCosts[i]) << i;
    }
    // A draw of 99 misses the surprise box, which would otherwise leave a popup open after this
    // one. The back key closes the popup now that the reveal has finished.
    RandomPopupManager::SetRandom([] { return 99; });
    popup->OnBackBtnClick();
    engine.Step(1, 0.125);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Popups(), 0);
}

// The close button in the middle of the reveal puts every result in the grid and keeps the popup
// open; only the next close runs the caller's callback. The clip still running when it was
// pressed adds nothing when it ends.
TEST_F(ShopTest, CloseDuringTheRevealShowsEveryResultFirst) {
    std::vector<ExchangeResult> results{ExchangeResult("COIN", 300), ExchangeResult("GEM", 5),
                                        ExchangeResult("CARD_SLIDER", 1), ExchangeResult("CARD_HIT", 2)};
    int closed = 0;
    auto* popup = PopupPack::Create("pack_batter", results, [&] { ++closed; });
    ASSERT_NE(popup, nullptr);
    // Waits until the first reveal is running, so the close below comes in the middle, with three
    // of the four results not revealed yet.
    for (int k = 0; k < 8 && popup->CurrentCardIndex() < 1; ++k) engine.Step(1, 0.125);
    ASSERT_EQ(popup->CurrentCardIndex(), 1);

    popup->OnClickClose();
    EXPECT_TRUE(popup->IsFinished());
    EXPECT_TRUE(popup->_goBottomUI->ActiveSelf());
    EXPECT_FALSE(popup->_goBtnBack->ActiveSelf());
    // Eight steps are one second, enough for the half-second clip that was running to end; a tile
    // or a close caused by its ending would show in the checks below.
    for (int k = 0; k < 8; ++k) engine.Step(1, 0.125);
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(closed, 0);
    std::vector<std::string> shown;
    for (auto* tile : popup->Tiles()) shown.push_back(tile->_lbCount->Text());
    EXPECT_EQ(shown, (std::vector<std::string>{"+300", "+5", "x1", "x2"}));

    RandomPopupManager::SetRandom([] { return 99; });
    popup->OnClickClose();
    engine.Step(1, 0.125);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Popups(), 0);
}

TEST_F(ShopTest, HobbyAndSurpriseChecksCountTheirMisses) {
    // Every draw misses: the hobby box shows on the day's first check, then at the forced tenth.
    RandomPopupManager::SetRandom([] { return 99; });
    std::vector<bool> hobby;
    // The first check shows at a chance of 100. Checks 2 to 10 are nine misses, and the eleventh
    // shows although its draw misses as well, which also puts the fail count back to 0.
    for (int i = 0; i < 11; ++i) hobby.push_back(RandomPopupManager::CheckHobbyBox());
    EXPECT_EQ(hobby,
              (std::vector<bool>{true, false, false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(Saved("HobbyBoxFailCount"), 0);
    std::vector<bool> surprise;
    // The surprise box has no sure first check: four misses force it at the fifth, and the sixth
    // misses again because the count has started over.
    for (int i = 0; i < 6; ++i) surprise.push_back(RandomPopupManager::CheckSurprisePopup());
    EXPECT_EQ(surprise, (std::vector<bool>{false, false, false, false, true, false}));

    // The chance by the day's check count: 100 first, 20 for checks two to five, 10 after.
    struct Row {
        int checksToday;
        int draw;
        bool shown;
    };
    // A box shows when the draw is below the chance. With four checks made the chance is 20, so 19
    // shows and 20 does not; with five made it is 10, so 19 misses and 9 shows.
    const Row rows[] = {{0, 99, true},  {1, 19, true},  {4, 19, true},
                        {4, 20, false}, {5, 19, false}, {5, 9, true}};
    for (const auto& row : rows) {
        SetGood("HobbyBoxAppearanceOverlayCount", row.checksToday);
        // Without this, misses left over from earlier checks could force the box and hide what the
        // draw alone decides.
        SetGood("HobbyBoxFailCount", 0);
        RandomPopupManager::SetRandom([draw = row.draw] { return draw; });
        EXPECT_EQ(RandomPopupManager::CheckHobbyBox(), row.shown) << row.checksToday << " " << row.draw;
    }
    RandomPopupManager::ResetHobbyBoxAppearanceOverlayCount();
    EXPECT_EQ(Saved("HobbyBoxAppearanceOverlayCount"), 0);
}

TEST_F(ShopTest, ClosingAPackOffersTheSurpriseBoxExceptForTheBoxesOwnPacks) {
    for (const char* image : {"pack_batter", "pack_hobby", "pack_surprise"}) {
        SCOPED_TRACE(image);
        // A draw of 0 hits at any chance above zero, so where the box stays away it is the pack's
        // image that keeps it away, not luck.
        RandomPopupManager::SetRandom([] { return 0; });
        auto* popup = PopupPack::Create(image, {ExchangeResult("COIN", 10)}, {});
        RevealAll(popup);
        popup->OnClickClose();
        engine.Step(1, 0.125);
        EXPECT_EQ(Top<PopupSurpriseBox>() != nullptr, std::string(image) == "pack_batter");
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
}

TEST_F(ShopTest, HobbyBoardOpensThreePicksPerSetAndThePackWhenItCloses) {
    SetGood("COIN", 0);
    SetGood("GEM", 0);
    int ended = 0;
    auto* board = PopupHobbyBoxes::Create([&] { ++ended; });
    ASSERT_NE(board, nullptr);
    // Takes the boxes in the board's own order, whatever prize each holds. All nine are opened in
    // the end, so the totals checked below do not depend on which box was tapped first.
    std::vector<HobbyBoxItem*> prizes;
    for (auto& [item, prize] : board->Items()) prizes.push_back(item);
    ASSERT_EQ(prizes.size(), 9u);

    // A set is three picks. The tap after the third finds none left and brings up the offer of
    // another set; the box it failed to open becomes the first pick of the next round.
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(set);
        prizes[static_cast<size_t>(set * 3)]->OnClickCover();
        EXPECT_EQ(board->_HelpLabel->Text(), "Picks left: 2/3");
        for (int k = 1; k < 3; ++k) prizes[static_cast<size_t>(set * 3 + k)]->OnClickCover();
        EXPECT_EQ(board->OpenedItemCount(), set * 3 + 3);
        // A fourth tap without a new set opens nothing.
        if (set < 2) {
            prizes[static_cast<size_t>(set * 3 + 3)]->OnClickCover();
            EXPECT_FALSE(prizes[static_cast<size_t>(set * 3 + 3)]->IsOpened());
            EXPECT_TRUE(board->_AddChoiceGroup->ActiveSelf());
            EXPECT_FALSE(board->_CloseGroup->ActiveSelf());
            board->GetChoiceChance(false);
            // The allowance adds up over the sets, 3 picks, then 6, then 9, so an unchanged total
            // means that no set was granted.
            EXPECT_EQ(board->CanOpenChance(), set * 3 + 3) << "an ad closed early grants nothing";
            board->GetChoiceChance(true);
        }
    }
    // With all nine boxes open there is nothing more to offer, so the close group takes the place
    // of the extra choice.
    EXPECT_TRUE(board->_CloseGroup->ActiveSelf());
    EXPECT_FALSE(board->_AddChoiceGroup->ActiveSelf());
    EXPECT_EQ(Saved("COIN"), 140);
    EXPECT_EQ(Saved("GEM"), 10);
    ASSERT_TRUE(board->HasHobbyPack());
    // Counted after all boxes are open but before the close, because the pack's two cards are
    // granted by closing the board, not by uncovering the pack.
    const int copies = Copies();
    board->OnClickClose();
    engine.Step(1, 0.125);
    auto* pack = Top<PopupPack>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(Copies() - copies, 2);
    EXPECT_EQ(ended, 0) << "the board ends when the pack's popup closes";
    RevealAll(pack);
    RandomPopupManager::SetRandom([] { return 0; });
    pack->OnClickClose();
    engine.Step(1, 0.125);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Top<PopupSurpriseBox>(), nullptr) << "no surprise box after the hobby pack";
}

TEST_F(ShopTest, TheSurpriseBoxGivesItsPackForAWatchedAdOnly) {
    auto ads = std::make_shared<platform::ScriptedAds>();
    ads->Initialize();
    Advertisements::SetService(ads);
    struct Row {
        const char* name;
        bool ready, watched;
        bool pack;
        const char* alert;
    };
    // The last row queues a watched outcome but has no video ready, so an outcome waiting in the
    // service must not be enough to give the pack.
    const Row rows[] = {{"watched to the end", true, true, true, nullptr},
                        {"closed early", true, false, false, nullptr},
                        {"no video", false, true, false, "UIShop_Ad_001"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ads->SetRewardedReady(row.ready);
        ads->QueueRewardedOutcome(row.watched);
        const int copies = Copies(), gems = Saved("GEM");
        auto* box = PopupSurpriseBox::Create([] {});
        ASSERT_NE(box, nullptr);
        box->OnClickGetNow();
        ads->Deliver();
        engine.Step(1, 0.125);
        EXPECT_EQ(Copies() - copies, row.pack ? 3 : 0);
        EXPECT_EQ(Saved("GEM") - gems, row.pack ? 5 : 0);
        EXPECT_EQ(Top<PopupPack>() != nullptr, row.pack);
        // Closing the ad early leaves the box up. A watched ad puts the pack popup in its place,
        // and without a video the alert is what the player sees.
        EXPECT_EQ(Top<PopupSurpriseBox>() != nullptr, !row.pack && !row.alert);
        if (row.alert) {
            EXPECT_EQ(TopAlertText(), row.alert);
        }
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
    // The service is static state shared with later tests, so the scripted one is taken out again.
    Advertisements::SetService(nullptr);
}

}  // namespace
