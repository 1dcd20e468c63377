/*
 * Builds in code the shop page, its offer slots, and the pack, surprise box and hobby box popups,
 * and registers them all as templates. BuildUIShop lays out a scrolling column of sections with
 * empty grids; the slots that go into them are templates of their own. Builders share AddClip for
 * timed clips and AddPrice for the coin or gem price, and store the widgets in the component's
 * public fields. RegisterCardShopTemplates must run before BuildShopPage, which asks for the page
 * by its registered name.
 */
#include "lobby/shop/ShopTemplates.h"

#include <string>

#include "core/TextId.h"
#include "engine/Resources.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/ScrollView.h"
#include "lobby/cards/CardTemplates.h"
#include "lobby/rewards/HobbyBoxItem.h"
#include "lobby/rewards/PopupHobbyBoxes.h"
#include "lobby/rewards/PopupSurpriseBox.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/LocalPersonalShop.h"
#include "lobby/shop/PackItem.h"
#include "lobby/shop/PopupPack.h"
#include "lobby/shop/PopupPackInfo.h"
#include "lobby/shop/PopupShopBuyApCash.h"
#include "lobby/shop/ShopSlot.h"
#include "lobby/shop/UIShop.h"
#include "ui/TibTable.h"
#include "ui/TibTableRow.h"

using namespace lobbyui;
using engine::GameObject;

