/*
 * Builds the personal shop panel from saved keys: a build reads the ticket, text and count
 * entries, draws an offer where they say none is held, and writes the draw back so that later
 * builds repeat it. Init starts the regular redraw and SetSlots rebuilds the whole grid; a claim
 * or purchase comes back through a slot's callback, which calls SetSlots again. Both resets
 * restore the tickets and blank the reward id, leaving the drawing to the next build. The random
 * source and the badge hook are process-wide, shared by every panel.
 */
#include "lobby/shop/LocalPersonalShop.h"

#include "core/Advertisements.h"
#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/LocalTimeManager.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/LocalPersonalShopSlot.h"
#include "lobby/shop/LocalPersonalShopSlot_Reward.h"
#include "lobby/shop/ShopClock.h"

using namespace lobbyui;

namespace {

// A function-local static is built on first use, so a hook can be installed from other start-up
// code without depending on initialisation order.
std::function<int(int, int)>& RangeSeam() {
    static std::function<int(int, int)> range;
    return range;
}
std::function<void(bool)>& BadgeSeam() {
    static std::function<void(bool)> badge;
    return badge;
}

// Callers must test the result: it is null while no inventory exists.
LocalData_TICKET* Ticket(const std::string& key) {
    auto* inventory = LocalInventory::Instance();
    return inventory ? inventory->GetDataAs<LocalData_TICKET>(key) : nullptr;
}
// A missing ticket counts as unused, so without an inventory the offer reads as not yet drawn.
bool Used(const std::string& key) {
    auto* t = Ticket(key);
    return t && !t->UseableTicket();
}
void ResetTicket(const std::string& key) {
    if (auto* t = Ticket(key)) t->ResetTicket();
}
void SetText(const std::string& key, const std::string& value) {
    auto* inventory = LocalInventory::Instance();
    if (auto* text = inventory ? inventory->GetDataAs<LocalData_TEXT>(key) : nullptr) text->EditValue(value);
}
std::string Text(const std::string& key) {
    auto* inventory = LocalInventory::Instance();
    auto* text = inventory ? inventory->GetDataAs<LocalData_TEXT>(key) : nullptr;
    return text ? text->value : std::string();
}

// A card of that type not among `taken`; the first draw when the type holds no other card.
std::string DrawOther(const char* type, const std::vector<std::string>& taken) {
    auto cards = LocalMetaDataManager::GetCardInfos(type);
    // Collecting the free codes first makes one draw enough: with cards A, B and C and B taken,
    // Range(0, 2) picks between A and C.
    std::vector<std::string> free;
    for (const auto& [code, row] : cards)
        if (std::find(taken.begin(), taken.end(), code) == taken.end()) free.push_back(code);
    if (free.empty()) {
        auto any = LocalMetaDataManager::GetRandomCard(type);
        return any ? any->AssetCode : std::string();
    }
    return free[static_cast<size_t>(LocalPersonalShop::Range(0, static_cast<int>(free.size())))];
}

}  // namespace

void LocalPersonalShop::SetRandom(std::function<int(int, int)> range) {
    RangeSeam() = std::move(range);
}
// The hook is looked up at each call, so a replacement takes effect on the next draw. The upper
// end is excluded: Range(1, 4) gives 1, 2 or 3.
int LocalPersonalShop::Range(int lo, int hi) {
    return RangeSeam() ? RangeSeam()(lo, hi) : engine::Random::Range(lo, hi);
}
void LocalPersonalShop::SetShopBadge(std::function<void(bool)> badge) {
    BadgeSeam() = std::move(badge);
}
// Does nothing until a hook is set, so the slots and the daily reset may call it whether or not a
// lobby has installed one.
void LocalPersonalShop::ShowShopBadge(bool shown) {
    if (BadgeSeam()) BadgeSeam()(shown);
}

void LocalPersonalShop::Init() {
    engine::Log::Info("PersonalShopTimerReset");
    // The only listener: a panel built again replaces the one before.
    if (auto* time = LocalTimeManager::Instance()) {
        // The listener tests a Ref at each tick instead of holding a bare this, so a tick after
        // the panel is gone does nothing.
        engine::Ref<LocalPersonalShop> self(this);
        _statusListener = time->_PersonalStatusUpdate.Set([self] {
            if (auto* p = self.get()) p->TimeStatusUpdate();
        });
    }
    SetText(_TimerLabel, shopclock::HoursMinutes(shopclock::PersonalShopLessTime()));
    SetRewardButton();
    SetSlots();
}

