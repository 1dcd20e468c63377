/*
 * Builds in code the widget trees of the shop's reward and daily-offer screens, and registers
 * builders under the template names their component classes declare. Each builder makes a root or
 * popup frame, attaches the component that drives it, then adds sprites, labels and switches and
 * stores the ones the component works with in its fields. Nothing here sets live data: texts and
 * pictures are placeholders until the component fills them. Clicks and clip ends go back to the
 * component through a Self handle that is tested for null. RegisterShopRewardTemplates hands the
 * builders over; BuildPersonalShopPanel is not registered there and has to be called directly.
 */
#include <string>

#include "core/TextId.h"
#include "engine/Resources.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/DragScrollView.h"
#include "lobby/rewards/DailyCheckSlot.h"
#include "lobby/rewards/FreeRewardSlot.h"
#include "lobby/rewards/HomeplateRewardSlot.h"
#include "lobby/rewards/PopupDailyCheck.h"
#include "lobby/rewards/PopupFreeReward.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/LocalPersonalShop.h"
#include "lobby/shop/LocalPersonalShopSlot.h"
#include "lobby/shop/LocalPersonalShopSlot_Reward.h"
#include "lobby/shop/PopupYourPackInfo.h"
#include "lobby/shop/ShopTemplates.h"
#include "lobby/shop/YourPackCard.h"

using namespace lobbyui;
using engine::GameObject;

