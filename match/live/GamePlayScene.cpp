/*
 * Builds the object tree of a match scene in code, once for live play and once for replay, through
 * one shared function. The match manager is created first, then the screen is assembled on an
 * inactive object: helpers make the sprites, clips, scoreboard and emoticons, and each finished
 * part is stored in a field of its owner. Activating the screen is the last step, so its
 * components must find those fields filled by then. Two replaceable builders supply the field and
 * the live card boards; they are read during the build, so they have to be set beforehand.
 */
#include "match/live/GamePlayScene.h"

#include <string>

#include "core/ScreenManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/AnimationClip.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenColor.h"
#include "engine/gui/TweenPosition.h"
#include "match/boards/CardBoardBuilders.h"
#include "match/live/EmoticonBtnSlot.h"
#include "match/live/EmoticonManager.h"
#include "match/live/EmoticonSlot.h"
#include "match/live/LivePlayManager.h"
#include "match/live/Scoreboard.h"
#include "match/live/UIMainGameLive.h"
#include "match/replay/ReplayManager.h"
#include "match/replay/UIMainGameReplay.h"
#include "ui/PopupManager.h"
#include "ui/TemplateParts.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"

using engine::GameObject;
using engine::Vector3;
using gui::AnimationClip;
using gui::AnimationCurve;
using gui::ClipProperty;
using uiparts::AddLabel;
using uiparts::Child;
using uiparts::MakeLabel;
using uiparts::MakeTappable;