void LocalPersonalShop::OnDestroy() {
    // 0 also covers a panel destroyed before Init, or one whose Init found no time manager:
    // nothing was added, so nothing is removed.
    if (_statusListener == 0) return;
    if (auto* time = LocalTimeManager::Instance()) time->_PersonalStatusUpdate.Remove(_statusListener);
    _statusListener = 0;
}

// While the offer's ticket is used, a tick rewrites only the countdown; this keeps the slot
// objects from being destroyed and made again each second.
void LocalPersonalShop::TimeStatusUpdate() {
    lobbyui::SetText(_TimerLabel, shopclock::HoursMinutes(shopclock::PersonalShopLessTime()));
    // A reset while the panel is open shows at the next tick; the build uses the ticket again.
    if (!Used("PersonalSlotItemsReseted")) {
        SetRewardButton();
        SetSlots();
    }
}

void LocalPersonalShop::SetRewardButton() {
    // The button follows the ticket that ResetPersonalShopSlots uses and ResetPersonalShopDaily
    // restores, not the state of the free reward.
    if (auto* b = _RewardButtonSwitch.get()) b->SetIsEnabled(!Used("PersonalShopReseted"));
}

// The grid is emptied and filled anew, so a slot pointer kept from before the call is stale
// afterwards, including the slot whose callback asked for the rebuild. Reposition comes last
// because it has to lay out the new children.
void LocalPersonalShop::SetSlots() {
    auto* grid = _ShopSlotGrid.get();
    if (!grid) return;
    ClearChildren(grid->gameObject());
    SetSlot_RewardSlot();
    SetSlot_CardSlots();
    grid->Reposition();
}

void LocalPersonalShop::SetSlot_RewardSlot() {
    std::string id = Text(LocalPersonalShopSlot_Reward::kItemKey);
    // An empty id is the mark both resets leave. The drawn id is stored at once, so later builds
    // show the same reward instead of rolling again.
    if (id.empty()) {
        id = GetRandomRewardSlotItemId();
        SetText(LocalPersonalShopSlot_Reward::kItemKey, id);
    }
    auto* go = engine::Resources::Instantiate(_ShopSlot_Reward, _ShopSlotGrid->gameObject());
    auto* slot = go ? go->GetComponent<LocalPersonalShopSlot_Reward>() : nullptr;
    if (!slot) return;
    engine::Ref<LocalPersonalShop> self(this);
    slot->Init(id, [self] {
        if (auto* p = self.get()) p->GetRewardSlotItem();
    });
    _NowRewardSlot = slot;
}

void LocalPersonalShop::SetSlot_CardSlots() {
    // This call has to come before the copy counts are read: it may draw a new offer and write the
    // very PersonalShopCardCount_ keys the loop below uses.
    const auto codes = GetCardSlotItemId();
    auto* inventory = LocalInventory::Instance();
    engine::Ref<LocalPersonalShop> self(this);
    // Five lots are drawn and saved, but only lots 0 and 1 get a slot here.
    for (int i = 0; i < GENERATE_CARD_SLOT_MAX_COUNT && inventory; ++i) {
        const bool bought = Used("PersonalShopBuyed_" + std::to_string(i));
        const int copies = inventory->GetDataInt("PersonalShopCardCount_" + std::to_string(i));
        auto* go = engine::Resources::Instantiate(_ShopSlot, _ShopSlotGrid->gameObject());
        auto* slot = go ? go->GetComponent<LocalPersonalShopSlot>() : nullptr;
        if (!slot) continue;
        slot->Init(codes[static_cast<size_t>(i)], copies, bought, i, [self] {
            if (auto* p = self.get()) p->BuyCard();
        });
    }
}

std::string LocalPersonalShop::GetRandomRewardSlotItemId() {
    // A weighted pick by running sum. With chances 20, 50 and 30 the sums are 20, 70 and 100: a
    // roll of 19 takes the first row, 20 the second and 70 the third.
    const int roll = Range(0, 100);
    int sum = 0;
    for (const auto& [id, row] : LocalMetaDataManager::GetPersonalShop()) {
        if (!row) continue;
        sum += row->Chance;
        if (sum > roll) return id;
    }
    // Reached when the chances add up to less than 100 and the roll lands in the rest: with a
    // total of 90, rolls 90 to 99 give coins.
    return GameConstant::coinAssetCode;
}

