/*
 * Builds four popups as trees of widgets in code: the game result, the refused rematch, the search
 * for an opponent and the friend match. A builder makes an inactive root with the popup component
 * on it, hangs widgets under a backing frame, stores in the component's fields the ones it has to
 * change later, and turns the root on as its last step. Buttons and clip events call back into the
 * popup through a reference that is tested at the time of the call. RegisterMatchPopupTemplates
 * files the builders under the popups' template names and sets the lobby's two openers, so it has
 * to run before the lobby can open either popup.
 */
#include "match/popups/MatchPopupTemplates.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/AnimationClip.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "match/live/FlagController.h"
#include "match/live/FlagShuffle.h"
#include "match/popups/LobbyMatchPopups.h"
#include "match/popups/PopupFriendMatch.h"
#include "match/popups/PopupGameOver.h"
#include "match/popups/PopupImpossibleRematch.h"
#include "match/popups/PopupMatch.h"
#include "ui/DelayButtonEnable.h"
#include "ui/TemplateParts.h"
#include "ui/TibCase.h"
#include "ui/TibColorWrapper.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"

using engine::GameObject;
using engine::Vector3;
using uiparts::AddLabel;
using uiparts::AddSprite;
using uiparts::Child;

namespace {

// The atlas AddButton and AddBacking draw from; a sprite from another atlas has to name it in a
// direct call to uiparts.
constexpr const char* kCommon = "Common";
constexpr const char* kStadiumAtlas = "Stadium";

// Fixes the atlas and the closing 20, one less than the 21 that AddCaption gives its label, so the
// caption is drawn over the button. The emoticon button calls uiparts::AddButton itself because
// its sprite is in the MainGame atlas.
gui::Button* AddButton(GameObject* parent, const std::string& name, const char* sprite, Vector3 position,
                       std::function<void()> onClick, int w = 220, int h = 90) {
    return uiparts::AddButton(parent, name, kCommon, sprite, position, std::move(onClick), w, h, 20);
}

// A caption from the string table by id.
void AddCaption(GameObject* parent, const char* id, int size = 30, int width = 200) {
    // The label is made without text; the parser on the same object gets the id. The default width
    // of 200 leaves 10 on either side of a default 220-wide button, so a longer text on a wider
    // button needs its own width, as the 280 on the 300-wide ad button.
    AddLabel(parent, "Label", width, 70, size, 21, {})->gameObject()->AddComponent<TibLabelParser>(id);
}

// A caption chosen from a list of ids.
TibLabelChangerParser* AddChangerCaption(GameObject* parent, std::vector<std::string> ids, int w, int h,
                                         int size, int depth, Vector3 position) {
    // Unlike AddCaption this returns the parser, because the popup has to keep it to choose among
    // the ids later. The order of the ids is therefore part of the contract with the popup.
    auto* label = AddLabel(parent, "Label", w, h, size, depth, position);
    return label->gameObject()->AddComponent<TibLabelChangerParser>(std::move(ids));
}

// A whole-popup fade-and-grow clip of that name.
void AddAppearClip(gui::ClipPlayer* clips, const std::string& name, float length) {
    // Only the scale is animated: 0.9 to 1 in the first 0.25 s, then level until length, which
    // just sets how long the clip lasts. A length of 0.6 gives 0.35 s of rest. The length must be
    // over 0.25, or the last key would no longer come after the second.
    gui::AnimationClip clip(name);
    clip.AddCurve("", gui::ClipProperty::ScaleX,
                  gui::AnimationCurve::Polyline({{0, 0.9f}, {0.25f, 1}, {length, 1}}));
    // The same keys as for X, so the popup keeps its proportions while it grows.
    clip.AddCurve("", gui::ClipProperty::ScaleY,
                  gui::AnimationCurve::Polyline({{0, 0.9f}, {0.25f, 1}, {length, 1}}));
    clips->AddClip(std::move(clip));
}

// Makes the common base of a popup: the root object, its panel and the popup component P. The root
// is turned off before any component goes on and stays off until the builder's final
// SetActive(true), so the popup does not go live with half of its fields unset.
template <class P>
P* MakeRoot(GameObject* parent, const char* name) {
    auto* root = GameObject::Create(name, parent);
    root->SetActive(false);
    // Depth 1 is the base for the popup; a panel nested inside it needs a higher one, as the flag
    // window in BuildMatch has.
    root->AddComponent<gui::Panel>()->SetDepth(1);
    return root->AddComponent<P>();
}

// A full-screen backing that keeps taps from the screen behind.
GameObject* AddBacking(GameObject* root, int w, int h) {
    // Depth 0 keeps the backing under the contents, which start at 2. The collider is added before
    // the resize calls, since they need one to fit to the sprite's w by h. The returned object is
    // the parent for the popup's contents.
    auto* frame = AddSprite(root, "Frame", kCommon, "popup_bg", w, h, 0, {});
    frame->gameObject()->AddComponent<gui::BoxCollider>();
    frame->SetAutoResizeBoxCollider(true);
    frame->ResizeCollider();
    return frame->gameObject();
}

// Lays out the result from top to bottom: ribbon, teams and scores, elo, reward, homeplates,
// rematch notice and buttons. Parts that exclude each other are TibCase children of one object,
// and the TibSwitch goes on that object after its cases; the popup keeps the switch and chooses by
// case name.
GameObject* BuildGameOver(GameObject* parent) {
    auto* popup = MakeRoot<PopupGameOver>(parent, PopupGameOver::kTemplate);
    auto* root = popup->gameObject();
    auto* frame = AddBacking(root, 680, 1000);
    // The handlers capture this reference by value instead of the raw pointer. A click that comes
    // when the popup is gone gets null from get() and does nothing.
    engine::Ref<PopupGameOver> self(popup);
    auto on = [self](void (PopupGameOver::*handler)()) {
        return [self, handler] {
            if (auto* p = self.get()) (p->*handler)();
        };
    };

    auto* clips = root->AddComponent<gui::ClipPlayer>();
    // The names come from the popup's own list, so a name added there gets a clip here without
    // further work. All of them play the same movement.
    for (const char* name : PopupGameOver::_animNames) AddAppearClip(clips, name, 0.6f);
    popup->_animation = clips;

    auto* ribbon = AddSprite(frame, "Ribbon", kCommon, "popup_title", 420, 90, 2, {0, 440, 0});
    popup->sprRibbonChanger = ribbon->gameObject()->AddComponent<TibSpriteChanger>("result_ribbon_");
    // A live result has three possible captions, so the popup keeps its changer; a replay has one
    // fixed caption, and choosing its case is enough.
    auto* resultSwitchObject = Child(ribbon->gameObject(), "ResultLabel");
    auto* live = Child(resultSwitchObject, "LIVE");
    live->AddComponent<TibCase>("LIVE");
    popup->_lbpResult = AddChangerCaption(
        live, {"PopupGameOver_Result_001", "PopupGameOver_Result_002", "PopupGameOver_Result_003"}, 380, 70,
        44, 3, {});
    auto* replay = Child(resultSwitchObject, "REPLAY");
    replay->AddComponent<TibCase>("REPLAY");
    AddLabel(replay, "Label", 380, 70, 44, 3, {})
        ->gameObject()
        ->AddComponent<TibLabelParser>("PopupGameOver_Replay_001");
    popup->_switchResultLabel = resultSwitchObject->AddComponent<TibSwitch>();

    popup->_lbTeamHome = AddLabel(frame, "TeamHome", 260, 50, 30, 3, {-160, 330, 0});
    popup->_lbTeamAway = AddLabel(frame, "TeamAway", 260, 50, 30, 3, {160, 330, 0});
    popup->_lbScoreHome = AddLabel(frame, "ScoreHome", 160, 100, 80, 3, {-160, 240, 0});
    popup->_lbScoreAway = AddLabel(frame, "ScoreAway", 160, 100, 80, 3, {160, 240, 0});
    // Sits between the two scores at depth 4, one above them. Measured from the centres it reaches
    // from -120 to 120, while the home score's box ends at -80, so the two overlap and the mark
    // has to be in front.
    popup->_goMercyRule =
        AddSprite(frame, "MercyRule", "MainGame", "mark_mercy", 240, 72, 4, {0, 240, 0}, false)->gameObject();

    // Two empty markers, one per side. The elo block exists once and starts at the home marker's
    // position; with both markers at hand the popup can put it on either side.
    popup->_tfHomeElo = Child(frame, "HomeEloPlace", {-160, 130, 0});
    popup->_tfAwayElo = Child(frame, "AwayEloPlace", {160, 130, 0});
    auto* elo = Child(frame, "Elo", {-160, 130, 0});
    popup->_tfElo = elo;
    AddSprite(elo, "Trophy", kCommon, "icon_trophy", 48, 48, 3, {-90, 0, 0}, false);
    // Rise and fall are separate labels at the same spot, one per case, so each keeps its own
    // colour: the fall is set to red below, the rise stays at the default.
    auto* eloSwitchObject = Child(elo, "Change");
    auto* up = Child(eloSwitchObject, "eloUp");
    up->AddComponent<TibCase>("eloUp");
    popup->_lbEloUp = AddLabel(up, "Up", 120, 44, 30, 3, {0, 0, 0});
    auto* down = Child(eloSwitchObject, "eloDown");
    down->AddComponent<TibCase>("eloDown");
    popup->_lbEloDown = AddLabel(down, "Down", 120, 44, 30, 3, {0, 0, 0});
    popup->_lbEloDown->SetColor(engine::Color{0.9f, 0.3f, 0.25f, 1});
    popup->_switchElo = eloSwitchObject->AddComponent<TibSwitch>();
    popup->_lbEloPrev = AddLabel(elo, "Prev", 120, 36, 24, 3, {-40, -44, 0});
    popup->_lbEloCurr = AddLabel(elo, "Curr", 120, 36, 24, 3, {80, -44, 0});

    auto* rewardSwitchObject = Child(frame, "Reward", {0, 20, 0});
    auto* coin = Child(rewardSwitchObject, "COIN");
    coin->AddComponent<TibCase>("COIN");
    AddSprite(coin, "Icon", kCommon, "icon_coin", 48, 48, 3, {-70, 0, 0}, false);
    popup->_lbRewardAp = AddLabel(coin, "Count", 140, 50, 34, 3, {30, 0, 0});
    // A case without contents: choosing it hides the coin row and puts nothing in its place.
    Child(rewardSwitchObject, "None")->AddComponent<TibCase>("");
    popup->_switchReward = rewardSwitchObject->AddComponent<TibSwitch>();

    AddSprite(frame, "HomeplateIcon", kCommon, "icon_homeplate", 48, 48, 3, {-90, -70, 0}, false);
    popup->_lbHomeplate = AddLabel(frame, "Homeplate", 120, 50, 34, 3, {0, -70, 0});
    popup->_lbAdHomeplate = AddLabel(frame, "AdHomeplate", 120, 50, 30, 3, {110, -70, 0});
    popup->_btnHomeplateAd = AddButton(frame, "BtnHomeplateAd", "btn_purple", {0, -160, 0},
                                       on(&PopupGameOver::OnClickHomeplateAd), 300, 80);
    AddCaption(popup->_btnHomeplateAd->gameObject(), "PopupGameOver_HomeplateAd_001", 26, 280);

    // Groups the caption and the countdown label under one object, so the popup can show or hide
    // both through _goRematchNoti.
    auto* notice = Child(frame, "RematchNotice", {0, -250, 0});
    popup->_lbpRematch = AddChangerCaption(
        notice,
        {"PopupGameOver_Rematch_001", "PopupGameOver_Rematch_002", "PopupGameOver_Rematch_003",
         "PopupGameOver_Rematch_004", "PopupGameOver_Rematch_005"},
        520, 50, 26, 3, {});
    popup->_lbRematchTime = AddLabel(notice, "Time", 80, 50, 30, 3, {260, 0, 0});
    popup->_goRematchNoti = notice;

    // Rematch and OK in a row, Next on its own row under them.
    popup->_btnRematch =
        AddButton(frame, "BtnRematch", "btn_green", {-150, -330, 0}, on(&PopupGameOver::OnClickRematch));
    AddCaption(popup->_btnRematch->gameObject(), "PopupGameOver_Rematch_000");
    popup->_btnClose = AddButton(frame, "BtnOK", "btn_blue", {150, -330, 0}, on(&PopupGameOver::OnClickOk));
    AddCaption(popup->_btnClose->gameObject(), "PopupCommon_OK");
    popup->_btnEmoticon = uiparts::AddButton(frame, "BtnEmoticon", "MainGame", "btn_emoticon", {280, 440, 0},
                                             on(&PopupGameOver::OnClickEmoticonBtn), 64, 64, 20);

    // Centred at -445 and 90 high, it ends at -490, just inside the frame's lower edge at -500.
    // Its top at -400 clears the row above, which ends at -375. Moving either row leaves little
    // room.
    popup->_btnNext =
        AddButton(frame, "BtnNext", "btn_yellow", {0, -445, 0}, on(&PopupGameOver::OnClickNext), 300, 90);
    popup->_lbpNext =
        AddChangerCaption(popup->_btnNext->gameObject(), {"PopupGameOver_Next_001", "PopupGameOver_Next_002"},
                          260, 70, 30, 21, {});
    // Looked up, not added: this relies on the button helper having put a collider on the button
    // already.
    popup->_next_BoxCollider = popup->_btnNext->gameObject()->GetComponent<gui::BoxCollider>();
    popup->_delayButtonEnable = popup->_btnNext->gameObject()->AddComponent<DelayButtonEnable>(1.0f);

    root->SetActive(true);
    return root;
}

// A message over two coin amounts side by side, the cost on the left and the player's on the
// right, with one button that closes the popup.
GameObject* BuildImpossibleRematch(GameObject* parent) {
    auto* popup = MakeRoot<PopupImpossibleRematch>(parent, PopupImpossibleRematch::kTemplate);
    auto* root = popup->gameObject();
    auto* frame = AddBacking(root, 560, 380);
    AddLabel(frame, "Message", 480, 100, 30, 2, {0, 100, 0})
        ->gameObject()
        ->AddComponent<TibLabelParser>("PopupImpossibleRematch_001");
    AddSprite(frame, "CostIcon", kCommon, "icon_coin", 48, 48, 2, {-150, 10, 0}, false);
    popup->_lbCost = AddLabel(frame, "Cost", 140, 50, 30, 2, {-70, 10, 0});
    AddSprite(frame, "CoinIcon", kCommon, "icon_coin", 48, 48, 2, {70, 10, 0}, false);
    popup->_lbAP = AddLabel(frame, "Coins", 140, 50, 30, 2, {150, 10, 0});
    engine::Ref<PopupImpossibleRematch> self(popup);
    auto* ok = AddButton(frame, "BtnOK", "btn_blue", {0, -120, 0}, [self] {
        if (auto* p = self.get()) p->OnClickClose();
    });
    AddCaption(ok->gameObject(), "PopupCommon_OK");
    root->SetActive(true);
    return root;
}

// Builds the waiting popup: stadium picture and reward above, the two teams in the middle, times
// and the cancel button below. The home side has one fixed flag, the away side a scrolling column
// driven by a FlagController.
GameObject* BuildMatch(GameObject* parent) {
    auto* popup = MakeRoot<PopupMatch>(parent, PopupMatch::kTemplate);
    auto* root = popup->gameObject();
    auto* frame = AddBacking(root, 680, 1000);
    engine::Ref<PopupMatch> self(popup);
    auto call = [self](void (PopupMatch::*handler)()) {
        return [self, handler] {
            if (auto* p = self.get()) (p->*handler)();
        };
    };
    // The clips are tied to positions in PopupMatch::_animNames: entry 0 must end with
    // OnFinishAppear and entry 2 with OnFinishMatchSuccess, while 1 and 3 only scale. Reordering
    // that list without changing this block would put the events on the wrong clips.
    auto* clips = root->AddComponent<gui::ClipPlayer>();
    {
        gui::AnimationClip appear(PopupMatch::_animNames[0]);
        // The end comes a little after the fade, so the popup has been drawn whole before the
        // next clip takes over.
        appear.AddCurve("", gui::ClipProperty::Alpha,
                        gui::AnimationCurve::Polyline({{0, 0}, {0.4f, 1}, {0.45f, 1}}));
        // The event time equals the curve's last key; change the two together. The fade is done at
        // 0.4, which leaves 0.05 s, about three frames at 60 per second, at full alpha.
        appear.AddEvent(0.45f, call(&PopupMatch::OnFinishAppear));
        clips->AddClip(std::move(appear));
        AddAppearClip(clips, PopupMatch::_animNames[1], 1.0f);
        gui::AnimationClip success(PopupMatch::_animNames[2]);
        // Alpha stays at 1 throughout; the curve is there to give the clip its half second. The
        // event at its end tells the popup that the success animation is over, so a longer clip
        // also holds up whatever follows.
        success.AddCurve("", gui::ClipProperty::Alpha, gui::AnimationCurve::Polyline({{0, 1}, {0.5f, 1}}));
        success.AddEvent(0.5f, call(&PopupMatch::OnFinishMatchSuccess));
        clips->AddClip(std::move(success));
        AddAppearClip(clips, PopupMatch::_animNames[3], 0.5f);
    }
    popup->_anim = clips;
    popup->_goTopUI = Child(root, "Top", {0, -35, 0});

    auto* map =
        AddSprite(frame, "Map", kStadiumAtlas, PopupMatch::kStadiumNames[0], 480, 280, 2, {0, 300, 0}, false);
    // No prefix, unlike the ribbon's changer: kStadiumNames holds whole sprite names, as its first
    // entry, used just above, shows.
    popup->_spcMap = map->gameObject()->AddComponent<TibSpriteChanger>();
    // Under the picture, which has a sign of its own at its foot.
    popup->_lcpMapName = AddChangerCaption(map->gameObject(),
                                           {"Stadium_Name_001", "Stadium_Name_002", "Stadium_Name_003",
                                            "Stadium_Name_004", "Stadium_Name_005", "Stadium_Name_Personal"},
                                           400, 50, 30, 4, {0, -170, 0});
    // Its lower edge, 460 - 22 = 438, falls just below the picture's top edge, 300 + 140 = 440, so
    // it needs the higher depth to stay in front.
    auto* ribbon = AddSprite(frame, "Ribbon", kStadiumAtlas, "ribbon_01", 220, 44, 3, {0, 460, 0}, false);
    popup->_sprChangerRibbon = ribbon->gameObject()->AddComponent<TibSpriteChanger>("ribbon_");
    popup->_cwMapRibbon = ribbon->gameObject()->AddComponent<TibColorWrapper>();
    popup->_goNoise = Child(map->gameObject(), "Noise");
    popup->_goRewardDoubleLabel =
        AddLabel(frame, "RewardDouble", 120, 40, 26, 3, {150, 70, 0}, "x2")->gameObject();
    AddSprite(frame, "RewardIcon", kCommon, "icon_coin", 48, 48, 3, {-60, 70, 0}, false);
    popup->_lbReward = AddLabel(frame, "Reward", 160, 50, 32, 3, {40, 70, 0});

    constexpr float kFlagY = -40, kFlagW = 120, kFlagH = 80;
    // A bare Texture component, so size and depth are set by hand. The away flags are atlas
    // sprites of the same size instead.
    auto* flagHome = Child(frame, "FlagHome", {-180, kFlagY, 0})->AddComponent<gui::Texture>();
    flagHome->SetDimensions(static_cast<int>(kFlagW), static_cast<int>(kFlagH));
    flagHome->SetDepth(3);
    popup->_texFlagHome = flagHome;
    popup->_lbTeamNameHome = AddLabel(frame, "TeamHome", 260, 50, 30, 3, {-180, -120, 0});
    popup->_lbEloHome = AddLabel(frame, "EloHome", 200, 40, 26, 3, {-180, -170, 0});

    // The opponent's flags: a column of three scrolling behind a window one flag high, over the
    // column's middle place.
    auto* window = Child(frame, "FlagAway", {180, kFlagY - kFlagH, 0});
    auto* clip = window->AddComponent<gui::Panel>();
    // One above the root panel's depth, so the clipped flags are drawn over the popup's own
    // widgets.
    clip->SetDepth(2);
    clip->SetClipping(gui::Clipping::SoftClip);
    // The region is centred 80 above the window, which itself stands at -40 - 80 = -120. The
    // visible opening is thus back at -40, level with the home flag, and exactly one flag in size.
    // A change to kFlagH or kFlagY carries through both places.
    clip->SetBaseClipRegion({0, kFlagH, kFlagW, kFlagH});
    auto* column = Child(window, "Column");
    auto* controller = column->AddComponent<FlagController>();
    // Collected so that the links can be made in a second pass, once all the flags exist: index 0
    // gets 1 as its front flag, 1 gets 2, and 2 wraps round to 0 through the modulo.
    std::array<FlagShuffle*, FlagController::kFlagCount> shuffles{};
    for (int i = 0; i < FlagController::kFlagCount; ++i) {
        auto* sprite = AddSprite(column, "Flag" + std::to_string(i + 1), FlagShuffle::kFlagAtlas, "kr",
                                 static_cast<int>(kFlagW), static_cast<int>(kFlagH), 3, {}, false);
        auto* shuffle = sprite->gameObject()->AddComponent<FlagShuffle>();
        shuffle->_uiSprite = sprite;
        // Tags and object names count from 1, the arrays from 0: flags[0] is "Flag1" with tag 1.
        shuffle->flagTag = i + 1;
        shuffle->controller = controller;
        shuffles[static_cast<std::size_t>(i)] = shuffle;
        controller->flags[static_cast<std::size_t>(i)] = shuffle;
    }
    // In front of a flag is the one below it, where it comes to after its wrap.
    for (std::size_t i = 0; i < shuffles.size(); ++i)
        shuffles[i]->frontFlag = shuffles[(i + 1) % shuffles.size()];
    // A clip player of the column's own, so the stop movement is separate from the popup's clips.
    // At 0.3 s it is nearly all growth. defaultClip must repeat the name of the clip added here.
    auto* stopClips = column->AddComponent<gui::ClipPlayer>();
    AddAppearClip(stopClips, "FlagStop", 0.3f);
    stopClips->defaultClip = "FlagStop";
    controller->_anim = stopClips;
    popup->_flagAwayController = controller;
    popup->_lbTeamNameAway = AddLabel(frame, "TeamAway", 260, 50, 30, 3, {180, -120, 0});
    popup->_lbEloAway = AddLabel(frame, "EloAway", 200, 40, 26, 3, {180, -170, 0});

    popup->_lbElapsedTime = AddLabel(frame, "Elapsed", 300, 40, 26, 3, {0, -250, 0});
    // The text id comes from PopupMatch itself, so the label and the popup's code refer to the
    // same string. The expected time below works the same way.
    popup->_lbElapsedTime->gameObject()->AddComponent<TibLabelParser>(PopupMatch::kElapsedTextId);
    popup->_lbExpectedTime = AddLabel(frame, "Expected", 300, 40, 24, 3, {0, -300, 0});
    popup->_lbExpectedTime->gameObject()->AddComponent<TibLabelParser>(PopupMatch::kExpectedTextId);
    popup->_btnMatchCancel =
        AddButton(frame, "BtnCancel", "btn_gray", {0, -400, 0}, call(&PopupMatch::OnClickCancelMatch));
    AddCaption(popup->_btnMatchCancel->gameObject(), "PopupCommon_Cancel");
    root->SetActive(true);
    return root;
}

// Two switches are nested: the outer one chooses between the start choice, the created room and
// the code entry; the inner one, inside the code entry, between joining and stopping the attempt.
GameObject* BuildFriendMatch(GameObject* parent) {
    auto* popup = MakeRoot<PopupFriendMatch>(parent, PopupFriendMatch::kTemplate);
    auto* root = popup->gameObject();
    auto* frame = AddBacking(root, 640, 760);
    engine::Ref<PopupFriendMatch> self(popup);
    auto call = [self](void (PopupFriendMatch::*handler)()) {
        return [self, handler] {
            if (auto* p = self.get()) (p->*handler)();
        };
    };
    auto* status = Child(frame, "Status");
    auto* ready = Child(status, "Ready");
    ready->AddComponent<TibCase>("Ready");
    AddCaption(AddButton(ready, "BtnCreate", "btn_blue", {0, 80, 0},
                         call(&PopupFriendMatch::OnClickCreateRoom), 300, 90)
                   ->gameObject(),
               "Friend_Match_001");
    AddCaption(AddButton(ready, "BtnJoin", "btn_green", {0, -60, 0}, call(&PopupFriendMatch::OnClickJoinRoom),
                         300, 90)
                   ->gameObject(),
               "Friend_Match_002");

    auto* created = Child(status, "Created");
    created->AddComponent<TibCase>("Created");
    // The code once, large, over a dark copy of itself that lifts it off the frame.
    popup->_CodeLabel = AddLabel(created, "Code", 300, 90, 70, 3, {0, 200, 0});
    // Offset by 3 to the right and 3 down and one depth lower. It is a label of its own, so a code
    // written to _CodeLabel must be written here too.
    popup->_CodeLabel2 = AddLabel(created, "CodeShadow", 300, 90, 70, 2, {3, 197, 0});
    popup->_CodeLabel2->SetColor({0.1f, 0.1f, 0.2f, 0.6f});
    AddCaption(AddButton(created, "BtnCopy", "btn_blue", {0, 40, 0}, call(&PopupFriendMatch::OnClickCopyCode),
                         220, 70)
                   ->gameObject(),
               "Friend_Match_003");
    auto* gauge = AddSprite(created, "Gauge", kCommon, "white", 400, 20, 3, {0, -60, 0});
    // With the Filled type the fill amount decides what share of the bar is drawn: it starts full
    // at 1, and 0.5 would show half.
    gauge->SetType(gui::BasicSprite::Type::Filled);
    gauge->SetFillAmount(1);
    popup->_TimerGauge = gauge;
    popup->_TimerLabel = AddLabel(created, "Timer", 160, 40, 28, 3, {0, -100, 0}, "00:60");
    // The created room and the code entry each have a description label, because the one inside an
    // unchosen case is hidden with it.
    popup->_MatchDescr0 = AddLabel(created, "Descr", 520, 60, 26, 3, {0, -170, 0});

    auto* join = Child(status, "WillJoin");
    join->AddComponent<TibCase>("WillJoin");
    auto* inputObject = Child(join, "Code", {0, 150, 0});
    // Built by hand so that label, collider and input field share one object: a tap anywhere on
    // the 300 by 80 text area reaches the field. The collider has to be there before
    // ResizeCollider is called.
    auto* inputLabel = inputObject->AddComponent<gui::Label>();
    inputLabel->SetDimensions(300, 80);
    inputLabel->SetFontSize(50);
    inputLabel->SetDepth(3);
    inputObject->AddComponent<gui::BoxCollider>();
    inputLabel->SetAutoResizeBoxCollider(true);
    inputLabel->ResizeCollider();
    popup->_CodeInputField = inputObject->AddComponent<gui::InputField>();
    // The code shows as it is typed.
    popup->_CodeInputField->label = inputLabel;
    // Join and Cancel occupy the same place, so the button under the player's finger changes when
    // the switch does.
    auto* buttons = Child(join, "Buttons", {0, 20, 0});
    auto* tryJoin = Child(buttons, "Join");
    tryJoin->AddComponent<TibCase>("Join");
    AddCaption(AddButton(tryJoin, "BtnTry", "btn_green", {}, call(&PopupFriendMatch::OnClickTryJoinRoom))
                   ->gameObject(),
               "Friend_Match_002");
    auto* cancelJoin = Child(buttons, "Cancel");
    cancelJoin->AddComponent<TibCase>("Cancel");
    AddCaption(
        AddButton(cancelJoin, "BtnStop", "btn_gray", {}, call(&PopupFriendMatch::OnClickCancelTryJoinRoom))
            ->gameObject(),
        "PopupCommon_Cancel");
    popup->_ButtonSwitch = buttons->AddComponent<TibSwitch>();
    popup->_MatchDescr1 = AddLabel(join, "Descr", 520, 60, 26, 3, {0, -120, 0});
    popup->_StatusSwitch = status->AddComponent<TibSwitch>();

    // This button and the close button hang from the frame, not from a status case, so changing
    // the status does not hide them.
    popup->_CancelButton = AddButton(frame, "BtnMatchCancel", "btn_gray", {0, -300, 0},
                                     call(&PopupFriendMatch::OnClickMatchCancel));
    AddCaption(popup->_CancelButton->gameObject(), "PopupCommon_Cancel");
    // At 56 square its outer edges are at 308 and 368, 12 inside the frame's corner at 320 and
    // 380.
    AddButton(frame, "BtnClose", "btn_close", {280, 340, 0}, call(&PopupFriendMatch::OnClickClose), 56, 56);
    root->SetActive(true);
    return root;
}

// The first builder registered under a name stays; a later one is ignored without notice. This
// makes a repeated call of RegisterMatchPopupTemplates harmless to the templates.
void Register(const char* name, GameObject* (*builder)(GameObject*)) {
    if (!engine::Templates::Has(name)) engine::Templates::Register(name, builder);
}

}  // namespace

// A second call skips the templates and sets the same two openers again. The openers capture
// nothing, so they depend on no object's lifetime.
void RegisterMatchPopupTemplates() {
    Register(PopupGameOver::kTemplate, BuildGameOver);
    Register(PopupImpossibleRematch::kTemplate, BuildImpossibleRematch);
    Register(PopupMatch::kTemplate, BuildMatch);
    Register(PopupFriendMatch::kTemplate, BuildFriendMatch);
    // The lobby's play buttons open these; each Create registers its popup on the home page.
    LobbyMatchPopups::openMatch = [](int stadiumCost, int apReward, int stadiumImageIndex,
                                     int stadiumStatIndex) {
        // The two closing flags ask for an accumulated and dimmed popup, as the friend match
        // opener does too.
        PopupMatch::Create(stadiumCost, apReward, stadiumImageIndex, stadiumStatIndex, true, true);
    };
    LobbyMatchPopups::openFriendMatch = [] { PopupFriendMatch::Create(true, true); };
}