namespace {

constexpr const char* kMainGameAtlas = "MainGame";
constexpr const char* kEmoticonAtlas = "Emoticon";
constexpr const char* kCommonAtlas = "Common";
constexpr int kHudDepth = 10;

gui::Sprite* SpriteChild(GameObject* parent, const std::string& name, const char* atlas,
                         const std::string& sprite, Vector3 position, int depth = kHudDepth) {
    return uiparts::SpriteChild(parent, name, atlas, sprite, position, depth);
}

// A mark that pops in and stays: its object's own clip, played from the start each time.
void AddPopClip(GameObject* go, const std::string& name = "show") {
    auto* clips = go->AddComponent<gui::ClipPlayer>();
    AnimationClip clip(name);
    // Scale starts at 1.6, dips below full size to 0.9 at 0.2 and settles on 1 at 0.3; both axes
    // share the same keys so the mark keeps its proportions.
    clip.AddCurve("", ClipProperty::ScaleX, AnimationCurve::Polyline({{0, 1.6f}, {0.2f, 0.9f}, {0.3f, 1}}));
    clip.AddCurve("", ClipProperty::ScaleY, AnimationCurve::Polyline({{0, 1.6f}, {0.2f, 0.9f}, {0.3f, 1}}));
    clips->AddClip(std::move(clip));
    // Taken from the parameter, because the clip itself has been moved from by now.
    clips->defaultClip = name;
}

// A banner that shows, holds and hides itself.
void AddBannerClip(GameObject* go, const std::string& name, float hold) {
    auto* clips = go->AddComponent<gui::ClipPlayer>();
    AnimationClip clip(name);
    // With a hold of 1.2 the alpha reaches 1 at 0.2, stays there until 1.2 and is back at 0 at
    // 1.5. The hold has to be longer than 0.2 to keep the key times in ascending order.
    clip.AddCurve("", ClipProperty::Alpha,
                  AnimationCurve::Polyline({{0, 0}, {0.2f, 1}, {hold, 1}, {hold + 0.3f, 0}}));
    // Switches the object off at the very moment the alpha reaches 0, so a finished banner does
    // not stay active while invisible.
    clip.AddCurve("", ClipProperty::Active, AnimationCurve::Steps({{0, 1}, {hold + 0.3f, 0}}));
    clips->AddClip(std::move(clip));
    clips->defaultClip = name;
}

// Template for the floating message. It is returned inactive with both tweens off, so making one
// shows nothing until it is activated and its tweens are started.
GameObject* BuildErrorMessage(GameObject* parent) {
    auto* go = GameObject::Create(UIMainGameLive::kErrorMessageTemplate, parent);
    go->SetActive(false);
    auto* label = MakeLabel(go, 600, 50, 30, 60);
    label->SetColor(engine::Color{1, 0.85f, 0.85f, 1});
    go->AddComponent<TibLabelChangerParser>(
        std::vector<std::string>{"InGameErrorMessage_001", "InGameErrorMessage_002", "InGameErrorMessage_003",
                                 "InGameErrorMessage_004", "InGameErrorMessage_005"});
    auto* move = go->AddComponent<gui::TweenPosition>();
    move->from = {0, 0, 0};
    move->to = {0, 80, 0};
    move->duration = 1.5f;
    move->SetEnabled(false);
    auto* fade = go->AddComponent<gui::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    // The fade waits 1.0 and then takes 0.5, so it ends together with the 1.5 long rise; change
    // one and the other needs adjusting too.
    fade->delay = 1.0f;
    fade->duration = 0.5f;
    fade->SetEnabled(false);
    return go;
}

// Creates the scoreboard's parts as children of its own object and hands them to its fields.
// Positions are relative to the board, with the away team on the left and the home team on the
// right.
void BuildScoreboard(Scoreboard* board) {
    auto* go = board->gameObject();
    SpriteChild(go, "Background", kMainGameAtlas, "scoreboard_bg", {}, kHudDepth);
    auto score = [&](const char* name, float x) {
        return engine::Ref<gui::Label>(AddLabel(go, name, 80, 50, 40, kHudDepth + 2, {x, 10, 0}));
    };
    board->_lbScoreAway = score("ScoreAway", -120);
    board->_lbScoreHome = score("ScoreHome", 120);
    board->_lbInning = AddLabel(go, "Inning", 60, 40, 30, kHudDepth + 2, {0, 20, 0});
    // The top and bottom marks occupy the same spot, so they overlap unless just one of them is
    // shown.
    board->_sprInningUp =
        SpriteChild(go, "InningUp", kMainGameAtlas, "inning_top", {40, 20, 0}, kHudDepth + 2);
    board->_sprInningDown =
        SpriteChild(go, "InningDown", kMainGameAtlas, "inning_bottom", {40, 20, 0}, kHudDepth + 2);
    auto dots = [&](const char* name, const char* sprite, int count, float y) {
        std::vector<engine::Ref<GameObject>> list;
        for (int i = 0; i < count; ++i) {
            // Dots are added from left to right, 26 apart: four ball dots land at x -40, -14, 12
            // and 38. The list keeps that order, so an index is also a place in the row.
            auto* dot = SpriteChild(go, std::string(name) + std::to_string(i), kMainGameAtlas, sprite,
                                    {-40.0f + 26.0f * i, y, 0}, kHudDepth + 3);
            list.emplace_back(dot->gameObject());
        }
        return list;
    };
    board->_listGoDotBall = dots("DotBall", "dot_ball", 4, -20);
    board->_listGoDotStrike = dots("DotStrike", "dot_strike", 3, -44);
    board->_listGoDotOut = dots("DotOut", "dot_out", 3, -68);
    // The tap handlers capture this reference and check it on each tap, instead of holding on to
    // the raw board pointer.
    engine::Ref<Scoreboard> self(board);
    auto* home =
        SpriteChild(go, "HomeMercyRuleWarning", kMainGameAtlas, "mark_mercy", {120, -60, 0}, kHudDepth + 4);
    MakeTappable(home, [self] {
        if (auto* b = self.get()) b->OnClickHomeMercyRuleWaring();
    });
    // Hidden from the start, as is the away mark below; both handlers are already in place when a
    // mark is shown.
    home->gameObject()->SetActive(false);
    auto* away =
        SpriteChild(go, "AwayMercyRuleWarning", kMainGameAtlas, "mark_mercy", {-120, -60, 0}, kHudDepth + 4);
    MakeTappable(away, [self] {
        if (auto* b = self.get()) b->OnClickAwayMercyRuleWaring();
    });
    away->gameObject()->SetActive(false);
    board->_sprHomeMercyRuleWarning = home;
    board->_sprAwayMercyRuleWarning = away;
}

// The two places where emoticons play, the panel and its three button sets.
void BuildEmoticons(GameObject* parent) {
    // Kept inactive while the manager's fields are being filled, so that it does not come alive
    // with half of them empty.
    auto* go = Child(parent, "EmoticonManager");
    go->SetActive(false);
    auto* panelOfAll = go->AddComponent<gui::Panel>();
    panelOfAll->SetDepth(1);
    auto* manager = go->AddComponent<EmoticonManager>();
    manager->_panel = panelOfAll;
    // Over the field, clear of the hand.
    auto* panel = SpriteChild(go, "EmoticonPanel", kEmoticonAtlas, "emoticon_panel", {0, -150, 0}, 40);
    panel->SetType(gui::BasicSprite::Type::Sliced);
    panel->SetDimensions(640, 200);
    manager->_sprEmoticonBG = {panel};
    auto* sets = Child(panel->gameObject(), "Sets");
    manager->_EmoticonBtnSwitch = sets->AddComponent<TibSwitch>();
    for (int set = 0; set < EmoticonManager::kSetCount; ++set) {
        auto* table = Child(sets, "Set" + std::to_string(set));
        for (int i = 0; i < 8; ++i) {
            // Numbering runs on across the sets while the sprite code restarts in each: set 1,
            // button 2 gives index 10 and code EMO_13. The index is cast straight to the slot's
            // emoticon type, so the order of that enum has to follow it.
            const int index = set * 8 + i;
            const std::string code = "EMO_" + std::to_string(set) + std::to_string(i + 1);
            // Eight buttons, 70 apart, span x -245 to 245, which centres the row in the 640 wide
            // panel and leaves 6 between the 64 wide buttons.
            auto* button =
                SpriteChild(table, code, kEmoticonAtlas, code + "_00", {-245.0f + 70.0f * i, 0, 0}, 41);
            button->SetDimensions(64, 64);
            auto* slot = button->gameObject()->AddComponent<EmoticonBtnSlot>(
                static_cast<EmoticonBtnSlot::EmoType>(index));
            engine::Ref<EmoticonBtnSlot> ref(slot);
            MakeTappable(button, [ref] {
                if (auto* s = ref.get()) s->OnClickSlot();
            });
        }
        manager->_EmoticonBtnTables[static_cast<std::size_t>(set)] = table;
    }
    auto places = [&](const char* name, Vector3 position) {
        auto* holder = Child(go, name, position);
        // Makes one face per emoticon up front, stacked on the same spot and inactive. They are
        // added in index order, so the position among the holder's children equals the emoticon's
        // index.
        for (int index = 0; index < EmoticonManager::kEmoticonCount; ++index) {
            // The reverse of the button numbering above: index 10 gives 10 / 8 = 1 and 10 % 8 + 1
            // = 3, hence EMO_13_00. Both places must change together if a set stops having eight
            // emoticons.
            const std::string sprite =
                "EMO_" + std::to_string(index / 8) + std::to_string(index % 8 + 1) + "_00";
            auto* face =
                SpriteChild(holder, "Emoticon" + std::to_string(index), kEmoticonAtlas, sprite, {}, 45);
            AddBannerClip(face->gameObject(), "emoticon", 2.0f);
            auto* slot = face->gameObject()->AddComponent<EmoticonSlot>();
            // Picks up the player that the banner clip call has just added, so that call has to
            // come first.
            slot->_anim = face->gameObject()->GetComponent<gui::ClipPlayer>();
            face->gameObject()->SetActive(false);
        }
        return holder;
    };
    // Beside each team: the player's above the own hand, the opponent's by its name.
    manager->_goMyEmoticon = places("MyEmoticon", {-240, -230, 0});
    manager->_goOpponentEmoticon = places("OpponentEmoticon", {240, 230, 0});
    // The screen above it is still inactive during the build, so this only sets the object's own
    // flag; the emoticons come alive together with the screen.
    go->SetActive(true);
}

// A builder set by a test; none means the game's own boards.
MatchBoardsBuilder& BoardsBuilder() {
    // Created on the first call and empty until one is set. It is returned by reference so that
    // the setter can assign through the same function the scene build reads.
    static MatchBoardsBuilder builder;
    return builder;
}

MatchFieldBuilder& FieldBuilder() {
    // Same arrangement as for the boards, but there is no fallback: when it is empty, no field is
    // built.
    static MatchFieldBuilder builder;
    return builder;
}

}  // namespace

