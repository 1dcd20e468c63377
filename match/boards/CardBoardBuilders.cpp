/*
 * Builds the card boards of the live and replay match screens as trees of game objects and hands
 * the parts to the fields the board classes work with. BuildLiveBoards and BuildReplayControls are
 * the entry points: each builds a home and an away board, gives both a win card, adds the batting
 * bar and sets them on the screen. The live one ends with the tutorial, which reads the finished
 * boards. Boards and cards stay inactive until their parts are wired. Positions are local to the
 * parent group, and a higher depth draws in front.
 */
#include "match/boards/CardBoardBuilders.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/gui/AnimationClip.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenColor.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/TweenScale.h"
#include "match/boards/CardDeckBoardLiveMine.h"
#include "match/boards/CardDeckBoardLiveOther.h"
#include "match/boards/CardLevelEffect.h"
#include "match/boards/CostIcon.h"
#include "match/boards/TacticCardBtnSlot.h"
#include "match/boards/TacticCardSimpleSlot.h"
#include "match/live/BattingBar.h"
#include "match/live/EmoticonSlot.h"
#include "match/live/MatchWidgets.h"
#include "match/live/UIMainGameLive.h"
#include "match/live/WinCard.h"
#include "match/replay/CardDeckBoardReplay.h"
#include "match/replay/UIMainGameReplay.h"
#include "match/tutorial/TutorialManager.h"
#include "ui/TemplateParts.h"
#include "ui/TibCase.h"
#include "ui/TibLabelParser.h"
#include "ui/TibShadowLabel.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"
#include "ui/TibTimer.h"

using engine::GameObject;
using engine::Vector3;
using gui::AnimationClip;
using gui::AnimationCurve;
using gui::ClipProperty;