namespace {

// Text on the light card of a slot.
constexpr engine::Color kInk{0.24f, 0.17f, 0.1f};

// A clip of `seconds` whose end runs `atEnd` (none: it only plays).
void AddClip(gui::ClipPlayer* player, const std::string& name, float seconds,
             std::function<void()> atEnd = {}) {
    gui::AnimationClip clip(name);
    clip.SetLength(seconds);
    // An empty function tests false, so no event is added and the clip ends silently. The event
    // time equals the clip's length, which makes it fire at the end.
    if (atEnd) clip.AddEvent(seconds, std::move(atEnd));
    player->AddClip(std::move(clip));
}

// The price of a slot or popup: one case per currency code, each with its icon and label.
TibSwitch* AddPrice(GameObject* parent, const std::string& name, engine::Vector3 at, int depth,
                    gui::Label** coin, gui::Label** gem, engine::Color color = engine::Color::White()) {
    // Case names are the currency codes themselves, because callers select the case with a price's
    // asset code. Both prices share one position, and the labels are returned through pointers so
    // that each caller can store them in its own fields. A new currency needs a case and a label
    // here, and somewhere to store it.
    auto* sw = AddSwitch(parent, name, {"COIN", "GEM"}, at);
    AddSprite(Case(sw, "COIN"), "Icon", "Common", "icon_coin", 32, 32, depth, {-40, 0, 0});
    *coin = AddLabel(Case(sw, "COIN"), "Price", 90, 32, 24, depth, {20, 0, 0}, color);
    AddSprite(Case(sw, "GEM"), "Icon", "Common", "icon_cash", 32, 32, depth, {-40, 0, 0});
    *gem = AddLabel(Case(sw, "GEM"), "Price", 90, 32, 24, depth, {20, 0, 0}, color);
    return sw;
}

// The root's centre is the centre of the 200 x 260 background, which leaves 20 between slots in
// the page's 220 x 280 cells. Output and price labels exist in pairs on the same spot;
// ShopSlot::SetInfo decides which of each pair is seen.
GameObject* BuildShopSlot(GameObject* parent) {
    auto* root = GameObject::Create(ShopSlot::kTemplate, parent);
    auto* slot = root->AddComponent<ShopSlot>();
    auto self = Self(slot);
    auto* bg = AddSliced(root, "Bg", "panel_bg", 200, 260, 1);
    MakeButton(bg, [self] {
        if (auto* s = self.get()) s->OnShopSlotClick();
    });
    // A swipe that starts on an offer scrolls the page (a tap still buys).
    bg->gameObject()->AddComponent<gui::DragScrollView>();
    // From the top: the picture, what the exchange gives, its name, its price.
    slot->_PackShadow =
        AddSprite(root, "Shadow", "Common", "shadow_round", 150, 30, 2, {0, -25, 0})->gameObject();
    slot->_sprImage = AddSprite(root, "Image", "Shop", "ap", 130, 150, 3, {0, 48, 0});
    slot->_goEffect = AddSprite(root, "Effect", "Common", "glow", 210, 270, 0)->gameObject();
    // Both outputs stand at the same point, so they must not be visible together. SetInfo shows
    // one for coins or gems and hides both for packs.
    slot->_lbOutputAp = AddLabel(root, "OutputAp", 160, 28, 24, 4, {0, -44, 0}, kInk);
    slot->_lbOutputCash = AddLabel(root, "OutputCash", 160, 28, 24, 4, {0, -44, 0}, kInk);
    slot->_lpName = AddText(root, "Name", "", 190, 28, 20, 4, {0, -74, 0});
    // The name is held as a text parser, not as a label, so its colour is set through the label on
    // the same object, if there is one.
    if (auto* name = slot->_lpName->GetComponent<gui::Label>()) name->SetColor(kInk);
    gui::Label *coin = nullptr, *gem = nullptr;
    slot->_switchExchange = AddPrice(root, "Price", {0, -106, 0}, 4, &coin, &gem, kInk);
    // In the field names "Ap" means coins and "Cash" means gems; the same crossing recurs in the
    // popups below. Swapping these two lines would put the amount on the label of the wrong
    // currency.
    slot->_lbPriceAp = coin;
    slot->_lbPriceCash = gem;
    return root;
}

GameObject* BuildUIShop(GameObject* parent) {
    auto* root = GameObject::Create("UIShop", parent);
    // The page stays inactive while its children and fields are put together and is switched on
    // only at the end, so it never goes live half built.
    root->SetActive(false);
    auto* page = root->AddComponent<UIShop>();
    root->AddComponent<gui::Panel>()->SetDepth(10);
    page->_goTopUI = AddObject(root, "TopUI", {0, 560, 0});
    // The window between the status bar and the tab bar.
    constexpr float kWindowTop = 500, kWindowHeight = 1010;
    auto* view = AddObject(root, "ScrollView", {0, kWindowTop, 0});
    auto* viewPanel = view->AddComponent<gui::Panel>();
    viewPanel->SetDepth(11);
    viewPanel->SetClipping(gui::Clipping::SoftClip);
    // The region is relative to the view, which sits at the window's top: its centre is at -505
    // and its height is 1010, so in page coordinates it runs from 500 down to -510. Moving the
    // window means changing only the two constants, since the backdrop uses them too.
    viewPanel->SetBaseClipRegion({0, -kWindowHeight / 2, 720, kWindowHeight});
    auto* scroll = view->AddComponent<gui::ScrollView>();
    scroll->movement = gui::ScrollView::Movement::Vertical;
    scroll->contentPivot = gui::Pivot::Top;
    page->_scrollView = scroll;
    // Behind the offers and still with the window: a swipe between them scrolls the page too.
    auto* backdrop = AddSliced(root, "Backdrop", "white", 720, static_cast<int>(kWindowHeight), 0,
                               {0, kWindowTop - kWindowHeight / 2, 0});
    backdrop->SetAlpha(0.01f);
    uiparts::MakeCollider(backdrop);
    // The backdrop is a child of the page and not of the scroll view, so it does not move with the
    // content. For that reason the view it should drag is assigned by hand here, while the slots
    // inside the view leave it unset.
    backdrop->gameObject()->AddComponent<gui::DragScrollView>()->scrollView = scroll;
    auto* content = AddObject(view, "Content");
    page->_tibTable = content->AddComponent<TibTable>();

    // Each section hangs this far below the one before.
    constexpr int kGap = 30;
    // Makes one table row with a title bar and returns both, so the caller can hang content on the
    // row and keep the tab for hiding. The bar is 56 high and centred at -28, so it fills 0 to -56
    // below the row's origin; section content has to start below that.
    auto section = [&](const char* name, const char* titleId) {
        auto* row = AddObject(content, name);
        row->AddComponent<TibTableRow>(kGap);
        auto* tab = AddObject(row, "Tab");
        AddSliced(tab, "Bg", "popup_title", 700, 56, 1, {0, -28, 0});
        AddText(tab, "Title", TextId(titleId), 600, 44, 26, 2, {0, -28, 0});
        return std::pair{row, tab};
    };
    auto [personal, personalTab] = section("PersonalShop", "UIShop_Tab_Personal");
    page->_goPersonalShopTab = personalTab;
    if (auto* panel = BuildPersonalShopPanel(personal)) {
        // At -90 the panel's slot grid ends up at -260 in the section. The first line of 300-high
        // slots then starts at -110, clear of the title bar above and of the panel's redraw
        // button, which ends at -105.
        panel->transform().SetLocalPosition({0, -90, 0});
        page->_LocalPersonalShop = panel->GetComponent<LocalPersonalShop>();
    }
    // Shared by the three offer grids. Slots 260 high centred at -200 start at -70, which is 14
    // below the title bar, and three columns of 220 starting at -220 are centred on the page.
    constexpr engine::Vector3 kGridAt{-220, -200, 0};
    auto [packs, packTab] = section("Packs", "UIShop_Tab_Pack");
    (void)packTab;
    page->_gridPackSlot = AddGrid(packs, "Grid", 220, 280, 3, kGridAt);
    auto [cash, cashTab] = section("Gems", "UIShop_004");
    page->_goCASHShopTab = cashTab;
    page->_gridCashSlot = AddGrid(cash, "Grid", 220, 280, 3, kGridAt);
    auto [ap, apTab] = section("Coins", "UIShop_005");
    page->_goAPShopTab = apTab;
    page->_gridApSlot = AddGrid(ap, "Grid", 220, 280, 3, kGridAt);
    // The rule text is the last row and has no title bar, so it is built without the section
    // helper. It still needs a TibTableRow with the same gap to be placed like the others.
    auto* rule = AddObject(content, "Rule");
    rule->AddComponent<TibTableRow>(kGap);
    AddText(rule, "Text", TextId("UIShop_Rule_001"), 680, 100, 18, 2, {0, -50, 0});
    page->_goRule = rule;
    root->SetActive(true);
    return root;
}

// The picture, name and description begin as placeholders for the popup to fill. The coin and card
// icons are fixed, with one number label beside each.
GameObject* BuildPopupPackInfo(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupPackInfo>(parent, PopupPackInfo::kTemplate, 600, 820, &frame);
    auto self = Self(popup);
    popup->_sprPackImage = AddSprite(frame, "PackImage", "Shop", "pack_batter", 200, 240, 2, {0, 200, 0});
    popup->_lpPackName = AddText(frame, "Name", "", 500, 50, 32, 2, {0, 360, 0});
    popup->_lpDescr = AddText(frame, "Descr", "", 520, 120, 22, 2, {0, 10, 0});
    AddSprite(frame, "CoinIcon", "Common", "icon_coin", 36, 36, 2, {-120, -90, 0});
    popup->_labelAp = AddLabel(frame, "Coins", 120, 36, 24, 2, {-50, -90, 0});
    AddSprite(frame, "CardIcon", "Common", "icon_card", 36, 36, 2, {60, -90, 0});
    popup->_labelTotalCardCount = AddLabel(frame, "Cards", 120, 36, 24, 2, {130, -90, 0});
    // Only the "buy" case is given content, so choosing "opening" or "open" takes the button away
    // and a second tap cannot reach OnClickBuy.
    auto* state = AddSwitch(frame, "BtnState", {"buy", "opening", "open"}, {0, -280, 0});
    popup->_switchBtnState = state;
    auto* buy = AddSliced(Case(state, "buy"), "BtnBuy", "btn_green", 260, 90, 3);
    MakeButton(buy, [self] {
        if (auto* p = self.get()) p->OnClickBuy();
    });
    gui::Label *coin = nullptr, *gem = nullptr;
    // The price is a child of the button and is drawn at depth 4 over its depth 3, so it hides
    // with the button.
    popup->_switchUsingCurrency = AddPrice(buy->gameObject(), "Price", {}, 4, &coin, &gem);
    popup->_lbPriceAp = coin;
    popup->_lbPriceCash = gem;
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildPopupShopBuyApCash(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupShopBuyApCash>(parent, PopupShopBuyApCash::kTemplate, 560, 600, &frame);
    auto self = Self(popup);
    popup->_sprItem = AddSprite(frame, "Item", "Shop", "ap", 160, 160, 2, {0, 120, 0});
    popup->_lbOutput = AddLabel(frame, "Output", 300, 50, 34, 2, {0, -20, 0});
    auto* buy = AddSliced(frame, "BtnBuy", "btn_green", 260, 90, 3, {0, -190, 0});
    // Unlike in the pack popup, the button itself is kept in a field, because no switch surrounds
    // it: the popup has to act on the button directly to change its state.
    popup->_btnBuy = MakeButton(buy, [self] {
        if (auto* p = self.get()) p->OnClickBuy();
    });
    gui::Label *coin = nullptr, *gem = nullptr;
    popup->_switchBtnBuy = AddPrice(buy->gameObject(), "Price", {}, 4, &coin, &gem);
    popup->_lbPriceAp = coin;
    popup->_lbPriceCash = gem;
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// One small card in the result grid of the pack popup. It is returned inactive, so whoever creates
// it must activate it after filling it in.
GameObject* BuildPackItem(GameObject* parent) {
    auto* root = GameObject::Create(PackItem::kTemplate, parent);
    root->SetActive(false);
    auto* item = root->AddComponent<PackItem>();
    item->_goSuperEff =
        AddSprite(root, "SuperEff", "Card", "ef_super_00", 120, 157, 1, {0, 12, 0})->gameObject();
    // The picture on top with its name on the card's name plate, the count under it, all inside
    // the grid's 200-high cell.
    item->_texCardImage = AddTexture(root, "Image", 100, 137, 2, {0, 12, 0});
    // The cost is given the same size and centre as the picture and must be changed along with it.
    // The name below depends on them as well: its y is the picture's centre plus kNamePlate times
    // the picture's height.
    item->_lbCost = AddPictureCost(root, 100, 137, 3, {0, 12, 0});
    item->_lpName = AddText(root, "Name", "", 86, 20, 14, 3, {0, 12 + kNamePlate * 137, 0});
    item->_lbCount = AddLabel(root, "Count", 100, 30, 22, 3, {0, -74, 0});
    // The mark sits on the picture under its type line, inside the cell the grid clips to.
    item->_goNewCard = AddSprite(root, "New", "Card", "card_new", 50, 30, 4, {28, 48, 0})->gameObject();
    auto* anim = root->AddComponent<gui::ClipPlayer>();
    // One 0.25 second clip is made for each name the item lists, with no end event. The names come
    // from the component, so the clips cannot drift from what it plays.
    for (const auto& name : item->_animNames) AddClip(anim, name, 0.25f);
    item->_animation = anim;
    return root;
}

// The reveal runs on clip ends: the popup plays a clip, the event at its end calls OpenItem, and a
// tap on the sheet covering the frame calls OnClickBG. Depths matter here: effects at 2 and 3, the
// card at 4, its texts at 5, the tap sheet at 20 and the close button at 21.
GameObject* BuildPopupPack(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupPack>(parent, PopupPack::kTemplate, 720, 1280, &frame);
    auto self = Self(popup);
    // From the top: the pack, the result being revealed with its count and level, and the results
    // so far, two lines of five, clear of the reveal and of the OK button below.
    popup->_sprPack = AddSprite(frame, "Pack", "Shop", "pack_batter", 150, 180, 2, {0, 470, 0});
    popup->_sprCardEffect =
        AddSprite(frame, "CardEffect", "Card", PopupPack::NORMAL_SPRITE, 240, 310, 2, {0, 200, 0});
    popup->_goSuperEff =
        AddSprite(frame, "SuperEff", "Card", "ef_super_00", 260, 330, 3, {0, 200, 0})->gameObject();
    popup->_texCardImage = AddTexture(frame, "Image", 200, 270, 4, {0, 200, 0});
    popup->_lbCost = AddPictureCost(frame, 200, 270, 5, {0, 200, 0});
    popup->_goNewCard = AddSprite(frame, "New", "Card", "card_new", 70, 40, 5, {85, 352, 0})->gameObject();
    // The name on the card's name plate; the count and level under the card.
    popup->_lpName = AddText(frame, "Name", "", 170, 32, 24, 5, {0, 200 + kNamePlate * 270, 0});
    popup->_lbObtainCount = AddLabel(frame, "Count", 200, 40, 30, 4, {0, 30, 0});
    popup->_lbLevel = AddLabel(frame, "Level", 200, 32, 24, 4, {0, -6, 0});
    // The window is 390 high around y = -335, so it spans -140 to -530. That lies between the
    // level text, which ends at -22, and the OK button, which begins at -535.
    auto* view = AddObject(frame, "Results", {0, -335, 0});
    auto* viewPanel = view->AddComponent<gui::Panel>();
    viewPanel->SetDepth(2);
    viewPanel->SetClipping(gui::Clipping::SoftClip);
    viewPanel->SetBaseClipRegion({0, 0, 700, 390});
    auto* scroll = view->AddComponent<gui::ScrollView>();
    scroll->movement = gui::ScrollView::Movement::Vertical;
    popup->_scrollviewResult = scroll;
    // Five columns of 140 starting at -280 are centred and fill the 700 wide window. The two lines
    // stand at y = 100 and -100; an item's effect reaches 90.5 above its centre, so the first line
    // tops out at 190.5, inside the clip edge at 195.
    popup->_gridResult = AddGrid(view, "Grid", 140, 200, 5, {-280, 100, 0});
    auto* back = AddSliced(frame, "TapTarget", "white", 720, 1280, 20);
    back->SetAlpha(0.01f);
    MakeButton(back, [self] {
        if (auto* p = self.get()) p->OnClickBG();
    });
    // The popup keeps the sheet so that it can switch it on and off. While active it also lies
    // over the OK button, which is only at depth 3.
    popup->_goBtnBack = back->gameObject();
    // The close button stays above the reveal's tap target, so it answers at any time.
    if (auto* close = frame->FindChild("BtnClose"))
        if (auto* sprite = close->GetComponent<gui::Sprite>()) sprite->SetDepth(21);
    auto* bottom = AddObject(frame, "Bottom", {0, -575, 0});
    popup->_goBottomUI = bottom;
    AddButton(bottom, "BtnOK", "btn_blue", TextId("PopupCommon_OK"), 240, 80, 3, {}, [self] {
        if (auto* p = self.get()) p->OnClickClose();
    });
    // The pack's and each reveal's clip move the reveal on when they end.
    auto* anim = popup->gameObject()->AddComponent<gui::ClipPlayer>();
    auto open = [self] {
        if (auto* p = self.get()) p->OpenItem();
    };
    // The first two clips both lead on to OpenItem, each with its own copy of the callback. The
    // third has no event, so playing it does not advance the reveal. The meaning of each index is
    // therefore fixed by the order of _animNames, and reordering that array would break the chain.
    AddClip(anim, popup->_animNames[0], 0.5f, open);
    AddClip(anim, popup->_animNames[1], 0.5f, open);
    AddClip(anim, popup->_animNames[2], 0.5f);
    popup->_anim = anim;
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// The pack picture is fixed here, while the title texture is kept in a field for the popup to set.
// The one action added is OnClickGetNow.
GameObject* BuildPopupSurpriseBox(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupSurpriseBox>(parent, PopupSurpriseBox::kTemplate, 600, 760, &frame);
    auto self = Self(popup);
    popup->_TitleImage = AddTexture(frame, "Title", 480, 120, 2, {0, 280, 0});
    AddSprite(frame, "Pack", "Shop", "pack_surprise", 200, 240, 2, {0, 40, 0});
    AddButton(frame, "BtnGet", "btn_green", TextId("PopupSurpriseBox_001"), 300, 90, 3, {0, -250, 0}, [self] {
        if (auto* p = self.get()) p->OnClickGetNow();
    });
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// One covered prize. The cover is 116 x 128 at depth 5, over the 110 x 120 effect and the widgets
// between, and it alone takes the tap, so an item whose cover is hidden no longer answers. Like
// PackItem, it is returned inactive.
GameObject* BuildHobbyBoxItem(GameObject* parent) {
    auto* root = GameObject::Create(HobbyBoxItem::kTemplate, parent);
    root->SetActive(false);
    auto* item = root->AddComponent<HobbyBoxItem>();
    auto self = Self(item);
    item->_goSuperEff = AddSprite(root, "SuperEff", "Card", "ef_super_00", 110, 120, 1)->gameObject();
    // The prize's picture fills the cell (a pack's carries its own name); the count sits on its
    // top corner, the name under it, so neither runs over what the picture shows, and the cover
    // hides all three.
    item->_texCardImage = AddTexture(root, "Image", 100, 100, 2, {0, 4, 0});
    item->_lpName = AddText(root, "Name", "", 110, 24, 16, 3, {0, -54, 0});
    item->_lbCount = AddLabel(root, "Count", 60, 28, 22, 3, {30, 40, 0});
    // The count lies directly on the prize's picture, so a black outline keeps it legible on any
    // background.
    item->_lbCount->SetEffect(gui::Label::Effect::Outline);
    item->_lbCount->SetEffectColor({0, 0, 0, 1});
    item->_goNewCard = AddSprite(root, "New", "Card", "card_new", 44, 26, 4, {-32, 44, 0})->gameObject();
    auto* cover = AddSliced(root, "Cover", "btn_purple", 116, 128, 5);
    MakeButton(cover, [self] {
        if (auto* i = self.get()) i->OnClickCover();
    });
    item->_Cover = cover->gameObject();
    auto* anim = root->AddComponent<gui::ClipPlayer>();
    for (const auto& name : item->_animNames) AddClip(anim, name, 0.25f);
    item->_animation = anim;
    return root;
}

// The popup builds no boxes; _ItemsParent is the empty holder for them. Below it come the help
// text, the icons for the remaining picks and a bottom area with two alternative button groups.
GameObject* BuildPopupHobbyBoxes(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupHobbyBoxes>(parent, PopupHobbyBoxes::kTemplate, 620, 980, &frame);
    auto self = Self(popup);
    popup->_TitleImage = AddTexture(frame, "Title", 480, 120, 2, {0, 400, 0});
    popup->_ItemsParent = AddObject(frame, "Items", {0, 60, 0});
    popup->_HelpLabel = AddLabel(frame, "Help", 500, 40, 24, 2, {0, -170, 0});
    // The text id is stored apart and not set on the label, so the label remains a placeholder
    // until the popup writes it.
    popup->_HelpLabelId = TextId("PopupHobbyBoxes_Help");
    // One star is made per pick, with x = -50 + 50 * i, so i = 0, 1 and 2 give -50, 0 and 50. The
    // row is centred only for three picks; another kPicksPerSet needs a different start, and
    // _HaveChanceIcons must have room for every index.
    for (int i = 0; i < PopupHobbyBoxes::kPicksPerSet; ++i)
        popup->_HaveChanceIcons[static_cast<size_t>(i)] =
            AddSprite(frame, "Chance" + std::to_string(i), "Common", "star", 40, 40, 2,
                      {-50 + 50.0f * i, -220, 0})
                ->gameObject();
    auto* bottom = AddObject(frame, "Bottom", {0, -360, 0});
    popup->_goBottomUI = bottom;
    // This group and the Close group below share the same origin, so their buttons overlap and
    // only one group should be active at a time. Both are active as built. In this one, two
    // buttons 240 wide at -130 and 130 leave a gap of 20.
    auto* more = AddObject(bottom, "AddChoice");
    popup->_AddChoiceGroup = more;
    AddButton(more, "BtnAd", "btn_green", TextId("PopupHobbyBoxes_Ad"), 240, 80, 3, {-130, 0, 0}, [self] {
        if (auto* p = self.get()) p->OnShowReward();
    });
    // Passing has its own handler, separate from the OnClickClose of the plain OK button, so the
    // popup can tell a declined extra choice from a finished one.
    AddButton(more, "BtnPass", "btn_gray", TextId("PopupHobbyBoxes_Pass"), 240, 80, 3, {130, 0, 0}, [self] {
        if (auto* p = self.get()) p->OnClickClose_Pass();
    });
    auto* close = AddObject(bottom, "Close");
    popup->_CloseGroup = close;
    AddButton(close, "BtnClose", "btn_blue", TextId("PopupCommon_OK"), 240, 80, 3, {}, [self] {
        if (auto* p = self.get()) p->OnClickClose();
    });
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

}  // namespace

engine::GameObject* BuildShopPage(engine::GameObject* parent) {
    // Goes through the template registry and does not call BuildUIShop directly, so the string
    // must stay equal to the one registered below.
    return engine::Resources::Instantiate("UIShop", parent);
}

// Run this once at start-up, before a shop page or popup is created. It also registers the card
// and reward templates that the shop screens rely on, so callers need no separate calls for those.
// Every key has to match the name its component is instantiated by.
void RegisterCardShopTemplates() {
    RegisterCardTemplates();
    RegisterShopRewardTemplates();
    engine::Templates::Register("UIShop", BuildUIShop);
    engine::Templates::Register(ShopSlot::kTemplate, BuildShopSlot);
    engine::Templates::Register(PopupPackInfo::kTemplate, BuildPopupPackInfo);
    engine::Templates::Register(PopupShopBuyApCash::kTemplate, BuildPopupShopBuyApCash);
    engine::Templates::Register(PackItem::kTemplate, BuildPackItem);
    engine::Templates::Register(PopupPack::kTemplate, BuildPopupPack);
    engine::Templates::Register(PopupSurpriseBox::kTemplate, BuildPopupSurpriseBox);
    engine::Templates::Register(HobbyBoxItem::kTemplate, BuildHobbyBoxItem);
    engine::Templates::Register(PopupHobbyBoxes::kTemplate, BuildPopupHobbyBoxes);
    PopupPack::RegisterWithInventory();
}