std::array<std::string, LocalPersonalShop::kLots> LocalPersonalShop::GetCardSlotItemId() {
    std::array<std::string, kLots> codes;
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return codes;
    // A used ticket means the saved offer still holds; returning it is what keeps the cards the
    // same from one build to the next.
    if (Used("PersonalSlotItemsReseted")) {
        for (int i = 0; i < kLots; ++i)
            codes[static_cast<size_t>(i)] = Text("PersonalShopCardId_" + std::to_string(i));
        return codes;
    }
    auto* deck = inventory->GetDataAs<LocalData_DeckInfo>(
        LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset));
    // The roll stands first in the condition, so one draw is consumed whether or not a deck
    // exists. Values 0 to 29 choose a card from the selected deck; a higher roll, or an empty or
    // absent deck, falls back to EVERYONE.
    if (Range(0, 100) < kOwnDeckShare && deck && !deck->_DeckList.empty()) {
        codes[0] = deck->_DeckList[static_cast<size_t>(Range(0, static_cast<int>(deck->_DeckList.size())))]
                       .assetCode;
    } else if (auto card = LocalMetaDataManager::GetRandomCard("EVERYONE")) {
        codes[0] = card->AssetCode;
    }
    static const char* kTypes[] = {"BATTER", "PITCHER", "REGULAR", "INSTANT"};
    // Each code joins this list before the next draw, so a card listed under two types is not
    // repeated while the later type still has another.
    std::vector<std::string> taken{codes[0]};
    for (int i = 1; i < kLots; ++i) {
        codes[static_cast<size_t>(i)] = DrawOther(kTypes[i - 1], taken);
        taken.push_back(codes[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < kLots; ++i) {
        inventory->EditLocalData("PersonalShopCardId_" + std::to_string(i),
                                 LocalDataValue(codes[static_cast<size_t>(i)]), LOCALDATA_TYPE::TEXT);
        // One to three copies, which the slot prices at 200 each, so a lot costs 200, 400 or 600
        // coins.
        inventory->EditLocalData("PersonalShopCardCount_" + std::to_string(i), LocalDataValue(Range(1, 4)),
                                 LOCALDATA_TYPE::GOOD);
    }
    // Using the ticket comes after the ids and counts are written, since from then on builds read
    // those keys instead of drawing.
    if (auto* t = Ticket("PersonalSlotItemsReseted")) t->UseTicket();
    return codes;
}

// The rebuild reads the PersonalShopBuyed_ tickets again, so the purchase must have used its
// ticket before this is called for the lot to show as bought.
void LocalPersonalShop::BuyCard() {
    SetSlots();
}

// The order matters: the rebuilt reward slot may set the badge from its own status, and the call
// after it has the last word. After the second claim the slot leaves the badge alone, so this call
// is what turns it off.
void LocalPersonalShop::GetRewardSlotItem() {
    SetSlots();
    ShowShopBadge(false);
}

void LocalPersonalShop::OnClickResetCardSlots() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    // The panel may be gone when the ad ends. Both branches of the callback clear the playing
    // flag, so it does not stay raised with no panel to lower it.
    engine::Ref<LocalPersonalShop> self(this);
    Advertisements::ShowAd(
        [self](bool completed) {
            if (auto* p = self.get())
                p->ResetPersonalShopSlots(completed);
            else if (auto* data = GlobalData::Instance())
                data->IsNowPlayingAd = false;
        },
        "", true);
}

void LocalPersonalShop::ResetPersonalShopSlots(bool completed) {
    // Cleared before the completion test, so an ad that was closed early lowers the flag too.
    if (auto* data = GlobalData::Instance()) data->IsNowPlayingAd = false;
    if (!completed) return;
    // Once a day: the button is off once used, and a late completion cannot redraw twice.
    if (Used("PersonalShopReseted")) return;
    FirebaseMng::FirebaseLog("ad_your_shop_reset", "ad_your_shop_reset", "ad_your_shop_reset");
    ResetTicket("PersonalShopBuyed_0");
    ResetTicket("PersonalShopBuyed_1");
    // Two tickets move in opposite directions here: this one is used to block another redraw
    // today, while the next is restored so that SetSlots below draws new cards.
    if (auto* t = Ticket("PersonalShopReseted")) t->UseTicket();
    ResetTicket("PersonalSlotItemsReseted");
    ResetTicket(LocalPersonalShopSlot_Reward::kStatusKey);
    SetText(LocalPersonalShopSlot_Reward::kItemKey, "");
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
    SetRewardButton();
    SetSlots();
}

// Works on saved keys alone and so needs no panel; an open one notices the restored offer ticket
// at its next tick. Unlike the redraw after an ad, it also restores PersonalShopReseted, which
// gives the ad button back.
void LocalPersonalShop::ResetPersonalShopDaily() {
    for (const char* key : {"PersonalShopBuyed_0", "PersonalShopBuyed_1", "PersonalSlotItemsReseted",
                            "PersonalShopReseted", LocalPersonalShopSlot_Reward::kStatusKey})
        ResetTicket(key);
    SetText(LocalPersonalShopSlot_Reward::kItemKey, "");
    ShowShopBadge(true);
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
}