namespace cardboards {

namespace {

constexpr const char* kMainGame = "MainGame";
constexpr const char* kCardAtlas = "Card";
constexpr int kCardW = 120;
constexpr int kCardH = 165;
// Heights over the board's group: the bottom group sits 560 below the screen's middle, the top
// group 560 above it, with the scoreboard under the top edge.
constexpr float kHandY = 120;
// With the bottom group 560 below the middle, the home result card is centred at -260 on the
// screen, and kAwayResultY puts the live away one at 560 - 400 = 160. The tutorial's speech box
// fits the gap between them.
constexpr float kHomeResultY = 300;
constexpr float kAwayHandY = -140;
constexpr float kAwayInfoY = -270;
constexpr float kAwayResultY = -400;
// The batting bar under the screen's middle (clear of the play's banners there), above the
// player's result card.
constexpr float kBarY = -130;
constexpr float kReplayAwayDrop = 50;
// The middle of a card picture's name plate, in card heights from its centre.
constexpr float kNamePlateY = -0.345f;

using uiparts::Child;

gui::Sprite* SpriteAt(GameObject* parent, const std::string& name, const char* atlas,
                      const std::string& sprite, int w, int h, int depth, Vector3 pos = {}) {
    return uiparts::AddSprite(parent, name, atlas, sprite, w, h, depth, pos, false);
}

gui::Label* LabelAt(GameObject* parent, const std::string& name, int w, int size, int depth, Vector3 pos) {
    return uiparts::AddLineLabel(parent, name, w, size, depth, pos);
}

gui::Texture* TextureAt(GameObject* parent, const std::string& name, int w, int h, int depth,
                        Vector3 pos = {}) {
    auto* tex = Child(parent, name, pos)->AddComponent<gui::Texture>();
    tex->SetDimensions(w, h);
    tex->SetDepth(depth);
    return tex;
}

// The level badge of a card view.
CardLevelEffect* Badge(GameObject* parent, Vector3 pos, int depth) {
    return CardLevelEffect::Create(parent, pos, 36, depth);
}

// The tween is switched off as it is added, so nothing moves until other code enables it. The end
// points are the caller's to set.
template <class T>
T* DisabledTween(GameObject* go, float duration) {
    auto* t = go->AddComponent<T>();
    t->duration = duration;
    t->SetEnabled(false);
    return t;
}

// Registers the entry clip and one clip per showdown outcome. The endings must match those in
// CardDeckBoard::ClipName, or a clip asked for by that name is not there. Each clip scales from 1
// to its peak at 0.15 s and back at 0.3 s: a loss dips to 0.9, a super win swells to 1.3, and a
// draw, peaking at 1.0, shows no motion.
void AddCardClips(gui::ClipPlayer* player, const char* prefix) {
    auto pop = [&](const char* ending, float peak) {
        AnimationClip clip(std::string(prefix) + ending);
        clip.AddCurve("", ClipProperty::ScaleX, AnimationCurve::Polyline({{0, 1}, {0.15f, peak}, {0.3f, 1}}));
        clip.AddCurve("", ClipProperty::ScaleY, AnimationCurve::Polyline({{0, 1}, {0.15f, peak}, {0.3f, 1}}));
        player->AddClip(std::move(clip));
    };
    pop("_card_in", 1.15f);
    pop("_card_super_lose", 0.8f);
    pop("_card_super_win", 1.3f);
    pop("_card_lose", 0.9f);
    pop("_card_win", 1.15f);
    pop("_card_draw", 1.0f);
}

}  // namespace

// Builds a playable card centred at x in the hand row. It is activated last, so the slot is not
// live before its fields are set. The lift tween sets a whole local position, so x is repeated in
// its end points; without it the lift would pull the card to the middle.
TacticCardBtnSlot* BuildHandCard(GameObject* parent, GameObject* dropZone, float x) {
    auto* go = Child(parent, "Card", {x, 0, 0});
    go->SetActive(false);
    go->AddComponent<gui::BoxCollider>()->SetSize({kCardW, kCardH, 0});
    // Two scale tweens (lift, shrink), then three position tweens (lift, flight, return).
    auto* lift = DisabledTween<gui::TweenScale>(go, 0.15f);
    lift->from = {1, 1, 1};
    lift->to = {1.1f, 1.1f, 1};
    auto* shrink = DisabledTween<gui::TweenScale>(go, 0.3f);
    shrink->from = {1, 1, 1};
    shrink->to = {0.6f, 0.6f, 1};
    auto* up = DisabledTween<gui::TweenPosition>(go, 0.15f);
    up->from = {x, 0, 0};
    up->to = {x, 30, 0};
    // Flight and return get a duration but no end points here. BuildSimpleCard hands its tweens to
    // the slot; this builder hands over none, so code that looks them up by type depends on the
    // order in which they are added.
    DisabledTween<gui::TweenPosition>(go, 0.3f);
    DisabledTween<gui::TweenPosition>(go, 0.2f);
    auto* slot = go->AddComponent<TacticCardBtnSlot>();
    // The hold preview has its own one-second routine; drags start on movement.
    slot->restriction = gui::DragDropItem::Restriction::None;
    slot->_dropZone = dropZone;
    slot->_texCard = TextureAt(go, "Picture", kCardW, kCardH, 20);
    slot->_lpCardName = LabelAt(go, "Name", kCardW - 16, 18, 22, {0, kNamePlateY * kCardH, 0})
                            ->gameObject()
                            ->AddComponent<TibLabelParser>();
    slot->_lbCost = LabelAt(go, "Cost", 30, 22, 22, {-kCardW / 2.0f + 14, kCardH / 2.0f - 14, 0});
    // Depth 24 lies over the picture, the texts and the badge, so the whole card dims. The
    // description at 40 stays clear of it, and the glow at 19 shows only as a rim of 10 around the
    // picture.
    slot->_sprDisable = SpriteAt(go, "Disable", "Common", "white", kCardW, kCardH, 24);
    slot->_sprDisable->SetColor({0, 0, 0, 0.5f});
    auto* desc = SpriteAt(go, "Desc", "Common", "white", 220, 90, 40, {0, kCardH / 2.0f + 50, 0});
    desc->SetColor({0, 0, 0, 0.8f});
    slot->_goDesc = desc->gameObject();
    slot->_lbDesc = LabelAt(desc->gameObject(), "Label", 210, 18, 41, {});
    slot->_sprEyeMark = SpriteAt(go, "Eye", kMainGame, "eye_mark", 24, 24, 23, {kCardW / 2.0f - 14, 0, 0});
    slot->_levelEffect = Badge(go, {kCardW / 2.0f - 16, kCardH / 2.0f - 16, 0}, 23);
    slot->_goSuperEff =
        SpriteAt(go, "SuperEff", kCardAtlas, "ef_super_00", kCardW + 20, kCardH + 20, 19)->gameObject();
    go->SetActive(true);
    return slot;
}

// The smaller card view for hands that are shown but not played: the live away board and both
// replay boards. It has no collider, and its two tweens go straight into the slot's fields.
TacticCardSimpleSlot* BuildSimpleCard(GameObject* parent, float x) {
    auto* go = Child(parent, "SimpleCard", {x, 0, 0});
    go->SetActive(false);
    auto* slot = go->AddComponent<TacticCardSimpleSlot>();
    auto* scale = DisabledTween<gui::TweenScale>(go, 0.15f);
    scale->from = {1, 1, 1};
    scale->to = {1.15f, 1.15f, 1};
    auto* lift = DisabledTween<gui::TweenPosition>(go, 0.15f);
    lift->from = {x, 0, 0};
    lift->to = {x, 20, 0};
    slot->_tsSlot = scale;
    slot->_tpSlot = lift;
    slot->_texCard = TextureAt(go, "Picture", 80, 110, 20);
    slot->_lpCardName = LabelAt(go, "Name", 70, 14, 22, {0, kNamePlateY * 110, 0})
                            ->gameObject()
                            ->AddComponent<TibLabelParser>();
    slot->_lbCost = LabelAt(go, "Cost", 24, 16, 22, {-30, 44, 0});
    slot->_sprDisable = SpriteAt(go, "Disable", "Common", "white", 80, 110, 24);
    slot->_sprDisable->SetColor({0, 0, 0, 0.5f});
    slot->_levelEffect = Badge(go, {28, 44, 0}, 23);
    slot->_goSuperEff = SpriteAt(go, "SuperEff", kCardAtlas, "ef_super_00", 96, 126, 19)->gameObject();
    go->SetActive(true);
    return slot;
}

// One point of a cost row. Unlike the cards it is left inactive, because CardDeckBoard::LightIcons
// switches on as many as the cost lights. Scale and alpha share a length of 0.2 s, so growing and
// fading in end together.
CostIcon* BuildCostIcon(GameObject* parent, float x) {
    gui::Sprite* s = SpriteAt(parent, "CostIcon", kMainGame, "cost_icon", 22, 22, 15, {x, 0, 0});
    GameObject* go = s->gameObject();
    go->SetActive(false);
    auto* ts = DisabledTween<gui::TweenScale>(go, 0.2f);
    ts->from = {0.3f, 0.3f, 1};
    ts->to = {1, 1, 1};
    auto* ta = DisabledTween<gui::TweenAlpha>(go, 0.2f);
    ta->from = 0;
    ta->to = 1;
    auto* icon = go->AddComponent<CostIcon>();
    icon->_ts = ts;
    icon->_ta = ta;
    return icon;
}

// The holder carries the clips and the picture below it the tweens, so a clip's scale and the
// scale tween act on different objects and do not overwrite each other. All visible parts hang
// below the picture, which is what CardDeckBoard::ShowResultCard switches. BuildTutorial finds the
// holder as the picture's parent, so no object may come between them.
void BuildResultCard(CardDeckBoard* board, const char* prefix, float y) {
    GameObject* root = board->gameObject();
    auto* holder = Child(root, "ResultCard", {0, y, 0});
    auto* clips = holder->AddComponent<gui::ClipPlayer>();
    AddCardClips(clips, prefix);
    board->_anim = clips;
    gui::Texture* picture = TextureAt(holder, "Picture", 160, 220, 30);
    GameObject* face = picture->gameObject();
    board->_texCardResult = picture;
    board->_tpCardResult = DisabledTween<gui::TweenPosition>(face, 0.3f);
    auto* ts = DisabledTween<gui::TweenScale>(face, 0.3f);
    ts->from = {0.6f, 0.6f, 1};
    board->_tsCardResult = ts;
    // Darkens the losing look to 0.6 grey. The start is plain white, so rewinding the tween in
    // CardDeckBoard::OnTurnReady brings the normal colours back.
    auto* tc = DisabledTween<gui::TweenColor>(face, 0.3f);
    tc->from = {1, 1, 1, 1};
    tc->to = {0.6f, 0.6f, 0.6f, 1};
    board->_tcCardResult = tc;
    board->_lpCardResultName = LabelAt(face, "Name", 140, 20, 32, {0, kNamePlateY * 220, 0})
                                   ->gameObject()
                                   ->AddComponent<TibLabelParser>();
    board->_lbCardResultCost = LabelAt(face, "Cost", 36, 24, 32, {-62, 92, 0});
    board->_lbCardLevel = LabelAt(face, "Level", 60, 18, 32, {44, -36, 0});
    board->_goSuperEff = SpriteAt(face, "SuperEff", kCardAtlas, "ef_super_00", 190, 250, 29)->gameObject();
    board->_levelEffect = Badge(face, {58, 90, 0}, 33);
    // Beside the card and shown with it.
    gui::Label* compare = LabelAt(face, "CompareCost", 60, 40, 34, {110, 0, 0});
    auto* shadow = LabelAt(compare->gameObject(), "Shadow", 60, 40, 33, {2, -2, 0});
    shadow->SetColor({0, 0, 0, 0.6f});
    board->_lbCardCompareCost = compare;
    board->_lbCardCompareCostShadow = compare->gameObject()->AddComponent<TibShadowLabel>();
    gui::Sprite* sweep = SpriteAt(face, "LightSweep", kMainGame, "light_sweep", 60, 220, 35, {-100, 0, 0});
    auto* move = DisabledTween<gui::TweenPosition>(sweep->gameObject(), 0.4f);
    move->from = {-100, 0, 0};
    move->to = {100, 0, 0};
    board->_tpLightEffect = move;
}

// The player's own board also holds the rival's cost row. At height 900 in a group 560 below the
// middle, that row shows at 340, in the upper half of the screen.
CardDeckBoardLiveMine* BuildLiveMine(GameObject* parent) {
    auto* go = Child(parent, "DeckBoardHome");
    go->SetActive(false);
    auto* board = go->AddComponent<CardDeckBoardLiveMine>();
    BuildResultCard(board, CardDeckBoardLiveMine::kPrefix, kHomeResultY);
    // The zone covers heights 270 to 770, while a resting hand card ends at 120 + 82.5 = 202.5, so
    // a card has to be carried upwards to reach it.
    auto* zone = Child(go, "DropZone", {0, 520, 0});
    zone->AddComponent<gui::BoxCollider>()->SetSize({600, 500, 0});
    // The height equals kHomeResultY, so a decided card's destination is where the result card
    // appears; change the two together.
    board->_goDecidedCardDest = Child(go, "DecidedCardDest", {0, 300, 0});
    auto* hand = Child(go, "Hand", {0, kHandY, 0});
    // The third slot sits in the middle: with a step of 128, slots 0 to 4 get x -256, -128, 0, 128
    // and 256.
    for (int i = 0; i < CardDeckBoard::TacticCardNum; ++i)
        board->_listTacticCardBtnSlot.emplace_back(BuildHandCard(hand, zone, (i - 2) * (kCardW + 8.0f)));
    auto* timer = Child(go, "Timer", {0, 220, 0})->AddComponent<TibTimer>();
    timer->_lbRemainTime = LabelAt(timer->gameObject(), "Label", 80, 30, 16, {});
    timer->_timerType = TibTimer::TIMER_TYPE::TIMER_S_NUMBER_ONLY;
    board->_timer = timer;
    auto* costs = Child(go, "Cost", {-170, 20, 0});
    auto* enemyCosts = Child(go, "CostEnemy", {-170, 900, 0});
    // Fifteen icons 24 apart span -11 to 347, and the gauge, 360 wide and centred at 168, runs
    // from -12 to 348. A change to the count or the step needs a matching gauge width and centre.
    for (int i = 0; i < 15; ++i) {
        board->_listCostIcon.emplace_back(BuildCostIcon(costs, i * 24.0f));
        board->_listCostIcon_Enemy.emplace_back(BuildCostIcon(enemyCosts, i * 24.0f));
    }
    auto gauge = [&](GameObject* at) {
        gui::Sprite* s = SpriteAt(at, "Gauge", kMainGame, "cost_gauge", 360, 10, 14, {168, -18, 0});
        s->SetType(gui::BasicSprite::Type::Filled);
        s->SetFillDirection(gui::BasicSprite::FillDirection::Horizontal);
        s->SetFillAmount(0);
        return s;
    };
    board->_sprGaugeCost = gauge(costs);
    board->_sprGaugeCost_Enemy = gauge(enemyCosts);
    board->_lbCost = LabelAt(costs, "Label", 40, 26, 16, {-34, 0, 0});
    board->_lbCost_Enemy = LabelAt(enemyCosts, "Label", 40, 26, 16, {-34, 0, 0});
    engine::Ref<CardDeckBoardLiveMine> self(board);
    uiparts::AddButton(
        go, "BtnEmoticon", kMainGame, "btn_emoticon", {300, -30, 0},
        [self] {
            if (auto* b = self.get()) b->OnClickEmoticon();
        },
        72, 72, 16);
    go->SetActive(true);
    return board;
}

// The rival's board gets no timer and no cost row, since BuildLiveMine places the rival's cost.
// CostTarget has no picture; it only marks a position, 40 below the name row, for
// _goResultCardFrom.
CardDeckBoardLiveOther* BuildLiveOther(GameObject* parent) {
    auto* go = Child(parent, "DeckBoardAway");
    go->SetActive(false);
    auto* board = go->AddComponent<CardDeckBoardLiveOther>();
    BuildResultCard(board, CardDeckBoardLiveOther::kPrefix, kAwayResultY);
    board->_lbTeamName = LabelAt(go, "TeamName", 240, 26, 16, {60, kAwayInfoY, 0});
    board->_texFlag = TextureAt(go, "Flag", 40, 28, 16, {-90, kAwayInfoY, 0});
    board->_goResultCardFrom = Child(go, "CostTarget", {-170, kAwayInfoY - 40, 0});
    auto* hand = Child(go, "Hand", {0, kAwayHandY, 0});
    for (int i = 0; i < CardDeckBoard::TacticCardNum; ++i)
        board->_listTacticCardSimpleSlot.emplace_back(BuildSimpleCard(hand, (i - 2) * 88.0f));
    go->SetActive(true);
    return board;
}

// Both boards must be complete before this runs: it copies the home board's card slots and takes
// the parents of both result pictures. Its layers are ordered by depth: background 90, speech box
// 95 to 97, touch help from 225 up, which is above even a hand card lifted from 20 to 120.
TutorialManager* BuildTutorial(UIMainGameLive* screen, CardDeckBoardLiveMine* home,
                               CardDeckBoardLiveOther* away) {
    GameObject* screenObject = screen->gameObject();
    auto* go = Child(screenObject, "TutorialManager");
    go->SetActive(false);
    auto* tutorial = go->AddComponent<TutorialManager>();
    // Above the boards and the hand, below what a step lifts by 100.
    gui::Sprite* bg = SpriteAt(go, "BgBlack", "Common", "white", 2000, 3000, 90);
    bg->SetColor({0, 0, 0, 0.6f});
    bg->gameObject()->AddComponent<gui::BoxCollider>()->SetSize({2000, 3000, 0});
    engine::Ref<TutorialManager> self(tutorial);
    bg->gameObject()->AddComponent<gui::Button>()->onClick.Add([self] {
        if (auto* t = self.get()) t->OnClickBlackBg();
    });
    bg->gameObject()->SetActive(false);
    tutorial->_bgBlack = bg->gameObject();
    // The speech box sits in the gap between the two result cards, which a showdown step lifts
    // above the background, and above the hand card and its pointing hand.
    constexpr float kBoxY = -50;
    // The away result card ends at 160 - 110 = 50 and the home one begins at -260 + 110 = -150. A
    // box 160 high centred at -50 covers 30 to -130, leaving 20 free on either side; a much taller
    // one would slide under a lifted card.
    gui::Sprite* box = SpriteAt(go, "Desc", "Common", "white", 600, 160, 95, {0, kBoxY, 0});
    box->SetColor({1, 1, 1, 0.95f});
    gui::Label* text = uiparts::AddLabel(box->gameObject(), "Text", 560, 140, 26, 96, {});
    text->SetColor({0.1f, 0.1f, 0.1f, 1});
    tutorial->_lbparserDesc = text->gameObject()->AddComponent<TibLabelParser>();
    box->gameObject()->SetActive(false);
    tutorial->_desc = box->gameObject();
    // The guide's faces belong to the speech box: they go with it.
    for (int i = 0; i < 8; ++i) {
        // The names run from EMO_01_00 to EMO_08_00. All eight faces share one spot and depth and
        // start hidden, so showing one means hiding the one before.
        gui::Sprite* face =
            SpriteAt(box->gameObject(), "GuideEmote" + std::to_string(i), "Emoticon",
                     "EMO_0" + std::to_string(i % 8 + 1) + "_00", 120, 120, 97, {-240, 120, 0});
        auto* slot = face->gameObject()->AddComponent<EmoticonSlot>();
        face->gameObject()->SetActive(false);
        tutorial->_emoticonSlots.emplace_back(slot);
    }
    auto* help = Child(go, "TouchHelp");
    // The hand pokes at the card's picture, above its name plate.
    auto* hand = SpriteAt(help, "Hand", kMainGame, "touch_hand", 80, 80, 230, {30, -5, 0});
    auto* poke = DisabledTween<gui::TweenPosition>(hand->gameObject(), 0.6f);
    poke->from = {30, -5, 0};
    poke->to = {20, 15, 0};
    poke->style = gui::Tweener::Style::PingPong;
    // The preview clears the card under it, also while that card is lifted by a first tap.
    tutorial->_texTouchHelpCard = TextureAt(help, "Card", 90, 124, 225, {0, 195, 0});
    // Cost and name are placed by hand over the preview: 195 - 0.345 * 124 gives the name's 152.
    // The preview starts at 133, while a hand card lifted by 30 and scaled by 1.1 reaches 120.75,
    // so moving it down soon makes them overlap.
    tutorial->_lbTouchHelpCardCost = LabelAt(help, "Cost", 30, 20, 226, {-31, 243, 0});
    tutorial->_lbpTouchHelpCardName =
        LabelAt(help, "Name", 80, 14, 226, {0, 152, 0})->gameObject()->AddComponent<TibLabelParser>();
    help->SetActive(false);
    tutorial->_goTouchHelp = help;
    for (auto& slot : home->_listTacticCardBtnSlot) tutorial->_tacticCards.push_back(slot);
    // The card to play at each turn start, both result cards at each showdown.
    auto card = [&](int slot) {
        return engine::Ref<GameObject>(
            home->_listTacticCardBtnSlot[static_cast<std::size_t>(slot)]->gameObject());
    };
    auto results = [&] {
        tutorial->_highlightedObjects.emplace_back(home->_texCardResult->transform().Parent()->gameObject());
        tutorial->_highlightedObjects.emplace_back(away->_texCardResult->transform().Parent()->gameObject());
    };
    // The objects form one flat list, with the group sizes in a second one. Three rounds give
    // sizes 1, 2, 1, 2, 1, 2, so the groups start at 0, 1, 3, 4, 6 and 7, and both lists have to
    // grow together. The first round points at slot 4, so the hand needs at least five slots.
    for (int step = 0; step < 3; ++step) {
        tutorial->_highlightedObjects.push_back(card(step == 0 ? 4 : 2));
        results();
        tutorial->_highlightedObjectsCount.push_back(1);
        tutorial->_highlightedObjectsCount.push_back(2);
    }
    go->SetActive(true);
    screen->_tutorialManager = tutorial;
    return tutorial;
}

// Each board gets its own win card, but both cards receive the same two anchors, because either
// team's card may belong at the batter or the pitcher; CardDeckBoard::HandOffWinCard chooses. The
// tutorial comes last since it reads the slots and result cards of both boards.
void BuildLiveBoards(UIMainGameLive* screen, GameObject* top, GameObject* bottom) {
    auto* home = BuildLiveMine(bottom);
    auto* away = BuildLiveOther(top);
    GameObject* screenObject = screen->gameObject();
    auto* batter = Child(screenObject, "WinCardBatter", {-150, -120, 0});
    auto* pitcher = Child(screenObject, "WinCardPitcher", {150, 160, 0});
    home->_winCard = matchwidgets::BuildWinCard(screenObject, batter, pitcher);
    away->_winCard = matchwidgets::BuildWinCard(screenObject, batter, pitcher);
    auto* bar = matchwidgets::BuildBattingBar(screenObject);
    bar->transform().SetLocalPosition({0, kBarY, 0});
    screen->_deckBoardHome = home;
    screen->_deckBoardAway = away;
    screen->_battingBar = bar;
    BuildTutorial(screen, home, away);
}

// The away heights include the drop of 50, which stacks the rows closely: hand from -135 to -245,
// costs at -280, name and flag at -320, result card from -340 down. On the home board the hand is
// at 120, costs at 20 and names at -20, with the result card above them at 300.
CardDeckBoardReplay* BuildReplayBoard(GameObject* parent, bool home) {
    auto* go = Child(parent, home ? "DeckBoardHome" : "DeckBoardAway");
    go->SetActive(false);
    auto* board = go->AddComponent<CardDeckBoardReplay>();
    board->_teamType = home ? match::net::TeamType::HOME : match::net::TeamType::AWAY;
    // The away team's hand is shown in a replay: its board sits lower, clear of the scoreboard.
    const float drop = home ? 0 : kReplayAwayDrop;
    BuildResultCard(board, home ? "home" : "away", home ? kHomeResultY : kAwayResultY - drop);
    const float handY = home ? kHandY : kAwayHandY - drop;
    auto* hand = Child(go, "Hand", {0, handY, 0});
    for (int i = 0; i < CardDeckBoard::TacticCardNum; ++i)
        board->_listTacticCardSimpleSlot.emplace_back(BuildSimpleCard(hand, (i - 2) * 88.0f));
    const float infoY = home ? 20 : kAwayInfoY + 40 - drop;
    // The name right of the middle, clear of the centre fielder under the away team's row.
    board->_lbTeamName = LabelAt(go, "TeamName", 220, 26, 16, {150, infoY - 40, 0});
    board->_texFlag = TextureAt(go, "Flag", 40, 28, 16, {-90, infoY - 40, 0});
    board->_lbLv = LabelAt(go, "Level", 60, 24, 16, {270, infoY - 40, 0});
    auto* badge = SpriteAt(go, "LevelBadge", kMainGame, "lv_001", 36, 36, 16, {306, infoY - 40, 0});
    board->_sprChangerLv = badge->gameObject()->AddComponent<TibSpriteChanger>("lv_");
    auto* timer = Child(go, "Timer", {220, handY + 110, 0})->AddComponent<TibTimer>();
    timer->_lbRemainTime = LabelAt(timer->gameObject(), "Label", 80, 30, 16, {});
    timer->_timerType = TibTimer::TIMER_TYPE::TIMER_S_NUMBER_ONLY;
    board->_timer = timer;
    auto* costs = Child(go, "Cost", {-170, infoY, 0});
    for (int i = 0; i < 15; ++i) board->_listCostIcon.emplace_back(BuildCostIcon(costs, i * 24.0f));
    gui::Sprite* gauge = SpriteAt(costs, "Gauge", kMainGame, "cost_gauge", 360, 10, 14, {168, -18, 0});
    gauge->SetType(gui::BasicSprite::Type::Filled);
    gauge->SetFillDirection(gui::BasicSprite::FillDirection::Horizontal);
    gauge->SetFillAmount(0);
    board->_sprGaugeCost = gauge;
    board->_lbCost = LabelAt(costs, "Label", 40, 26, 16, {-34, 0, 0});
    go->SetActive(true);
    return board;
}

// Sets up the boards, win cards and bar as BuildLiveBoards does, then adds playback buttons in
// place of the tutorial.
void BuildReplayControls(UIMainGameReplay* screen, GameObject* topLeft, GameObject* top, GameObject* bottom) {
    auto* home = BuildReplayBoard(bottom, true);
    auto* away = BuildReplayBoard(top, false);
    GameObject* screenObject = screen->gameObject();
    auto* batter = Child(screenObject, "WinCardBatter", {-150, -120, 0});
    auto* pitcher = Child(screenObject, "WinCardPitcher", {150, 160, 0});
    home->_winCard = matchwidgets::BuildWinCard(screenObject, batter, pitcher);
    away->_winCard = matchwidgets::BuildWinCard(screenObject, batter, pitcher);
    auto* bar = matchwidgets::BuildBattingBar(screenObject);
    bar->transform().SetLocalPosition({0, kBarY, 0});
    screen->_deckBoardHome = home;
    screen->_deckBoardAway = away;
    screen->_battingBar = bar;

    // Along the top row, clear of the scoreboard and of the away team's hand below it: pause and
    // speed at the left edge, exit at the right one.
    engine::Ref<UIMainGameReplay> self(screen);
    auto button = [&](const char* name, const char* atlas, const char* sprite, float x,
                      std::function<void(UIMainGameReplay*)> action) {
        gui::Sprite* s = SpriteAt(topLeft, name, atlas, sprite, 64, 64, 50, {x, -60, 0});
        s->gameObject()->AddComponent<gui::BoxCollider>()->SetSize({64, 64, 0});
        // The handler outlives this function's locals, so it copies the Ref and the action, and it
        // does nothing when the Ref no longer yields a screen.
        s->gameObject()->AddComponent<gui::Button>()->onClick.Add([self, action] {
            if (auto* screen = self.get()) action(screen);
        });
        return s;
    };
    // Pause and play share the spot at x -20 and are both active when this returns; the screen
    // receives both objects so that it can show one at a time. Speed sits 72 further right, 8
    // clear of these 64 wide buttons.
    screen->_goBtnPause = button("Pause", kMainGame, "btn_pause", -20, [](UIMainGameReplay* s) {
                              s->OnClickPause();
                          })->gameObject();
    screen->_goBtnPlay = button("Play", "Common", "btn_play", -20, [](UIMainGameReplay* s) {
                             s->OnClickPlay();
                         })->gameObject();
    gui::Sprite* speed =
        button("Speed", kMainGame, "speed_1", 52, [](UIMainGameReplay* s) { s->OnClickChangeSpeed(); });
    screen->_changer = speed->gameObject()->AddComponent<TibSpriteChanger>("speed_");
    button("Exit", kMainGame, "btn_exit", 600, [](UIMainGameReplay* s) { s->OnClickExit(); });
}

}  // namespace cardboards
