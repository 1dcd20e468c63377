/*
 * Builds the widget trees of the card, deck and emoticon screens in code and registers each
 * builder under a template name, so that asking for the name gives a finished tree. A builder
 * creates the objects, hands the widgets its component works with to that component's fields, and
 * attaches handlers that call back into it; what depends on a particular card is filled in later
 * by the component. The card tiles share AddCardFace, and the two large popup pictures share
 * AddPictureWords. RegisterCardTemplates has to run before BuildCardPage, which asks for its page
 * by name.
 */
#include "lobby/cards/CardTemplates.h"

#include <string>
#include <vector>

#include "core/TextId.h"
#include "engine/Format.h"
#include "engine/Resources.h"
#include "engine/gui/ButtonScale.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/DragDropRoot.h"
#include "engine/gui/EventTrigger.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Toggle.h"
#include "lobby/cards/CardAttributeSlot.h"
#include "lobby/cards/CardNotification.h"
#include "lobby/cards/CardSlot.h"
#include "lobby/cards/CardUpgradeAttributeSlot.h"
#include "lobby/cards/DeckCardSlot.h"
#include "lobby/cards/DeckInfo.h"
#include "lobby/cards/DeckProfile.h"
#include "lobby/cards/FindableDeckCardSlot.h"
#include "lobby/cards/PopupCardUpgrade.h"
#include "lobby/cards/PopupDeckPresetBuy.h"
#include "lobby/cards/PopupDeckRecommendation.h"
#include "lobby/cards/PopupSelectCard.h"
#include "lobby/cards/PopupTacticCardInfo.h"
#include "lobby/cards/SelectCardSlot.h"
#include "lobby/cards/UICard.h"
#include "lobby/profile/EmoticonInventoryManager.h"
#include "lobby/profile/EmoticonInventorySlot.h"
#include "lobby/profile/PopupEmoticonInfo.h"
#include "lobby/profile/PopupProfile.h"
#include "lobby/shell/LobbyWidgets.h"
#include "match/boards/CardLevelEffect.h"
#include "ui/DragDropSlot.h"
#include "ui/TibColorChanger.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibShadowLabel.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibTable.h"
#include "ui/TibTableRow.h"
#include "ui/UIDragScrollViewVertical.h"

using namespace lobbyui;
using engine::GameObject;