namespace {

// The three switch cases differ only in background and tick; the item, day and count are children
// of the root, so they stay visible whichever case is on. The slot has no button of its own:
// claiming goes through the single BtnGet of the popup built below.
GameObject* BuildDailyCheckSlot(GameObject* parent) {
    auto* root = GameObject::Create(DailyCheckSlot::kTemplate, parent);
    auto* day = root->AddComponent<DailyCheckSlot>();
    auto* sw = AddSwitch(root, "State", {"yet", "checkable", "checked"});
    AddSliced(Case(sw, "yet"), "Bg", "panel_dark", 120, 150, 1);
    AddSliced(Case(sw, "checkable"), "Bg", "btn_yellow", 120, 150, 1);
    AddSliced(Case(sw, "checked"), "Bg", "btn_gray", 120, 150, 1);
    AddSprite(Case(sw, "checked"), "Check", "Common", "check_on", 50, 50, 5);
    day->_BtnSwitch = sw;
    day->_ItemSprite = AddSprite(root, "Item", "Common", "AP_1", 60, 60, 3);
    // This takes the same place, size and depth as _ItemSprite because it stands in for it when
    // the picture comes from the Emoticon atlas. It starts hidden so that the two are not drawn
    // over each other; code that shows one should hide the other.
    day->_EmoticonItemSprite =
        AddSprite(root, "Emoticon", "Emoticon", "emoticon_set_1", 60, 60, 3)->gameObject();
    day->_EmoticonItemSprite->SetActive(false);
    day->_ItemName = AddLabel(root, "Day", 110, 26, 18, 3, {0, 56, 0});
    day->_ItemCountLabel = AddLabel(root, "Count", 110, 26, 20, 3, {0, -50, 0});
    return root;
}

GameObject* BuildPopupDailyCheck(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupDailyCheck>(parent, PopupDailyCheck::kTemplate, 640, 760, &frame);
    auto self = Self(popup);
    popup->_Banner =
        AddText(frame, "Banner", TextId("DailyCheck_Title"), 560, 50, 28, 2, {0, 300, 0})->gameObject();
    popup->_DayLabel = AddLabel(frame, "Day", 140, 40, 26, 2, {-200, 240, 0});
    popup->_ElapsedDayLabel = AddLabel(frame, "Elapsed", 140, 40, 26, 2, {200, 240, 0});
    // Four columns of 130 starting at x = -195 fall at -195, -65, 65 and 195, which centres them
    // in the frame. The slots are 120 x 150, so each 130 x 160 cell leaves a gap of 10. Changing
    // the slot size means changing the cell, and the start with it.
    popup->_RewardSlotGrid = AddGrid(frame, "Days", 130, 160, 4, {-195, 130, 0});
    // This object is a child of the grid's own object, next to the day slots, so code that walks
    // or clears the grid's children meets it too.
    popup->_CompleteCountObject = AddObject(popup->_RewardSlotGrid->gameObject(), "Complete");
    // The lambda keeps the handle and not the raw popup pointer, and does nothing when the handle
    // gives null, so a click that arrives after the popup has gone is harmless.
    AddButton(frame, "BtnGet", "btn_green", TextId("DailyCheck_Get"), 260, 80, 3, {0, -300, 0}, [self] {
        if (auto* p = self.get()) p->OnClickGetReward();
    });
    // Activation comes last, once every field above is set, so that the popup does not go live
    // with empty references. The other popup builders keep the same order.
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// Only the "collect" case carries a button, so a tap can start the ad in that state alone; "none"
// and "collected" are plain pictures. The item sprite and name sit on the root at depth 3, above
// whichever background (depth 1) is showing.
GameObject* BuildFreeRewardSlot(GameObject* parent) {
    auto* root = GameObject::Create(FreeRewardSlot::kTemplate, parent);
    auto* slot = root->AddComponent<FreeRewardSlot>();
    auto self = Self(slot);
    auto* sw = AddSwitch(root, "State", {"none", "collect", "collected"});
    AddSliced(Case(sw, "none"), "Bg", "panel_dark", 170, 190, 1);
    auto* ad = AddSliced(Case(sw, "collect"), "Bg", "btn_yellow", 170, 190, 1);
    AddSprite(ad->gameObject(), "Ad", "Common", "icon_ad", 40, 40, 5, {60, 70, 0});
    // The button is made on the case's own background, so it appears and disappears with the case
    // and the component needs no separate flag to block taps in the other states.
    MakeButton(ad, [self] {
        if (auto* s = self.get()) s->ShowRewardAd();
    });
    AddSliced(Case(sw, "collected"), "Bg", "btn_gray", 170, 190, 1);
    AddSprite(Case(sw, "collected"), "Check", "Common", "check_on", 50, 50, 5);
    slot->_BtnSwitch = sw;
    slot->_ItemSprite = AddSprite(root, "Item", "Common", "AP_1", 80, 80, 3, {0, 10, 0});
    slot->_ItemName = AddLabel(root, "Name", 160, 30, 20, 3, {0, -70, 0});
    return root;
}

GameObject* BuildPopupFreeReward(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupFreeReward>(parent, PopupFreeReward::kTemplate, 640, 760, &frame);
    AddText(frame, "Title", TextId("FreeReward_Title"), 560, 50, 30, 2, {0, 320, 0});
    popup->_TimerLabel = AddLabel(frame, "Timer", 240, 40, 26, 2, {0, 260, 0});
    // Columns fall at x = -190, 0 and 190. The slots measure 170 x 190, so a cell of 190 x 210
    // keeps 20 between neighbours both ways.
    popup->_RewardSlotGrid = AddGrid(frame, "Rewards", 190, 210, 3, {-190, 130, 0});
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// The card is drawn in layers: background 1, super effect 2, picture 3, name, cost and count 4,
// and the badge and status texts 5. Two independent switches sit below it, one for the card's
// level state and one for whether the offer is still for sale, so any pair of cases can be shown
// together.
GameObject* BuildLocalPersonalShopSlot(GameObject* parent) {
    auto* root = GameObject::Create(LocalPersonalShopSlot::kTemplate, parent);
    auto* slot = root->AddComponent<LocalPersonalShopSlot>();
    auto self = Self(slot);
    auto* bg = AddSliced(root, "Bg", "panel_dark", 200, 300, 1);
    MakeButton(bg, [self] {
        if (auto* s = self.get()) s->OnClickSlot();
    });
    // The slots lie on the shop page's scroll view: a swipe on one scrolls the page.
    bg->gameObject()->AddComponent<gui::DragScrollView>();
    // The effect is 140 x 190 behind a picture of 120 x 165 with the same centre, so it shows as a
    // rim of 10 at the sides and 12.5 above and below. Resizing one without the other changes or
    // hides that rim.
    slot->_SuperCardBackground =
        AddSprite(root, "Super", "Card", "ef_super_00", 140, 190, 2, {0, 40, 0})->gameObject();
    slot->_CardSprite = AddSprite(root, "Card", "Card", "card_back", 120, 165, 3, {0, 40, 0});
    slot->_NewCardNoti = AddSprite(root, "New", "Card", "card_new", 50, 30, 5, {50, 120, 0})->gameObject();
    slot->_NewCardNoti->SetActive(false);
    // The name and the cost go on the picture's plates.
    slot->_CardName = AddText(root, "Name", "", 106, 26, 16, 4, {0, -17, 0});
    // The picture is centred at y = 40 and is 165 high, so it reaches from -42.5 to 122.5. The
    // name at -17 and the cost at 107 are offsets from the root, not from the picture, and must be
    // moved by hand if the picture moves.
    slot->_CardCostLabel = AddLabel(root, "Cost", 30, 26, 18, 4, {-45, 107, 0});
    slot->_CardCountLabel = AddLabel(root, "Count", 36, 28, 22, 4, {80, -20, 0});
    auto* lv = AddSwitch(root, "Lv", {"maxLv", "noMaxLv"}, {0, -95, 0});
    slot->_LvSwitch = lv;
    // The index into _ExpLabel picks the level state: 1 is the label in the "maxLv" case, 0 the
    // one in "noMaxLv". Code that writes the copies text has to use the index that goes with the
    // case it switches on, or the text lands on a hidden label.
    slot->_ExpLabel[1] = AddLabel(Case(lv, "maxLv"), "Copies", 160, 24, 18, 5);
    slot->_noMax_Bar = AddGauge(Case(lv, "noMaxLv"), "Gauge", 160, 20, 3);
    // A solid bar of the gauge's size, one depth above it and one below the progress text. While
    // shown it covers the gauge completely and leaves the numbers readable.
    slot->_noMax_Bar_Max = AddSprite(Case(lv, "noMaxLv"), "Full", "Common", "gauge_fill_blue", 160, 20, 4);
    slot->_ExpLabel[0] = AddLabel(Case(lv, "noMaxLv"), "Progress", 160, 24, 18, 5);
    // Despite its name, the "gauge" case is the one for an offer still on sale: it holds the coin
    // icon and the price. "purchased" replaces both with a fixed text.
    auto* buy = AddSwitch(root, "Buy", {"purchased", "gauge"}, {0, -130, 0});
    slot->_BuyStatusSwitch = buy;
    AddText(Case(buy, "purchased"), "Done", TextId("UIShop_010"), 180, 30, 20, 5);
    AddSprite(Case(buy, "gauge"), "Coin", "Common", "icon_coin", 28, 28, 5, {-40, 0, 0});
    slot->_CardPriceLabel = AddLabel(Case(buy, "gauge"), "Price", 100, 28, 22, 5, {20, 0, 0});
    return root;
}

// Has the same 200 x 300 background as the card slot, so both kinds fit the same 220 x 320 grid
// cell. The background answers with OnClickSlot in every state, while OnClickReward is reached
// only through the button in the "finish" case.
GameObject* BuildLocalPersonalShopSlotReward(GameObject* parent) {
    auto* root = GameObject::Create(LocalPersonalShopSlot_Reward::kTemplate, parent);
    auto* slot = root->AddComponent<LocalPersonalShopSlot_Reward>();
    auto self = Self(slot);
    auto* bg = AddSliced(root, "Bg", "panel_dark", 200, 300, 1);
    MakeButton(bg, [self] {
        if (auto* s = self.get()) s->OnClickSlot();
    });
    // The slots lie on the shop page's scroll view: a swipe on one scrolls the page.
    bg->gameObject()->AddComponent<gui::DragScrollView>();
    slot->_PackShadow =
        AddSprite(root, "Shadow", "Common", "shadow_round", 130, 26, 2, {0, -20, 0})->gameObject();
    slot->_ItemSprite = AddSprite(root, "Item", "Shop", "ap", 120, 140, 3, {0, 50, 0});
    slot->_NameLabel = AddText(root, "Name", "", 190, 28, 18, 4, {0, -60, 0});
    // "open" shows the free text, "finish" the ad button and "done" the closing text. The
    // component selects by these strings, so renaming a case here means renaming it there.
    auto* sw = AddSwitch(root, "State", {"open", "finish", "done"}, {0, -115, 0});
    slot->_ItemRewarded = sw;
    AddText(Case(sw, "open"), "Free", TextId("UIShop_Personal_Free"), 180, 30, 20, 5);
    auto* ad = AddButton(Case(sw, "finish"), "BtnAd", "btn_green", TextId("UIShop_Personal_Ad"), 190, 50, 5,
                         {}, [self] {
                             if (auto* s = self.get()) s->OnClickReward();
                         });
    (void)ad;
    AddText(Case(sw, "done"), "Done", TextId("UIShop_010"), 180, 30, 20, 5);
    return root;
}

// The card has its own panel at depth 3, so its sprite is ordered with that panel and not among
// the widgets of whatever parent it is created under.
GameObject* BuildYourPackCard(GameObject* parent) {
    auto* root = GameObject::Create(YourPackCard::kTemplate, parent);
    root->AddComponent<gui::Panel>()->SetDepth(3);
    auto* card = root->AddComponent<YourPackCard>();
    card->_sprite = AddSprite(root, "Card", "Card", "card_back", 150, 206, 1);
    auto* anim = root->AddComponent<gui::ClipPlayer>();
    auto self = Self(card);
    gui::AnimationClip clip("card_fly");
    clip.SetLength(0.3f);
    // The event sits at 0.3, exactly the clip's length, so OnFinish runs when the flight ends. If
    // the length changes, the event time must follow: a later one would lie beyond the end of the
    // clip. It is added before the clip is moved into the player, since the moved-from clip is not
    // to be used again.
    clip.AddEvent(0.3f, [self] {
        if (auto* c = self.get()) c->OnFinish();
    });
    anim->AddClip(std::move(clip));
    // This must be the name given to the clip above; the player knows the clip by that string
    // alone.
    anim->defaultClip = "card_fly";
    card->_anim = anim;
    return root;
}

// Three areas take taps: the nearly invisible sheet over the whole frame calls OnClickPopup, the
// green button calls OnClickBuy, and the card itself has no handler. The price button exists only
// in the "buy" case, so a purchased offer cannot be bought again by tapping it.
GameObject* BuildPopupYourPackInfo(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupYourPackInfo>(parent, PopupYourPackInfo::kTemplate, 600, 860, &frame);
    auto self = Self(popup);
    auto* tap = AddSliced(frame, "Tap", "white", 600, 860, 0);
    // An alpha of 0.01 makes the sheet practically invisible while it still serves as the tap
    // surface. At depth 0 it lies under the buy button, which is at depth 3.
    tap->SetAlpha(0.01f);
    MakeButton(tap, [self] {
        if (auto* p = self.get()) p->OnClickPopup();
    });
    auto* slot = AddObject(frame, "CardSlot", {0, 160, 0});
    // The card gets its own panel at depth 20, so the depths 0 to 3 below count only inside the
    // card: effects at 0, picture at 1, name and cost at 2, the instant mark at 3. As one object,
    // _goCardSlot can also be moved or hidden as a whole.
    slot->AddComponent<gui::Panel>()->SetDepth(20);
    popup->_goCardSlot = slot;
    // The name and the cost go on the picture's plates.
    popup->_lpName = AddText(slot, "Name", "", 196, 44, 26, 2, {0, -105, 0});
    popup->_lbCardCost = AddLabel(slot, "Cost", 50, 44, 30, 2, {-82, 123, 0});
    popup->_goNormalEff = AddSprite(slot, "NormalEff", "Card", "ef_card_fill_00", 240, 320, 0)->gameObject();
    popup->_goSuperEff = AddSprite(slot, "SuperEff", "Card", "ef_super_00", 240, 320, 0)->gameObject();
    popup->_goInstantEff =
        AddSprite(slot, "InstantEff", "Card", "card_instant_mark", 40, 40, 3, {80, 120, 0})->gameObject();
    popup->_sprCardImage = AddSprite(slot, "Card", "Card", "card_back", 220, 302, 1);
    popup->_lbCnt = AddLabel(frame, "Copies", 120, 40, 30, 2, {180, 60, 0});
    auto* lv = AddSwitch(frame, "Lv", {"maxLv", "noMaxLv"}, {0, -60, 0});
    popup->_switchIsMaxLv = lv;
    popup->_lbMaxLvCardCount = AddLabel(Case(lv, "maxLv"), "Copies", 300, 30, 22, 3);
    popup->_sprExpGauge = AddGauge(Case(lv, "noMaxLv"), "Gauge", 300, 26, 2);
    popup->_sprUpgradable = AddUpgradableMark(Case(lv, "noMaxLv"), 300, 26, 3);
    popup->_lbCardCount = AddLabel(Case(lv, "noMaxLv"), "Progress", 300, 30, 22, 4);
    auto* price = AddSwitch(frame, "Price", {"buy", "purchased"}, {0, -300, 0});
    popup->_switchPrice = price;
    auto* buy = AddSliced(Case(price, "buy"), "BtnBuy", "btn_green", 260, 90, 3);
    MakeButton(buy, [self] {
        if (auto* p = self.get()) p->OnClickBuy();
    });
    AddSprite(buy->gameObject(), "Coin", "Common", "icon_coin", 32, 32, 4, {-50, 0, 0});
    popup->_lbPriceAp = AddLabel(buy->gameObject(), "Price", 120, 36, 26, 4, {20, 0, 0});
    AddText(Case(price, "purchased"), "Done", TextId("UIShop_010"), 260, 40, 26, 3);
    auto* anims = AddObject(frame, "Anims");
    // Each pass makes a child object with its own player and a single 0.3 second clip, then stores
    // the player through the pointer in the pair. Separate players let the blink and the gauge run
    // at the same time. Unlike the flying card's clip, these have no end event, so nothing is
    // called back when they finish.
    for (auto [ref, name] :
         {std::pair{&popup->_cardBlinkAnim, "card_buy_02"}, std::pair{&popup->_gaugeAnim, "card_buy_01"}}) {
        auto* player = AddObject(anims, name)->AddComponent<gui::ClipPlayer>();
        gui::AnimationClip clip(name);
        clip.SetLength(0.3f);
        player->AddClip(std::move(clip));
        player->defaultClip = name;
        *ref = player;
    }
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

}  // namespace

// Called directly by the shop page builder, which places the result in its first section. The
// panel creates no slots itself; it only supplies the grid that will hold them, the timer label
// and the redraw button.
engine::GameObject* BuildPersonalShopPanel(engine::GameObject* parent) {
    auto* root = GameObject::Create("LocalPersonalShop", parent);
    auto* panel = root->AddComponent<LocalPersonalShop>();
    auto self = Self(panel);
    AddSprite(root, "TimerIcon", "Common", "icon_timer", 32, 32, 3, {160, 10, 0});
    panel->_TimerLabel = AddLabel(root, "Timer", 140, 32, 22, 3, {250, 10, 0});
    // Three columns at x = -220, 0 and 220. With slots 300 high centred at y = -170, the first
    // line's top edge is at -20, just under the redraw button, whose lower edge is at 10 - 25 =
    // -15.
    panel->_ShopSlotGrid = AddGrid(root, "Slots", 220, 320, 3, {-220, -170, 0});
    panel->_RewardButtonSwitch = AddButton(root, "BtnRedraw", "btn_purple", TextId("UIShop_Personal_Reset"),
                                           200, 50, 3, {-200, 10, 0}, [self] {
                                               if (auto* p = self.get()) p->OnClickResetCardSlots();
                                           });
    return root;
}

// The two cases repeat the same layout so that nothing jumps when the state changes: the icon
// covers x from -130 to -80 and the gauge from -65 to 95 in both. Each has its own gauge and
// number fields, so the component must fill the pair belonging to the case it shows.
engine::GameObject* BuildHomeplateRewardSlot(engine::GameObject* parent) {
    auto* root = GameObject::Create(HomeplateRewardSlot::kTemplate, parent);
    auto* slot = root->AddComponent<HomeplateRewardSlot>();
    auto self = Self(slot);
    auto* sw = AddSwitch(root, "State", {"progress", "open"});
    slot->_switchStatus = sw;
    AddSprite(Case(sw, "progress"), "Icon", "Common", "icon_homeplate", 50, 50, 3, {-105, 0, 0});
    slot->_sprGuageProgress = AddGauge(Case(sw, "progress"), "Gauge", 160, 24, 2, {15, 0, 0});
    slot->_lbNumProgress = AddLabel(Case(sw, "progress"), "Num", 160, 24, 18, 4, {15, 0, 0});
    auto* open = AddSliced(Case(sw, "open"), "Bg", "btn_yellow", 270, 60, 1);
    // Only the "open" case has a button. Its icon, gauge and number are children of the button's
    // sprite, so they move and hide together with it.
    MakeButton(open, [self] {
        if (auto* s = self.get()) s->OnClickRecvReward();
    });
    AddSprite(open->gameObject(), "Icon", "Common", "icon_homeplate", 50, 50, 3, {-105, 0, 0});
    slot->_sprGuageOpen = AddGauge(open->gameObject(), "Gauge", 160, 24, 2, {15, 0, 0});
    slot->_lbNumOpen = AddLabel(open->gameObject(), "Num", 160, 24, 18, 4, {15, 0, 0});
    return root;
}

// Each key is the kTemplate constant that the builder also uses to name its root or popup. This
// must run before one of these templates is instantiated by name; RegisterCardShopTemplates calls
// it.
void RegisterShopRewardTemplates() {
    engine::Templates::Register(DailyCheckSlot::kTemplate, BuildDailyCheckSlot);
    engine::Templates::Register(PopupDailyCheck::kTemplate, BuildPopupDailyCheck);
    engine::Templates::Register(FreeRewardSlot::kTemplate, BuildFreeRewardSlot);
    engine::Templates::Register(PopupFreeReward::kTemplate, BuildPopupFreeReward);
    engine::Templates::Register(HomeplateRewardSlot::kTemplate, BuildHomeplateRewardSlot);
    engine::Templates::Register(LocalPersonalShopSlot::kTemplate, BuildLocalPersonalShopSlot);
    engine::Templates::Register(LocalPersonalShopSlot_Reward::kTemplate, BuildLocalPersonalShopSlotReward);
    engine::Templates::Register(YourPackCard::kTemplate, BuildYourPackCard);
    engine::Templates::Register(PopupYourPackInfo::kTemplate, BuildPopupYourPackInfo);
}