// Affects live scenes built from now on; a scene that already exists keeps its boards, and the
// replay build does not consult this builder.
void SetMatchBoardsBuilder(MatchBoardsBuilder builder) {
    BoardsBuilder() = std::move(builder);
}

// Read by both kinds of scene at build time, so a builder set later has no effect on the current
// scene.
void SetMatchFieldBuilder(MatchFieldBuilder builder) {
    FieldBuilder() = std::move(builder);
}

void RegisterMatchTemplates() {
    // Every scene build comes through here, so the check keeps a second match from registering the
    // template again.
    if (!engine::Templates::Has(UIMainGameLive::kErrorMessageTemplate))
        engine::Templates::Register(UIMainGameLive::kErrorMessageTemplate, BuildErrorMessage);
}

namespace {

// The screen of either match scene; the screen, manager and boards differ by kind.
void BuildMatchScene(bool replay) {
    RegisterMatchTemplates();
    auto* uiRoot = GameObject::Create("UI Root");
    auto* root = uiRoot->AddComponent<gui::Root>();
    GameObject::Create("ScreenManager")->AddComponent<ScreenManager>()->_uiRoot = root;
    PopupManager::Create(uiRoot);

    // Exists, with its play type set, before the field or the screen is made, so code run by
    // either can already rely on it.
    GamePlayManager* manager = nullptr;
    if (replay)
        manager = GameObject::Create("GamePlayManager")->AddComponent<ReplayManager>();
    else
        manager = GameObject::Create("GamePlayManager")->AddComponent<LivePlayManager>();
    manager->SetPlayType(replay ? GamePlayManager::PLAY_TYPE::REPLAY : GamePlayManager::PLAY_TYPE::LIVE);
    // Runs before the screen object is created; a field builder gets only the UI root and cannot
    // reach the screen's parts yet.
    if (auto& field = FieldBuilder()) field(uiRoot);

    // Wired while inactive: the screen starts once every part is in place.
    auto* screenObject = Child(uiRoot, "UIMainGame");
    screenObject->SetActive(false);
    screenObject->AddComponent<gui::Panel>();
    // Exactly one of these two pointers is set, and later steps test them to tell live from
    // replay. The parts common to both go through the base pointer below.
    UIMainGameLive* live = replay ? nullptr : screenObject->AddComponent<UIMainGameLive>();
    UIMainGameReplay* replayScreen = replay ? screenObject->AddComponent<UIMainGameReplay>() : nullptr;
    UIMainGame* screen = live ? static_cast<UIMainGame*>(live) : replayScreen;
    manager->SetUIMainGame(screen);

    auto* top = Child(screenObject, "Top", {0, 560, 0});
    auto* topLeft = Child(screenObject, "TopLeft", {-300, 560, 0});
    auto* bottom = Child(screenObject, "Bottom", {0, -560, 0});
    screen->_uiTop = top;
    screen->_uiTopLeft = topLeft;
    screen->_uiBottom = bottom;

    // Its parent is inactive too, so the fields can be filled after the component has been added.
    auto* scoreboard = Child(top, "Scoreboard", {0, -60, 0})->AddComponent<Scoreboard>();
    BuildScoreboard(scoreboard);
    screen->_scoreboard = scoreboard;
    if (live) {
        // Mind the argument order: the replaceable builder takes bottom before top, the game's own
        // takes top before bottom. Both are plain object pointers, so the compiler would not
        // notice a swap.
        if (auto& boards = BoardsBuilder())
            boards(live, bottom, top);
        else
            cardboards::BuildLiveBoards(live, top, bottom);
    }

    // The fade between half innings: a full-screen black layer that clears.
    auto* fade = SpriteChild(screenObject, "Fade", kCommonAtlas, "white", {}, 80);
    fade->SetType(gui::BasicSprite::Type::Sliced);
    fade->SetDimensions(2000, 3000);
    auto* fadeTween = fade->gameObject()->AddComponent<gui::TweenColor>();
    fadeTween->from = engine::Color{0, 0, 0, 1};
    fadeTween->to = engine::Color{0, 0, 0, 0};
    fadeTween->duration = 0.6f;
    // The sprite is white, so it starts in the tween's clear end colour; otherwise it would cover
    // the screen. Depth 80 puts it over the banner, labels and marks, which go no higher than 72.
    fade->SetColor(fadeTween->to);
    screen->_tcFade = fadeTween;

    // The banner and the turn label sit between the two result cards.
    auto* banner = SpriteChild(screenObject, "InningBanner", kMainGameAtlas, "inning_banner", {0, 20, 0}, 70);
    // The clip carries the screen's own constant as its name, so both sides agree on what to play.
    // The hold of 1.2 makes the banner last 1.5 in all.
    AddBannerClip(banner->gameObject(), UIMainGame::kInningClip, 1.2f);
    // The number and the half's mark to the right of the banner's word.
    auto* inningNumber =
        SpriteChild(banner->gameObject(), "InningNumber", kMainGameAtlas, "inning_1", {120, 0, 0}, 71);
    screen->_sprChangerInning = inningNumber->gameObject()->AddComponent<TibSpriteChanger>("inning_");
    // Shares its position with the bottom mark below, so just one of the two should be visible at
    // a time.
    screen->_sprInningUp =
        SpriteChild(banner->gameObject(), "Up", kMainGameAtlas, "inning_top", {158, 0, 0}, 71);
    screen->_sprInningDown =
        SpriteChild(banner->gameObject(), "Down", kMainGameAtlas, "inning_bottom", {158, 0, 0}, 71);
    banner->gameObject()->SetActive(false);
    screen->_goInning = banner->gameObject();

    auto* turnLabelObject = Child(screenObject, "TurnStartLabel", {0, -60, 0});
    screen->_TurnStartLabel = MakeLabel(turnLabelObject, 600, 70, 44, 72);
    AddBannerClip(turnLabelObject, UIMainGame::kTurnStartTrigger, 1.2f);
    screen->_TurnStartLabelAnimation = turnLabelObject->GetComponent<gui::ClipPlayer>();

    auto* state = SpriteChild(screenObject, "State", kMainGameAtlas, "baseOn", {0, 0, 0}, 65);
    screen->_sprChangerState = state->gameObject()->AddComponent<TibSpriteChanger>();
    auto* stateFade = state->gameObject()->AddComponent<gui::TweenAlpha>();
    stateFade->from = 0;
    stateFade->to = 1;
    stateFade->duration = 0.3f;
    stateFade->SetEnabled(false);
    screen->_taState = stateFade;
    // Drawn one depth below the state mark and shifted by 4 to the right and down. Its fade lasts
    // as long as the mark's but stops at 0.5, so the two appear together and the shadow stays half
    // transparent.
    auto* shadow = SpriteChild(state->gameObject(), "Shadow", kMainGameAtlas, "baseOn", {4, -4, 0}, 64);
    shadow->SetColor(engine::Color{0, 0, 0, 0.5f});
    auto* shadowFade = shadow->gameObject()->AddComponent<gui::TweenAlpha>();
    shadowFade->from = 0;
    shadowFade->to = 0.5f;
    shadowFade->duration = 0.3f;
    shadowFade->SetEnabled(false);
    screen->_taStateShadow = shadowFade;
    screen->_goState = state->gameObject();

    // The position in this list becomes the index in the screen's result marks, and the name
    // serves as both object and sprite name. A new result needs an entry here as well as a higher
    // count, or the last name would be null.
    const char* results[UIMainGame::kResultTypeCount] = {"result_strike", "result_ball",   "result_fullcount",
                                                         "result_hit",    "result_double", "result_triple",
                                                         "result_homerun"};
    for (int i = 0; i < UIMainGame::kResultTypeCount; ++i) {
        auto* label = SpriteChild(screenObject, results[i], kMainGameAtlas, results[i], {0, 0, 0}, 66);
        AddPopClip(label->gameObject());
        screen->_listGoResult[static_cast<std::size_t>(i)] = label->gameObject();
    }
    // Out marks over first, second, third and home base, and one in the outfield.
    const Vector3 outPlaces[UIMainGame::kOutTypeCount] = {
        {180, -80, 0}, {0, 80, 0}, {-180, -80, 0}, {0, -240, 0}, {0, 300, 0}};
    // Index 0 is first base at x 180, 3 is home plate at y -240 and 4 the outfield at y 300. The
    // screen stores the marks under the same index, so reordering the places would put a mark over
    // the wrong base.
    for (int i = 0; i < UIMainGame::kOutTypeCount; ++i) {
        auto* mark = SpriteChild(screenObject, "Out" + std::to_string(i), kMainGameAtlas, "mark_out",
                                 outPlaces[i], 67);
        AddPopClip(mark->gameObject());
        screen->_listGoOut[static_cast<std::size_t>(i)] = mark->gameObject();
    }
    auto* safe = SpriteChild(screenObject, "Safe", kMainGameAtlas, "mark_safe", {0, -40, 0}, 67);
    AddPopClip(safe->gameObject());
    screen->_goSafe = safe->gameObject();

    if (live) {
        live->_tfCardErrorPivot = Child(bottom, "CardErrorPivot", {0, 380, 0});
        // Has the same x as the home mercy mark. The mark lies at y -120 within the top group (-60
        // for the scoreboard, -60 for itself), so this pivot is 80 below it; the away pivot
        // mirrors it.
        live->_tfHomeWarningPivot = Child(top, "HomeWarningPivot", {120, -200, 0});
        live->_tfAwayWarningPivot = Child(top, "AwayWarningPivot", {-120, -200, 0});
    }

    // The replay counterpart of the live boards step, run once the shared parts of the screen are
    // in place.
    if (replayScreen) cardboards::BuildReplayControls(replayScreen, topLeft, top, bottom);
    BuildEmoticons(screenObject);
    screenObject->SetActive(true);
}

}  // namespace

void BuildLiveMatchScene() {
    BuildMatchScene(false);
}

void BuildReplayMatchScene() {
    BuildMatchScene(true);
}