namespace {

// The picture size in a tile. The offsets in AddCardFace and the grid cells further down are plain
// numbers chosen for 150 by 206, so a change here means going over those too.
constexpr int kCardW = 150;
constexpr int kCardH = 206;
// The card page's tile toggles: one tile shows its actions at a time.
constexpr int kTileToggleGroup = 21;
// Text on the light rows of the stat lists.
constexpr engine::Color kRowText{0.2f, 0.24f, 0.3f, 1};

// The parser and the label it writes to sit on the same object, and the colour belongs to the
// label. An unset reference or an object without a label is passed over.
void SetColor(const engine::Ref<TibLabelParser>& text, engine::Color color) {
    if (auto* t = text.get())
        if (auto* label = t->GetComponent<gui::Label>()) label->SetColor(color);
}

// The parts of a card picture every tile shows: image, name, cost and level. The picture has a
// type strip along its top and a name banner along its bottom: the level goes on a tag in the
// picture's upper corner, clear of the strip, and the name, in the player's language, on a
// plate that covers the banner.
struct CardFace {
    // These are plain pointers for use while a builder runs. The builder copies the ones its
    // component drives into that component's own references.
    gui::Sprite* image;
    TibLabelParser* name;
    gui::Label* cost;
    gui::Label* level;
    GameObject* instant;
    TibSpriteChanger* position;
    CardLevelEffect* badge;
};
// Builds the shared face around the parent's centre. It uses depths from depth - 1 to depth + 3,
// so the tiles, which pass 2, fill 1 to 5 and put their covers and buttons above that.
CardFace AddCardFace(GameObject* parent, int depth) {
    CardFace f{};
    f.image = AddSprite(parent, "CardImage", "Card", "card_back", kCardW, kCardH, depth);
    // Twelve units larger than the picture and one depth below it, so what shows is a rim 6 units
    // wide on each side.
    f.instant = AddSprite(parent, "InstantEff", "Card", "ef_super_00", kCardW + 12, kCardH + 12, depth - 1)
                    ->gameObject();
    // The circle reaches from -73 to -39 across and up to 101, which keeps it 2 units inside the
    // picture's left and top edges at -75 and 103. The cost label has to stay a direct child of
    // it: CardSlot::SetInfo switches on the label's parent to show the circle.
    auto* costBg = AddSprite(parent, "CostBg", "Card", "card_cost_bg", 34, 34, depth + 1, {-56, 84, 0});
    f.cost = AddLabel(costBg->gameObject(), "Cost", 30, 28, 20, depth + 2);
    f.level = AddLabel(parent, "Lv", 50, 22, 16, depth + 3, {-42, 44, 0});
    // The tag is a child of the level label although it draws below it, so switching off the
    // label's object, as the findable tile does, takes the tag away too.
    AddSprite(f.level->gameObject(), "Bg", "Card", "card_lv_bg", 56, 24, depth + 2);
    // Spans -93 to -49 in height, just above the picture's lower edge at -103. The name is its
    // child and moves with it.
    auto* plate = AddSliced(parent, "NamePlate", "panel_dark", 136, 44, depth + 1, {0, -71, 0});
    f.name = AddText(plate->gameObject(), "Name", "", 124, 34, 20, depth + 2);
    // "f" is the mark the template starts with, and it stays for a card to which SetPositionMark
    // assigns nothing. The changer is made without a name stem here because SetPositionMark passes
    // whole sprite names.
    auto* mark = AddSprite(parent, "Position", "Card", "f", 30, 30, depth + 3, {54, -36, 0});
    f.position = mark->gameObject()->AddComponent<TibSpriteChanger>();
    f.badge = CardLevelEffect::Create(parent, {52, 40, 0}, 40, depth + 3);
    return f;
}

// The words a popup's large card picture (220 wide, centred at `at`) carries: the cost over its
// cost mark and the name on a plate over its banner, placed as a tile places them.
struct PictureWords {
    // Plain pointers again, copied by the popup builders into their _lbCost and _lpPictureName.
    gui::Label* cost;
    TibLabelParser* name;
};
// The offsets are the tile's scaled by 220 / 150, about 1.47: -56 becomes -82, 84 becomes roughly
// 124 and -71 becomes -104. `at` must be the centre given to the picture itself, and depth must
// lie above the picture's, as 3 over 2 in both callers.
PictureWords AddPictureWords(GameObject* parent, engine::Vector3 at, int depth) {
    auto* costBg =
        AddSprite(parent, "CostBg", "Card", "card_cost_bg", 48, 48, depth, at + engine::Vector3{-82, 124, 0});
    auto* cost = AddLabel(costBg->gameObject(), "Cost", 42, 36, 28, depth + 1);
    auto* plate =
        AddSliced(parent, "NamePlate", "panel_dark", 200, 64, depth, at + engine::Vector3{0, -104, 0});
    return {cost, AddText(plate->gameObject(), "Name", "", 184, 50, 28, depth + 1)};
}

// An upgrade button: its caption above the coin price, which the returned label shows.
gui::Label* AddUpgradeButton(GameObject* parent, int w, int h, int depth, engine::Vector3 position,
                             std::function<void()> onClick) {
    // The button comes with its caption in the middle; the steps below move that caption up to
    // make room for the price.
    auto* button = AddButton(parent, "BtnUpgrade", "btn_yellow", TextId("UICard_Upgrade"), w, h, depth,
                             position, std::move(onClick));
    GameObject* go = button->gameObject();
    // Each of the two text lines gets two fifths of the height, in whole units: 80 gives 32, and
    // 52 gives 20.
    const int line = h * 2 / 5;
    // With h = 80 the caption's line runs from -2.4 to 29.6 and the price's from -35.2 to -3.2, so
    // the two just clear each other. Changing one of the factors 0.17, 0.24 or 2 / 5 alone can
    // make them overlap.
    if (auto* caption = go->FindChild("Caption")) {
        caption->transform().SetLocalPosition({0, h * 0.17f, 0});
        if (auto* label = caption->GetComponent<gui::Label>()) label->SetDimensions(w - 12, line);
    }
    AddSprite(go, "Coin", "Common", "icon_coin", line - 4, line - 4, depth + 1, {-w * 0.18f, -h * 0.24f, 0});
    // The price is a direct child of the button, and BuildDeckCardSlot depends on that to find the
    // button from the returned label.
    return AddLabel(go, "Price", w / 2, line, line - 6, depth + 1, {w * 0.08f, -h * 0.24f, 0});
}

GameObject* BuildDeckCardSlot(GameObject* parent) {
    auto* root = GameObject::Create(DeckCardSlot::kTemplate, parent);
    // The tile stays inactive while its parts are added and wired, and is switched on as the last
    // step, so it does not go live half built.
    root->SetActive(false);
    auto* tile = root->AddComponent<DeckCardSlot>();
    // The tile's own object takes the touches: a tap switches its toggle, a press-and-hold picks
    // it up, a swipe scrolls the page.
    auto* frame = root->AddComponent<gui::Sprite>();
    frame->SetAtlas("Card");
    frame->SetSpriteName("card_frame_regular");
    frame->SetDimensions(kCardW, kCardH);
    frame->SetDepth(1);
    // The collider has to exist before ResizeCollider fits it to the frame. With auto resize on,
    // the touch area follows the frame's 150 by 206 if that size changes.
    root->AddComponent<gui::BoxCollider>();
    frame->SetAutoResizeBoxCollider(true);
    frame->ResizeCollider();
    // Depth 2 puts the picture just above the frame sprite at 1.
    auto face = AddCardFace(root, 2);
    tile->_sprCardImage = face.image;
    tile->_lpCardName = face.name;
    tile->_lbCost = face.cost;
    tile->_lbLv = face.level;
    tile->_goInstantEff = face.instant;
    tile->_levelEff = face.badge;
    tile->_posSpriteChanger = face.position;
    // The case names are the keys by which Case finds the two objects below, so they must match
    // exactly. The switch sits at -112 because a gauge 18 high then reaches up to -103, the
    // picture's lower edge.
    auto* level = AddSwitch(root, "LvSwitch", {"maxLv", "noMaxLv"}, {0, -112, 0});
    tile->_switchIsMaxLv = level;
    tile->_lbMaxLvCardCount = AddLabel(Case(level, "maxLv"), "MaxCount", 120, 24, 18, 6);
    auto* noMax = Case(level, "noMaxLv");
    tile->_sprExpGauge = AddGauge(noMax, "Gauge", 130, 18, 5);
    // The mark has the gauge's place and size and overlays it, while the count is drawn higher, at
    // depth 8, to stay readable over both.
    tile->_sprUpgradable = AddUpgradableMark(noMax, 130, 18, 5);
    tile->_lbCardCount = AddLabel(noMax, "Count", 120, 18, 16, 8);
    tile->_goNewCard = AddSprite(root, "New", "Card", "card_new", 48, 24, 8, {-50, -40, 0})->gameObject();

    // The action controls a tap shows in normal mode.
    auto* select = AddObject(root, "SelectMode");
    // Two nested objects separate two decisions: the tile holds the outer one, and the toggle
    // further down switches the inner one. Either can hide the controls without overwriting the
    // other's state.
    tile->_goSelectModeParent = select;
    // The handlers keep this reference instead of the raw pointer and test it at every call, so a
    // click with no tile left behind it does nothing. The other builders follow the same pattern.
    auto self = Self(tile);
    auto* actions = AddObject(select, "Actions", {0, 0, 0});
    // Depth 9 dims the tile's own parts, which end at 8, and leaves the buttons at 10 bright.
    AddSprite(actions, "Dim", "Card", "card_deactive", kCardW, kCardH, 9);
    // "Used" stays an empty object while "Unused" holds the use button, so choosing between the
    // two decides whether that button shows.
    tile->_goUsedActivate = AddObject(actions, "Used");
    tile->_goUnusedActivate = AddObject(actions, "Unused");
    AddButton(tile->_goUnusedActivate.get(), "BtnUse", "btn_green", TextId("UICard_Use"), 124, 52, 10,
              {0, 36, 0}, [self] {
                  if (auto* t = self.get()) t->OnClickedUseCard();
              });
    // The object is kept, not the button, because the tile swaps it with the upgrade button. Both
    // have the same place and size, so having the two active together would stack them.
    tile->_goInfoBtn =
        AddButton(actions, "BtnInfo", "btn_blue", TextId("UICard_Info"), 124, 52, 10, {0, -28, 0}, [self] {
            if (auto* t = self.get()) t->OnClickedShowCardInfo();
        })->gameObject();
    // The card info, with its upgrade button: the tile shows it in place of the info button.
    tile->_lbUpgradePrice = AddUpgradeButton(actions, 124, 52, 10, {0, -28, 0}, [self] {
        if (auto* t = self.get()) t->OnClickedShowCardInfo();
    });
    // AddUpgradeButton returns only the price label; the button's object is that label's parent.
    tile->_goUpgradeBtn = tile->_lbUpgradePrice->gameObject()->Parent();
    // The toggle's handler runs on a change only, so the closed starting state is set by hand.
    actions->SetActive(false);
    auto* toggle = root->AddComponent<gui::Toggle>();
    // A second tap closes the actions again.
    toggle->group = kTileToggleGroup;
    // Without this a tile in the group could be closed only by opening another one.
    toggle->optionCanBeNone = true;
    auto actionsRef = engine::Ref<GameObject>(actions);
    // The handler reads the toggle's value when it runs, so the one handler both opens and closes
    // the actions, including when another tile of the group takes over.
    toggle->onChange.Add([actionsRef, toggle = engine::Ref<gui::Toggle>(toggle)] {
        if (auto* a = actionsRef.get())
            if (auto* t = toggle.get()) a->SetActive(t->Value());
    });
    // Grows under the finger; not under a hovering mouse, where it would cover its neighbours.
    root->AddComponent<gui::ButtonScale>()->hover = {1, 1, 1};
    // Both drag components go on the root because that is where the collider is; on a child they
    // would not share the touches that the toggle gets.
    root->AddComponent<DragDropSlot>();
    root->AddComponent<UIDragScrollViewVertical>();
    // In change mode (the toggle off) a tap on a deck tile puts the floating card there, and a
    // tap on the floating card puts it back.
    gui::EventTrigger::Get(root)->onClick.Add([self] {
        if (auto* t = self.get()) t->OnClickedChange();
    });
    root->SetActive(true);
    return root;
}

// A tile for cards that are only looked at: it uses the shared face, has no level, gauge or
// actions, and its one click opens the card info.
GameObject* BuildFindableDeckCardSlot(GameObject* parent) {
    auto* root = GameObject::Create(FindableDeckCardSlot::kTemplate, parent);
    auto* tile = root->AddComponent<FindableDeckCardSlot>();
    auto face = AddCardFace(root, 2);
    tile->_sprCardImage = face.image;
    tile->_lpCardName = face.name;
    tile->_lbCost = face.cost;
    tile->_posSpriteChanger = face.position;
    // AddCardFace makes these three parts in any case. They are switched off here, and the
    // component gets no reference to them, so they stay off.
    face.level->gameObject()->SetActive(false);
    face.instant->SetActive(false);
    face.badge->gameObject()->SetActive(false);
    // The cover belongs to the template and is not handed to the component: a tile of this kind is
    // shown dimmed throughout. It is a plain sprite, so the click below is set on the picture
    // under it.
    AddSprite(root, "Deactive", "Card", "card_deactive", kCardW, kCardH, 9);
    auto self = Self(tile);
    MakeButton(face.image, [self] {
        if (auto* t = self.get()) t->OnClickedShowCardInfo();
    });
    // The drag goes on the picture's object because the picture is what takes the touches; a swipe
    // that starts on a card can then still scroll the page.
    face.image->gameObject()->AddComponent<UIDragScrollViewVertical>();
    return root;
}

// The profile tile. Its component fields must be wired here for CardSlot::SetInfo to have
// something to fill: SetInfo shows the level only above 0 and sets the cost, the badge and the
// instant rim from the card.
GameObject* BuildCardSlot(GameObject* parent) {
    auto* root = GameObject::Create(CardSlot::kTemplate, parent);
    auto* tile = root->AddComponent<CardSlot>();
    auto face = AddCardFace(root, 2);
    tile->_sprCardImage = face.image;
    tile->_lpCardName = face.name;
    tile->_lbCost = face.cost;
    tile->_lbLv = face.level;
    tile->_levelEffect = face.badge;
    tile->_goSuperEff = face.instant;
    auto self = Self(tile);
    MakeButton(face.image, [self] {
        if (auto* t = self.get()) t->OnClickedShowCardInfo();
    });
    return root;
}

// One row, 280 by 40, for the two-column stat grid of the card info, whose cells are 290 by 44;
// that leaves 10 units between columns and 4 between rows.
GameObject* BuildCardAttributeSlot(GameObject* parent) {
    auto* root = GameObject::Create("CardAttributeSlot", parent);
    auto* row = root->AddComponent<CardAttributeSlot>();
    auto* bg = AddSliced(root, "Bg", "white", 280, 40, 1);
    // The order matters: CardAttributeSlot::SetInfo picks colour 0, the tinted one, for an even
    // row and colour 1, white, for an odd one.
    row->_ccSlotBgColor = bg->gameObject()->AddComponent<TibColorChanger>(
        std::vector<engine::Color>{{0.93f, 0.95f, 0.98f, 1}, {1, 1, 1, 1}});
    // The sprite named here is a starting picture; SetInfo replaces it with the stat's own image.
    row->_sprInfoImg = AddSprite(root, "Icon", "Common", "txt_PF", 36, 24, 2, {-118, 0, 0});
    row->_lpInfoName = AddText(root, "Name", "", 130, 30, 18, 2, {-30, 0, 0});
    SetColor(row->_lpInfoName, kRowText);
    row->_lbInfoValue = AddLabel(root, "Value", 60, 30, 20, 2, {60, 0, 0}, engine::Color::Black());
    // The next value hangs under an object of its own, which SetInfo switches off when there is
    // nothing to show. The label's old text may remain then, but it is hidden along with the
    // object.
    row->_goUpgradeNoti = AddObject(root, "Next", {110, 0, 0});
    row->_lbUpgradedValue =
        AddLabel(row->_goUpgradeNoti.get(), "NextValue", 60, 30, 20, 3, {}, {0.2f, 0.7f, 0.2f, 1});
    return root;
}

// PopupRoot returns the component and gives the content object through `frame`, to which the
// visible parts are attached. The popup's own object is switched on at the end, once the fields
// are wired; the other popup builders here do the same.
GameObject* BuildPopupTacticCardInfo(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupTacticCardInfo>(parent, PopupTacticCardInfo::kTemplate, 640, 980, &frame);
    popup->_lpTitleCardName = AddText(frame, "Title", "", 420, 50, 34, 2, {0, 440, 0});
    // 220 by 302 keeps the proportions of the 150 by 206 tile. The rim below is 16 larger each way
    // and one depth lower, so 8 units of it show on each side.
    popup->_sprCardImage = AddSprite(frame, "CardImage", "Card", "card_back", 220, 302, 2, {-170, 230, 0});
    popup->_goSuperEff =
        AddSprite(frame, "SuperEff", "Card", "ef_super_00", 236, 318, 1, {-170, 230, 0})->gameObject();
    popup->_levelEffect = CardLevelEffect::Create(frame, {-95, 340, 0}, 56, 4);
    // Takes the same centre as the picture; if the picture is moved, this point, the rim's and the
    // badge's must move with it.
    const PictureWords words = AddPictureWords(frame, {-170, 230, 0}, 3);
    popup->_lbCost = words.cost;
    popup->_lpPictureName = words.name;
    popup->_lpCardLv = AddText(frame, "Level", TextId("PopupCardinfo_Level"), 200, 36, 26, 2, {100, 360, 0});
    // The changer gets the common stem of the background names, while the sprite starts on number
    // 00.
    auto* type = AddSprite(frame, "TypeBg", "Card", "cardtype_bg_00", 160, 40, 2, {100, 310, 0});
    popup->_sprChangerTypeBG = type->gameObject()->AddComponent<TibSpriteChanger>("cardtype_bg_");
    // Text 0 is regular and text 1 instant, matching cardtype_bg_00 and cardtype_bg_01, which the
    // deck summary further down pairs with the same two captions.
    popup->_lcpCardType = AddLabel(type->gameObject(), "Type", 150, 34, 22, 3)
                              ->gameObject()
                              ->AddComponent<TibLabelChangerParser>(std::vector<std::string>{
                                  TextId("PopupCardinfo_Regular"), TextId("PopupCardinfo_Instant")});
    // Both changers are put on this one label, the first for its words and the second for its
    // colour. Their lists run in the same order, batter, pitcher, all, so one index must mean the
    // same in both.
    auto* target = AddLabel(frame, "Target", 200, 34, 22, 3, {100, 260, 0});
    popup->_lcpCardTarget =
        target->gameObject()->AddComponent<TibLabelChangerParser>(std::vector<std::string>{
            TextId("PopupCardinfo_Batter"), TextId("PopupCardinfo_Pitcher"), TextId("PopupCardinfo_All")});
    popup->_ccCardTarget = target->gameObject()->AddComponent<TibColorChanger>(
        std::vector<engine::Color>{{0.47f, 0.75f, 1, 1}, {1, 0.5f, 0.45f, 1}, {0.8f, 0.6f, 1, 1}});
    // The position is the centre of the first cell: with two columns 290 apart, cells at -145 and
    // 145 lie evenly about the middle.
    popup->_gridCardInfo = AddGrid(frame, "Stats", 290, 44, 2, {-145, 40, 0});
    popup->_lbCardDescription = AddLabel(frame, "Descr", 560, 150, 22, 2, {0, -170, 0});

    // One parent for the whole count block, so the popup can hide gauge, mark and numbers in a
    // single call.
    auto* count = AddObject(frame, "CountParent", {0, -290, 0});
    popup->_goCardCountParent = count;
    auto* level = AddSwitch(count, "LvSwitch", {"maxLv", "noMaxLv"});
    popup->_switchIsMaxLv = level;
    popup->_lbMaxLvCardCount = AddLabel(Case(level, "maxLv"), "MaxCount", 300, 30, 22, 4);
    auto* noMax = Case(level, "noMaxLv");
    popup->_sprExpGauge = AddGauge(noMax, "Gauge", 400, 24, 3);
    popup->_sprUpgradable = AddUpgradableMark(noMax, 400, 24, 3);
    popup->_lbCardCount = AddLabel(noMax, "Count", 200, 24, 20, 6);

    // Four button layouts, of which one shows at a time. "None" is left empty on purpose: choosing
    // it leaves the popup without buttons.
    auto* buttons = AddSwitch(frame, "Buttons", {"OnlyUpgrade", "UseUpgrade", "None", "Use"}, {0, -400, 0});
    popup->_switchButton = buttons;
    auto self = Self(popup);
    // The two actions are named because each is attached in two layouts; every button keeps its
    // own copy.
    auto use = [self] {
        if (auto* p = self.get()) p->OnClickedUse();
    };
    auto upgrade = [self] {
        if (auto* p = self.get()) p->OnClickedUpgrade();
    };
    // Two layouts have an upgrade button, so there are two price labels, and the popup has to
    // write the price to whichever one is showing.
    popup->_lbUpgradePrice1 = AddUpgradeButton(Case(buttons, "OnlyUpgrade"), 240, 80, 3, {}, upgrade);
    AddButton(Case(buttons, "UseUpgrade"), "BtnUse", "btn_green", TextId("UICard_Use"), 240, 80, 3,
              {-140, 0, 0}, use);
    // In the two-button layout the centres lie at -140 and 140, which leaves 40 units between
    // buttons 240 wide.
    popup->_lbUpgradePrice2 = AddUpgradeButton(Case(buttons, "UseUpgrade"), 240, 80, 3, {140, 0, 0}, upgrade);
    AddButton(Case(buttons, "Use"), "BtnUse", "btn_green", TextId("UICard_Use"), 240, 80, 3, {}, use);
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// A row of the upgrade popup: the value before on the left in black, the value after on the right
// in green. At 50 high in cells of 56 the rows stand 6 apart.
GameObject* BuildCardUpgradeAttributeSlot(GameObject* parent) {
    auto* root = GameObject::Create(CardUpgradeAttributeSlot::kTemplate, parent);
    auto* row = root->AddComponent<CardUpgradeAttributeSlot>();
    AddSliced(root, "Bg", "list_row", 460, 50, 1);
    row->_sprInfoImg = AddSprite(root, "Icon", "Common", "txt_PF", 36, 24, 2, {-190, 0, 0});
    row->_lpInfoName = AddText(root, "Name", "", 160, 36, 20, 2, {-80, 0, 0});
    SetColor(row->_lpInfoName, kRowText);
    row->_lbPrevValue = AddLabel(root, "Prev", 90, 36, 22, 2, {60, 0, 0}, engine::Color::Black());
    row->_lbCurrentValue = AddLabel(root, "Now", 110, 36, 22, 2, {170, 0, 0}, {0.2f, 0.6f, 0.2f, 1});
    return root;
}

GameObject* BuildPopupCardUpgrade(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupCardUpgrade>(parent, PopupCardUpgrade::kTemplate, 640, 980, &frame);
    popup->_lpCardName = AddText(frame, "Name", "", 420, 50, 34, 2, {0, 420, 0});
    // This picture is a texture, unlike the atlas sprite of the info popup, but it has the same
    // size, so the words and the rim fit it in the same way.
    popup->_texCardImage = AddTexture(frame, "CardImage", 220, 302, 2, {0, 220, 0});
    const PictureWords words = AddPictureWords(frame, {0, 220, 0}, 3);
    popup->_lbCost = words.cost;
    popup->_lpPictureName = words.name;
    popup->_goSuperEff =
        AddSprite(frame, "SuperEff", "Card", "ef_super_00", 236, 318, 1, {0, 220, 0})->gameObject();
    // The badge stands 75 right of and 110 above the picture's centre, as in the info popup.
    popup->_effect = CardLevelEffect::Create(frame, {75, 330, 0}, 56, 4);
    popup->_lbPrevLv = AddLabel(frame, "PrevLv", 160, 40, 26, 2, {-110, 40, 0});
    popup->_lbCurrentLv = AddLabel(frame, "CurrentLv", 160, 40, 30, 2, {110, 40, 0});
    popup->_gridStatInfo = AddGrid(frame, "Stats", 460, 56, 1, {0, -40, 0});
    // The button hangs under a holder that the popup keeps, so the popup can show or hide the
    // lower controls as one.
    auto* bottom = AddObject(frame, "Bottom", {0, -400, 0});
    popup->_goBottomUI = bottom;
    auto self = Self(popup);
    AddButton(bottom, "BtnOK", "btn_blue", TextId("PopupCommon_OK"), 240, 80, 3, {}, [self] {
        if (auto* p = self.get()) p->OnClickClose();
    });
    // The upgrade clips: each reveals the changed stats when it has played.
    auto* anim = popup->gameObject()->AddComponent<gui::ClipPlayer>();
    // Goes through the popup's own list of names, so a name the popup may play has a clip here. A
    // clip is given only a length and an event.
    for (const auto& name : popup->_animNames) {
        gui::AnimationClip clip(name);
        clip.SetLength(0.5f);
        // The event lies at the clip's full length of 0.5 seconds. Placed later it would fall
        // outside the clip, and the stats would not be revealed; a change of one number needs the
        // other to follow.
        clip.AddEvent(0.5f, [self] {
            if (auto* p = self.get()) p->StartShowingStatInfo();
        });
        anim->AddClip(std::move(clip));
    }
    popup->_anim = anim;
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// The message and the rule have fixed texts; only the price is left for the popup to write.
GameObject* BuildPopupDeckPresetBuy(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupDeckPresetBuy>(parent, PopupDeckPresetBuy::kTemplate, 560, 420, &frame);
    AddText(frame, "Message", TextId("Deck_Preset_001"), 480, 120, 28, 2, {0, 80, 0});
    AddSprite(frame, "Gem", "Common", "icon_cash", 40, 40, 2, {-50, -20, 0});
    popup->_PriceText = AddLabel(frame, "Price", 120, 40, 30, 2, {30, -20, 0});
    // Just the object is kept: the popup can show or hide the rule but has no need to change its
    // words.
    popup->_Rule =
        AddText(frame, "Rule", TextId("Deck_Preset_003"), 480, 40, 18, 2, {0, -80, 0})->gameObject();
    auto self = Self(popup);
    AddButton(frame, "BtnBuy", "btn_green", TextId("UIShop_Buy"), 220, 80, 3, {0, -150, 0}, [self] {
        if (auto* p = self.get()) p->OnClickBuyPreset();
    });
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildEmoticonInventorySlot(GameObject* parent) {
    auto* root = GameObject::Create(EmoticonInventorySlot::kTemplate, parent);
    // Inactive while it is built, as the deck tile is.
    root->SetActive(false);
    auto* slot = root->AddComponent<EmoticonInventorySlot>();
    auto* images = AddSwitch(root, "Image", {"0", "1", "2"});
    // The digit serves both as the case name and as the end of the sprite name, so case "1" shows
    // emoticon_set_1.
    for (const char* c : {"0", "1", "2"})
        AddSprite(Case(images, c), "Set", "Emoticon", std::string("emoticon_set_") + c, 140, 140, 2);
    slot->_ImageSwitch = images;
    auto self = Self(slot);
    // The row plate is also the click area: at depth 1 it lies under the picture and the buttons,
    // and takes the touches that miss them.
    auto* hit = AddSliced(root, "Hit", "list_row", 160, 200, 1);
    MakeButton(hit, [self] {
        if (auto* s = self.get()) s->OnClickedChange();
    });
    // This object and CantUse share one place. Both are switched off below, so neither shows until
    // the component has chosen.
    slot->_CanUseObject = AddObject(root, "CanUse", {0, -80, 0});
    AddButton(slot->_CanUseObject.get(), "BtnUse", "btn_green", TextId("UICard_Use"), 120, 40, 5, {}, [self] {
        if (auto* s = self.get()) s->OnClickUseThisEmoticon();
    });
    slot->_CantUseObject = AddObject(root, "CantUse", {0, -80, 0});
    AddSprite(slot->_CantUseObject.get(), "Lock", "Common", "icon_lock", 40, 40, 5);
    slot->_CanUseObject->SetActive(false);
    slot->_CantUseObject->SetActive(false);
    // A 40-unit square at (60, 80) fills the upper right corner of the 160 by 200 plate exactly.
    // Depth 6 puts it above the plate, so a tap there opens the info and does not count as a tap
    // on the slot.
    auto* info = AddSprite(root, "BtnInfo", "Common", "btn_info", 40, 40, 6, {60, 80, 0});
    MakeButton(info, [self] {
        if (auto* s = self.get()) s->OnClickEmoticonInfo();
    });
    root->SetActive(true);
    return root;
}

// The eight previews of one set: each an object with the set's first frame.
void AddPreviews(GameObject* parent, int set, EmoticonInventoryManager::Previews& previews) {
    // The first frame number of each set. The table has three entries and `set` is not checked
    // against it, so a further set needs a further entry.
    static const int kFirst[] = {1, 11, 21};
    for (int i = 0; i < EmoticonInventoryManager::kPreviewCount; ++i) {
        // For set 1 and i = 3 the number is 11 + 3 = 14, giving EMO_14_00; for set 0 and i = 0 it
        // is padded to EMO_01_00.
        const std::string frame = "EMO_" + engine::ZeroPad(kFirst[set] + i, 2) + "_00";
        auto* go =
            AddSprite(parent, "Preview" + std::to_string(i), "Emoticon", frame, 160, 160, 4)->gameObject();
        // The previews lie on top of each other at the parent's centre, so they start hidden and
        // the owner switches on the one to play.
        go->SetActive(false);
        previews[static_cast<size_t>(i)] = go;
    }
}

GameObject* BuildPopupEmoticonInfo(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupEmoticonInfo>(parent, PopupEmoticonInfo::kTemplate, 600, 700, &frame);
    auto self = Self(popup);
    // The sets are stacked in one place, and the popup keeps a reference to each in the order of
    // its number, so that it can show the one asked for.
    for (int set = 0; set < EmoticonInventoryManager::_AllEmoticonCount; ++set) {
        auto* slot = AddObject(frame, "Set" + std::to_string(set), {0, 120, 0});
        AddSprite(slot, "Image", "Emoticon", "emoticon_set_" + std::to_string(set), 140, 140, 2, {0, 140, 0});
        AddPreviews(slot, set, popup->_EmoticonPreviewAnis[static_cast<size_t>(set)]);
        popup->_EmoticonSlots[static_cast<size_t>(set)] = slot;
    }
    for (int i = 0; i < EmoticonInventoryManager::kPreviewCount; ++i) {
        // Button i is centred at -210 + 60 * i: the first at -210, the eighth at 210. At 56 wide
        // they stand 4 apart.
        auto* b = AddSliced(frame, "BtnPreview" + std::to_string(i), "btn_round", 56, 56, 3,
                            {-210 + 60.0f * i, -220, 0});
        // The index is captured by value because the loop variable is gone by the time of a click.
        // The buttons are shared by the sets, so the handler passes only the preview's number and
        // the popup knows the set.
        MakeButton(b, [self, i] {
            if (auto* p = self.get()) p->PlayAnimationPreview(i);
        });
    }
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// The tile of the selection popup. It has the deck tile's face and progress gauge, but instead of
// actions a single click on the picture, a selection frame and a cover.
GameObject* BuildSelectCardSlot(GameObject* parent) {
    auto* root = GameObject::Create(SelectCardSlot::kTemplate, parent);
    auto* tile = root->AddComponent<SelectCardSlot>();
    auto face = AddCardFace(root, 2);
    tile->_sprCardImage = face.image;
    tile->_lpCardName = face.name;
    tile->_lbCost = face.cost;
    tile->_lbLv = face.level;
    tile->_goSuperEff = face.instant;
    tile->_levelEffect = face.badge;
    tile->_posSpriteChanger = face.position;
    auto* level = AddSwitch(root, "LvSwitch", {"maxLv", "noMaxLv"}, {0, -112, 0});
    tile->_switchIsMaxLv = level;
    tile->_lbMaxLvCardCount = AddLabel(Case(level, "maxLv"), "MaxCount", 120, 24, 18, 6);
    tile->_sprExpGauge = AddGauge(Case(level, "noMaxLv"), "Gauge", 130, 18, 5);
    tile->_sprUpgradable = AddUpgradableMark(Case(level, "noMaxLv"), 130, 18, 6);
    tile->_lbCardCount = AddLabel(Case(level, "noMaxLv"), "Count", 120, 18, 16, 7);
    // The "deactive" case is left empty, so an unselected tile simply shows no frame.
    auto* selected = AddSwitch(root, "Selected", {"active", "deactive"});
    // Ten units larger than the picture, so 5 show on each side, and 160 wide in all, the width of
    // a cell in the popup's grid. Depth 9 keeps the frame visible over the cover at 8.
    AddSprite(Case(selected, "active"), "Frame", "Card", "card_select", kCardW + 10, kCardH + 10, 9);
    tile->_switchSelected = selected;
    tile->_goDeactive = AddSprite(root, "Deactive", "Card", "card_deactive", kCardW, kCardH, 8)->gameObject();
    auto self = Self(tile);
    MakeButton(face.image, [self] {
        if (auto* t = self.get()) t->OnClickCard();
    });
    return root;
}

GameObject* BuildPopupSelectCard(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup = PopupRoot<PopupSelectCard>(parent, PopupSelectCard::kTemplate, 680, 1100, &frame);
    // Four columns of 160 starting at -240 end at 240, which centres the grid in the 680-wide
    // popup.
    popup->_gridCardSlot = AddGrid(frame, "Grid", 160, 240, 4, {-240, 400, 0});
    auto self = Self(popup);
    // The caption starts empty because the changer added below supplies its text.
    auto* sort = AddButton(frame, "BtnSort", "btn_gray", "", 220, 60, 3, {-180, -490, 0}, [self] {
        if (auto* p = self.get()) p->OnClickSortButton();
    });
    // The texts are picked by their place in this list, and the card page's list differs: index 2
    // is UICard_Sort_006 here and UICard_Sort_003 there. A sort index must not be carried over
    // between the two.
    popup->changerParser = sort->gameObject()->FindChild("Caption")->AddComponent<TibLabelChangerParser>(
        std::vector<std::string>{TextId("UICard_Sort_001"), TextId("UICard_Sort_002"),
                                 TextId("UICard_Sort_006"), TextId("UICard_Sort_005")});
    popup->_btnGetButton =
        AddButton(frame, "BtnGet", "btn_green", TextId("PopupCommon_OK"), 220, 60, 3, {180, -490, 0}, [self] {
            if (auto* p = self.get()) p->OnClickRecvButton();
        });
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildDeckProfile(GameObject* parent) {
    auto* root = GameObject::Create(DeckProfile::kTemplate, parent);
    auto* profile = root->AddComponent<DeckProfile>();
    profile->_lbUserName = AddLabel(root, "Name", 300, 40, 28, 2, {0, 380, 0});
    profile->_lbCurrentElo = AddLabel(root, "Elo", 160, 34, 24, 2, {80, 330, 0});
    // The changer gets the stem "grade_", and the sprite starts on grade_00.
    profile->_sprChangerElo = AddSprite(root, "Grade", "League", "grade_00", 48, 48, 2, {-80, 330, 0})
                                  ->gameObject()
                                  ->AddComponent<TibSpriteChanger>("grade_");
    profile->_sprCountry = AddSprite(root, "Flag", "MatchFlag", "", 48, 32, 2, {-180, 380, 0});
    // Three columns of 160, the first centred at -160, so the middle column lies at 0.
    profile->_gridDeckSlot = AddGrid(root, "Deck", 160, 230, 3, {-160, 200, 0});
    return root;
}

// A fixed text on a bubble, with no component of its own, so nothing has to be filled in after it
// is created.
GameObject* BuildDeckApplyMessage(GameObject* parent) {
    auto* root = GameObject::Create("DeckApplyMessage", parent);
    auto* bg = AddSliced(root, "Bg", "speech_box", 420, 70, 20);
    AddText(bg->gameObject(), "Text", TextId("PopupDeckRecommendation_001"), 400, 60, 24, 21);
    return root;
}

GameObject* BuildPopupDeckRecommendation(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* popup =
        PopupRoot<PopupDeckRecommendation>(parent, PopupDeckRecommendation::kTemplate, 680, 1100, &frame);
    // A clipped window for the decks. It is 640 by 860 and so is a cell of the grid inside it, so
    // one deck fills the window when the view rests on a cell.
    auto* window = AddObject(frame, "Window", {0, 40, 0});
    auto* panel = window->AddComponent<gui::Panel>();
    panel->SetDepth(3);
    panel->SetClipping(gui::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 640, 860});
    popup->_panelOtherDeck = panel;
    popup->_gridDeckSlot = AddGrid(window, "Decks", 640, 860, 0);
    popup->_gridBtn = AddGrid(frame, "Toggles", 80, 60, 0, {-160, -440, 0});
    auto self = Self(popup);
    // The full number of toggles is made once, up front; hideInactive, set after the loop, lets
    // the grid close up over those that are switched off for a shorter list.
    for (int i = 0; i < PopupDeckRecommendation::MAX_DECK_CNT; ++i) {
        auto* s = AddSprite(popup->_gridBtn->gameObject(), "Toggle" + std::to_string(i), "Common",
                            "radio_off", 48, 48, 4);
        // The empty action is deliberate: the call is there to make the sprite clickable, and the
        // toggle added next does the work.
        MakeButton(s, [] {});
        auto* toggle = s->gameObject()->AddComponent<gui::Toggle>();
        // A different group from the card tiles' 21, so choosing a deck does not close a tile's
        // actions.
        toggle->group = 7;
        // The handler does not say which toggle changed, so OnToggleBtnClick has to find that out
        // from the toggles' own values.
        toggle->onChange.Add([self] {
            if (auto* p = self.get()) p->OnToggleBtnClick();
        });
        // Added in the order of creation, so the place in the list is the number of the deck.
        popup->_toggleBtnList.emplace_back(toggle);
    }
    popup->_gridBtn->hideInactive = true;
    auto* bar = AddSliced(frame, "ScrollBar", "scroll_bg", 500, 16, 4, {0, -390, 0});
    auto* scroll = bar->gameObject()->AddComponent<gui::ScrollBar>();
    // The bar reports its movement to the popup through the same kind of guarded handler, and the
    // popup reads the position from the _scrollBar it is given.
    scroll->onChange.Add([self] {
        if (auto* p = self.get()) p->OnChanged();
    });
    popup->_scrollBar = scroll;
    AddButton(frame, "BtnApply", "btn_green", TextId("PopupDeckRecommendation_002"), 240, 70, 4, {0, -500, 0},
              [self] {
                  if (auto* p = self.get()) p->OnClickApply();
              });
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

// The card page: the tabs, the presets, the deck grid with its summary, the owned and findable
// lists in a scroll view, the change-mode panel, and the emoticon tab.
GameObject* BuildUICard(GameObject* parent) {
    auto* root = GameObject::Create("UICard", parent);
    // Kept inactive through the whole build below and switched on as the last step, when the
    // page's fields and the hidden emoticon tab are in place.
    root->SetActive(false);
    auto* page = root->AddComponent<UICard>();
    auto self = Self(page);
    // The lowest of the page's panels. Those made below take 11 for the list, 12 for the change
    // panel, 13 for the selected card and 15 for dragged tiles; a higher panel draws above a lower
    // one whatever the depths of the widgets inside.
    root->AddComponent<gui::Panel>()->SetDepth(10);

    AddButton(root, "TabCard", "tab_on", TextId("UICard_Tab_Card"), 200, 60, 3, {-110, 520, 0}, [self] {
        if (auto* p = self.get()) p->OnClickCardTable();
    });
    AddButton(root, "TabEmoticon", "tab_off", TextId("UICard_Tab_Emoticon"), 200, 60, 3, {110, 520, 0},
              [self] {
                  if (auto* p = self.get()) p->OnClickEmoticonTable();
              });

    // Everything that belongs to the card tab hangs under this object, except the root for dragged
    // tiles, so changing tabs means switching one object.
    auto* cardTable = AddObject(root, "CardTable");
    page->_CardTable = cardTable;
    // The view's origin is its upper edge. The clip region below is 1000 high with its centre at
    // -500, so it covers 0 to -1000 here, which is 480 down to -520 on the page, and the content
    // grows downward from 0.
    auto* view = AddObject(cardTable, "ScrollView", {0, 480, 0});
    auto* viewPanel = view->AddComponent<gui::Panel>();
    viewPanel->SetDepth(11);
    viewPanel->SetClipping(gui::Clipping::SoftClip);
    viewPanel->SetBaseClipRegion({0, -500, 720, 1000});
    auto* scroll = view->AddComponent<gui::ScrollView>();
    scroll->movement = gui::ScrollView::Movement::Vertical;
    page->_scrollView = scroll;
    // Drags between the tiles scroll the page too.
    auto* dragArea = AddSliced(view, "DragArea", "white", 720, 1000, 0, {0, -500, 0});
    // Almost transparent, since it is there for touches and not to be seen. At depth 0 it lies
    // under the tiles and gets the drags that miss them.
    dragArea->SetAlpha(0.01f);
    dragArea->gameObject()->AddComponent<gui::BoxCollider>();
    dragArea->SetAutoResizeBoxCollider(true);
    dragArea->ResizeCollider();
    dragArea->gameObject()->AddComponent<UIDragScrollViewVertical>();
    auto* content = AddObject(view, "Content");
    // The sections that follow are rows of this table, made in the order they have on the page:
    // presets, deck, owned cards, findable cards. Their own contents are placed downward from 0.
    page->_tibTable = content->AddComponent<TibTable>();

    // Presets and sort order; hidden while a card is being placed.
    auto* presets = AddObject(content, "Presets");
    presets->AddComponent<TibTableRow>();
    page->_goDeckCollection = presets;
    AddSliced(presets, "Bg", "panel_dark", 700, 80, 0, {0, -40, 0});
    for (int i = 0; i < UICard::kPresetCount; ++i) {
        // Preset i is centred at -280 + 90 * i, so the second is at -190; 70-wide buttons leave 20
        // between them.
        auto* sw = AddSwitch(presets, "Preset" + std::to_string(i), {"lock", "unlock", "selected"},
                             {-280 + 90.0f * i, -40, 0});
        // A locked preset keeps its number, with the lock in the corner.
        AddSliced(Case(sw, "lock"), "Off", "btn_gray", 70, 60, 2)->SetAlpha(0.45f);
        AddSprite(Case(sw, "lock"), "Lock", "Common", "icon_lock", 24, 29, 4, {24, -16, 0});
        AddSliced(Case(sw, "unlock"), "Off", "btn_gray", 70, 60, 2);
        AddSliced(Case(sw, "selected"), "On", "btn_blue", 70, 60, 2);
        // The number and the click area are children of the switch and not of a case, so they stay
        // through all three states.
        auto* label = AddLabel(sw->gameObject(), "No", 60, 40, 26, 3);
        label->SetText(std::to_string(i + 1));
        auto* hit = AddSliced(sw->gameObject(), "Hit", "white", 70, 60, 1);
        hit->SetAlpha(0.01f);
        // Players see the numbers from 1, the page gets them from 0. A locked preset reports its
        // click as well, so telling the states apart is left to OnClickSelectPreset.
        MakeButton(hit, [self, i] {
            if (auto* p = self.get()) p->OnClickSelectPreset(i);
        });
        page->_PresetButtonSwitchs[static_cast<size_t>(i)] = sw;
    }
    auto* sort = AddButton(presets, "BtnSort", "btn_purple", "", 150, 60, 3, {270, -40, 0}, [self] {
        if (auto* p = self.get()) p->OnClickedDeckSort();
    });
    // Five texts, picked by their place in the list, which therefore has to keep the order of the
    // page's sort options.
    page->_lbDeckSortOptionLabel =
        sort->gameObject()->FindChild("Caption")->AddComponent<TibLabelChangerParser>(
            std::vector<std::string>{TextId("UICard_Sort_001"), TextId("UICard_Sort_002"),
                                     TextId("UICard_Sort_003"), TextId("UICard_Sort_004"),
                                     TextId("UICard_Sort_005")});

    // The deck: ten holders and the summary.
    auto* deckRow = AddObject(content, "Deck");
    deckRow->AddComponent<TibTableRow>();
    // A tile at 0.9 is 135 wide, which leaves 3 units in a cell of 138. Five columns from -276 to
    // 276 are centred, and ten holders make two rows.
    auto* deckGrid = AddGrid(deckRow, "DeckGrid", 138, 230, 5, {-276, -130, 0});
    // The tiles are drawn a little smaller than elsewhere, so five fit a row without overlapping.
    for (int i = 0; i < 10; ++i)
        AddObject(deckGrid->gameObject(), "Holder" + std::to_string(i))
            ->transform()
            .SetLocalScale({0.9f, 0.9f, 1});
    // Runs after the holders exist, since it is what puts them in their cells. The scale is on the
    // holders, so a tile put inside takes it on without being changed itself.
    deckGrid->Reposition();
    page->_gridDeckCardSlot = deckGrid;
    // The second row of tiles is centred at -360 and its gauges end near -469; the summary, 70
    // high around -520, begins at -485 and so stays clear of them.
    auto* summary = AddObject(deckRow, "DeckInfo", {0, -520, 0});
    auto* info = summary->AddComponent<DeckInfo>();
    AddSliced(summary, "Bg", "panel_bg", 700, 70, 0);
    // Each count beside the mark of what it counts: batters, pitchers, regular and instant cards,
    // and the average cost.
    const engine::Color ink = engine::Color::Black();
    AddSprite(summary, "BatterMark", "Card", "f", 30, 30, 1, {-305, 0, 0});
    info->_lbBatterCard = AddLabel(summary, "Batter", 50, 40, 24, 1, {-262, 0, 0}, ink);
    AddSprite(summary, "PitcherMark", "Card", "p", 30, 30, 1, {-200, 0, 0});
    info->_lbPitcherCard = AddLabel(summary, "Pitcher", 50, 40, 24, 1, {-157, 0, 0}, ink);
    auto* regular = AddSprite(summary, "NormalMark", "Card", "cardtype_bg_00", 96, 30, 1, {-70, 0, 0});
    AddText(regular->gameObject(), "Caption", TextId("PopupCardinfo_Regular"), 88, 26, 18, 2);
    info->_lbNormalCard = AddLabel(summary, "Normal", 50, 40, 24, 1, {4, 0, 0}, ink);
    auto* instant = AddSprite(summary, "SuperMark", "Card", "cardtype_bg_01", 96, 30, 1, {92, 0, 0});
    AddText(instant->gameObject(), "Caption", TextId("PopupCardinfo_Instant"), 88, 26, 18, 2);
    info->_lbSuperCard = AddLabel(summary, "Super", 50, 40, 24, 1, {166, 0, 0}, ink);
    AddSprite(summary, "CostMark", "Common", "icon_cost", 30, 30, 1, {225, 0, 0});
    auto* average = AddLabel(summary, "Average", 80, 40, 26, 2, {280, 0, 0}, ink);
    info->_lbAverageCost = average;
    // A second label one depth lower, shifted 2 right and 2 down. As a child of the average it
    // moves and hides with it, and the summary keeps a reference to both.
    auto* shadow = AddLabel(average->gameObject(), "Shadow", 80, 40, 26, 1, {2, -2, 0}, {0, 0, 0, 0.3f});
    info->_averageShadow = shadow->gameObject()->AddComponent<TibShadowLabel>();
    // Makes one advice badge with its text 50 units above the icon. id0 and id1 are texts 0 and 1
    // of CardNotification::SetNoti. The capture by reference is fine because the lambda is used
    // only within this function.
    auto badge = [&](const char* name, float x, const char* id0, const char* id1) {
        auto* b = AddSprite(summary, name, "Common", "warning_icon", 36, 36, 3, {x, 30, 0});
        auto* n = b->gameObject()->AddComponent<CardNotification>();
        n->_lcpNoti = AddLabel(b->gameObject(), "Text", 300, 50, 18, 4, {0, 50, 0})
                          ->gameObject()
                          ->AddComponent<TibLabelChangerParser>(std::vector<std::string>{id0, id1});
        return n;
    };
    // The first badge stands over the middle of the batter and pitcher group, the second over that
    // of the regular and instant group, and the third at the right end by the average.
    info->_cardTypeNoti = badge("TypeNoti", -230, TextId("DeckInfo_Noti_001"), TextId("DeckInfo_Noti_002"));
    info->_cardRankNoti = badge("RankNoti", 48, TextId("DeckInfo_Noti_003"), TextId("DeckInfo_Noti_004"));
    info->_cardCostNoti = badge("CostNoti", 318, TextId("DeckInfo_Noti_005"), TextId("DeckInfo_Noti_006"));
    page->_deckInfo = info;

    auto* owned = AddObject(content, "Owned");
    owned->AddComponent<TibTableRow>();
    page->_goCardCollection = owned;
    page->_lbFoundCount = AddLabel(owned, "FoundCount", 200, 40, 24, 2, {250, -20, 0});
    // Here the tiles have their full width of 150 in cells of 172, so four fit a row, centred from
    // -258 to 258.
    page->_gridSecondCardSlot = AddGrid(owned, "OwnedGrid", 172, 250, 4, {-258, -160, 0});
    auto* findable = AddObject(content, "Findable");
    findable->AddComponent<TibTableRow>();
    // A row of its own, separate from the owned cards, so the page can hide the section with its
    // title when it is not wanted.
    page->_goDeckFindable = findable;
    AddText(findable, "Title", TextId("UICard_Findable"), 400, 40, 24, 2, {0, -20, 0});
    page->_gridFindableCardSlot = AddGrid(findable, "FindableGrid", 172, 250, 4, {-258, -160, 0});

    // Below the deck while a card is being placed, above the trigger: the card takes touches.
    auto* change = AddObject(cardTable, "ChangePanel", {0, -345, 0});
    // Depth 12 lifts the panel above the scrolling list at 11. It is 310 high around -345 and so
    // covers -190 to -500 on the page.
    change->AddComponent<gui::Panel>()->SetDepth(12);
    AddSliced(change, "Bg", "panel_dark", 700, 310, 1);
    AddText(change, "Help", TextId("UICard_Change_001"), 600, 50, 24, 2, {0, 125, 0});
    page->_goChangePanel = change;
    auto* selected = AddObject(change, "Selected", {0, -25, 0});
    // A panel of its own puts the chosen card, with its many depths, wholly above the background
    // and help text of the panel at 12.
    selected->AddComponent<gui::Panel>()->SetDepth(13);
    page->_goSelectedCardContainer = selected;
    // Covers 720 by 1280 and leaves change mode on a tap. Its depth of 19 counts only within the
    // root's panel at 10, so it ranks above the widgets there but below the panels from 11 up.
    auto* trigger = AddSliced(cardTable, "ChangeTrigger", "white", 720, 1280, 19);
    trigger->SetAlpha(0.01f);
    page->_goChangeTrigger = trigger->gameObject();
    MakeButton(trigger, [self] {
        if (auto* p = self.get()) p->SetSelectMode();
    });
    // A tile being dragged or flying to its place draws above the lists and the panel.
    auto* lifted = AddObject(root, "DragDropRoot");
    // The highest panel of the page. It hangs under the root and outside the scroll view, so the
    // view's clipping does not cut off a tile being dragged.
    lifted->AddComponent<gui::Panel>()->SetDepth(15);
    lifted->AddComponent<gui::DragDropRoot>();

    // The emoticon tab.
    auto* emoticons = AddObject(root, "EmoticonTable");
    page->_EmotiTable = emoticons;
    auto* manager = emoticons->AddComponent<EmoticonInventoryManager>();
    manager->_Panel = emoticons->AddComponent<TibTable>();
    manager->_HaveEmoticons = AddGrid(emoticons, "Sets", 200, 240, 3, {-200, 380, 0});
    manager->_EmoticonCountLabel = AddLabel(emoticons, "Count", 160, 40, 26, 2, {260, 460, 0});
    // The cases are named after the set numbers, since the loop below looks them up by the number
    // turned into text.
    auto* inUse = AddSwitch(emoticons, "InUse", {"0", "1", "2"}, {0, 0, 0});
    manager->_EmoticonSwitch = inUse;
    for (int set = 0; set < EmoticonInventoryManager::_AllEmoticonCount; ++set) {
        // The temporary string lives until the end of this statement, long enough for the lookup;
        // its c_str() must not be kept for later.
        auto* c = Case(inUse, std::to_string(set).c_str());
        // The same set number picks the case, the frames and the place in the manager's array, so
        // the three stay in step.
        AddPreviews(c, set, manager->_EmoticonPreviewAnis[static_cast<size_t>(set)]);
    }
    auto managerRef = Self(manager);
    // The same row of buttons as in the emoticon popup, but the handler calls the manager, which
    // knows the set in use.
    for (int i = 0; i < EmoticonInventoryManager::kPreviewCount; ++i) {
        auto* b = AddSliced(emoticons, "BtnPreview" + std::to_string(i), "btn_round", 56, 56, 3,
                            {-210 + 60.0f * i, -200, 0});
        MakeButton(b, [managerRef, i] {
            if (auto* m = managerRef.get()) m->PlayAnimationPreview(i);
        });
    }
    page->_EmoticonInventory = manager;
    // The page opens on the card tab, so this one starts hidden; it is switched off only after the
    // manager has been wired.
    emoticons->SetActive(false);
    root->SetActive(true);
    return root;
}

}  // namespace

// Goes through the template registry instead of calling BuildUICard directly, so it depends on
// RegisterCardTemplates having run.
engine::GameObject* BuildCardPage(engine::GameObject* parent) {
    return engine::Resources::Instantiate("UICard", parent);
}

// Stores the builders by name and builds nothing yet. Most names come from the component's
// kTemplate, which keeps them equal to the name the builder gives its root; the three written out
// here must be kept equal to the builders' by hand.
void RegisterCardTemplates() {
    engine::Templates::Register("UICard", BuildUICard);
    engine::Templates::Register(DeckCardSlot::kTemplate, BuildDeckCardSlot);
    engine::Templates::Register(FindableDeckCardSlot::kTemplate, BuildFindableDeckCardSlot);
    engine::Templates::Register(CardSlot::kTemplate, BuildCardSlot);
    // The profile's deck row is made of these tiles.
    PopupProfile::fillCardTile = [](GameObject* tile, const DeckUnit& unit, int level) {
        // A null tile and a tile without a CardSlot are both passed over. The argument true makes
        // the search take in inactive objects too, so a tile can be filled before it is shown.
        if (auto* slot = tile ? tile->GetComponentInChildren<CardSlot>(true) : nullptr)
            slot->SetInfo(unit, level);
    };
    engine::Templates::Register("CardAttributeSlot", BuildCardAttributeSlot);
    engine::Templates::Register(PopupTacticCardInfo::kTemplate, BuildPopupTacticCardInfo);
    engine::Templates::Register(CardUpgradeAttributeSlot::kTemplate, BuildCardUpgradeAttributeSlot);
    engine::Templates::Register(PopupCardUpgrade::kTemplate, BuildPopupCardUpgrade);
    engine::Templates::Register(PopupDeckPresetBuy::kTemplate, BuildPopupDeckPresetBuy);
    engine::Templates::Register(EmoticonInventorySlot::kTemplate, BuildEmoticonInventorySlot);
    engine::Templates::Register(PopupEmoticonInfo::kTemplate, BuildPopupEmoticonInfo);
    engine::Templates::Register(SelectCardSlot::kTemplate, BuildSelectCardSlot);
    engine::Templates::Register(PopupSelectCard::kTemplate, BuildPopupSelectCard);
    engine::Templates::Register(DeckProfile::kTemplate, BuildDeckProfile);
    engine::Templates::Register("DeckApplyMessage", BuildDeckApplyMessage);
    engine::Templates::Register(PopupDeckRecommendation::kTemplate, BuildPopupDeckRecommendation);
}
