/*
 * Builds the game-over popup and the impossible-rematch popup in code and registers both builders
 * as templates. Small helpers create the sprites, labels, buttons and captions; each builder then
 * assembles them on an inactive root, stores the parts in the popup's fields and activates the
 * root last. Clicks reach the popup through a Ref that is checked at each call. Texts that vary
 * are left empty or given a list of string ids, for the popup to fill or choose from.
 */
#include "match/MatchPopupTemplates.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/AnimationClip.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "match/PopupGameOver.h"
#include "match/PopupImpossibleRematch.h"
#include "ui/DelayButtonEnable.h"
#include "ui/TibCase.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kCommon = "Common";

// The position is local, so everything placed under a group moves with it.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 position = {}) {
    auto* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    return go;
}

gui::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* atlas,
                       const std::string& sprite, int w, int h, int depth, Vector3 position,
                       bool sliced = true) {
    auto* s = Child(parent, name, position)->AddComponent<gui::Sprite>();
    s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    // Sliced sprites keep their borders when stretched, which suits frames and buttons; icons and
    // marks pass false.
    if (sliced) s->SetType(gui::BasicSprite::Type::Sliced);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    return s;
}

gui::Label* AddLabel(GameObject* parent, const std::string& name, int w, int h, int size, int depth,
                     Vector3 position, std::string text = {}) {
    auto* label = Child(parent, name, position)->AddComponent<gui::Label>();
    // A text too long for the box is shrunk to fit, so longer translations keep the layout intact.
    label->SetOverflow(gui::Label::Overflow::ShrinkContent);
    label->SetAlignment(gui::Label::Alignment::Center);
    label->SetDimensions(w, h);
    label->SetFontSize(size);
    label->SetDepth(depth);
    label->SetColor(engine::Color::White());
    // Without a text the label is left unset, for a parser component or the popup to fill.
    if (!text.empty()) label->SetText(std::move(text));
    return label;
}

// The sprite always uses depth 20, so whatever is laid over a button needs a higher depth.
gui::Button* AddButton(GameObject* parent, const std::string& name, const char* sprite, Vector3 position,
                       std::function<void()> onClick, int w = 220, int h = 90) {
    auto* s = AddSprite(parent, name, kCommon, sprite, w, h, 20, position);
    // The collider is what receives the tap. It is fitted to the sprite at once by ResizeCollider,
    // and the auto-resize setting keeps it matched to later size changes.
    s->gameObject()->AddComponent<gui::BoxCollider>();
    s->SetAutoResizeBoxCollider(true);
    s->ResizeCollider();
    auto* button = s->gameObject()->AddComponent<gui::Button>();
    button->onClick.Add(std::move(onClick));
    return button;
}

// A caption from the string table by id.
void AddCaption(GameObject* parent, const char* id, int size = 30) {
    // Depth 21 puts the caption just above AddButton's sprite at 20.
    AddLabel(parent, "Label", 200, 70, size, 21, {})->gameObject()->AddComponent<TibLabelParser>(id);
}

// A caption chosen from a list of ids.
TibLabelChangerParser* AddChangerCaption(GameObject* parent, std::vector<std::string> ids, int w, int h,
                                         int size, int depth, Vector3 position) {
    auto* label = AddLabel(parent, "Label", w, h, size, depth, position);
    return label->gameObject()->AddComponent<TibLabelChangerParser>(std::move(ids));
}

// A whole-popup fade-and-grow clip of that name.
void AddAppearClip(gui::ClipPlayer* clips, const std::string& name, float length) {
    gui::AnimationClip clip(name);
    // Both axes use the same keys, so the popup grows evenly from 0.9 to full size in the first
    // 0.25 seconds and then holds. The length must stay above 0.25, or the last key would no
    // longer come after the middle one.
    clip.AddCurve("", gui::ClipProperty::ScaleX,
                  gui::AnimationCurve::Polyline({{0, 0.9f}, {0.25f, 1}, {length, 1}}));
    clip.AddCurve("", gui::ClipProperty::ScaleY,
                  gui::AnimationCurve::Polyline({{0, 0.9f}, {0.25f, 1}, {length, 1}}));
    clips->AddClip(std::move(clip));
}

// Returns the popup component with its root still inactive. The caller must fill the fields and
// then call SetActive(true); without that last step the popup stays hidden.
template <class P>
P* MakeRoot(GameObject* parent, const char* name) {
    auto* root = GameObject::Create(name, parent);
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(1);
    return root->AddComponent<P>();
}

// A full-screen backing that keeps taps from the screen behind.
GameObject* AddBacking(GameObject* root, int w, int h) {
    // Depth 0 keeps the backing beneath the other widgets, which start at depth 2. The returned
    // object serves as the parent for the popup's contents.
    auto* frame = AddSprite(root, "Frame", kCommon, "popup_bg", w, h, 0, {});
    frame->gameObject()->AddComponent<gui::BoxCollider>();
    frame->SetAutoResizeBoxCollider(true);
    frame->ResizeCollider();
    return frame->gameObject();
}

// Lays out one frame for both live and replay results. Parts that exclude each other sit under
// switches as named cases, and the popup selects among them by name, so renaming a case here means
// changing the popup's code too.
GameObject* BuildGameOver(GameObject* parent) {
    auto* popup = MakeRoot<PopupGameOver>(parent, PopupGameOver::kTemplate);
    auto* root = popup->gameObject();
    auto* frame = AddBacking(root, 680, 1000);
    engine::Ref<PopupGameOver> self(popup);
    // Turns a member function into a click callback. It captures the Ref rather than the raw
    // pointer, so a click arriving after the popup is gone does nothing.
    auto on = [self](void (PopupGameOver::*handler)()) {
        return [self, handler] {
            if (auto* p = self.get()) (p->*handler)();
        };
    };

    auto* clips = root->AddComponent<gui::ClipPlayer>();
    // Takes the names from the popup's own list, so each name in that list has a clip to play.
    for (const char* name : PopupGameOver::_animNames) AddAppearClip(clips, name, 0.6f);
    popup->_animation = clips;

    auto* ribbon = AddSprite(frame, "Ribbon", kCommon, "popup_title", 420, 90, 2, {0, 440, 0});
    popup->sprRibbonChanger = ribbon->gameObject()->AddComponent<TibSpriteChanger>("result_ribbon_");
    // A live result chooses one of three captions through _lbpResult, while a replay shows one
    // fixed caption, so the replay case needs no field in the popup.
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
    // The mark is 240 wide and centred, so it reaches x -120 to 120 and covers 40 units of each
    // score box, whose inner edges lie at -80 and 80. Depth 4 draws it over the scores at 3.
    popup->_goMercyRule =
        AddSprite(frame, "MercyRule", "MainGame", "mark_mercy", 240, 72, 4, {0, 240, 0}, false)->gameObject();

    // The two places are empty markers in the home and away columns. The Elo group is their
    // sibling, not their child, and starts at the home marker's coordinates, so moving that marker
    // means changing both lines.
    popup->_tfHomeElo = Child(frame, "HomeEloPlace", {-160, 130, 0});
    popup->_tfAwayElo = Child(frame, "AwayEloPlace", {160, 130, 0});
    auto* elo = Child(frame, "Elo", {-160, 130, 0});
    popup->_tfElo = elo;
    AddSprite(elo, "Trophy", kCommon, "icon_trophy", 48, 48, 3, {-90, 0, 0}, false);
    auto* eloSwitchObject = Child(elo, "Change");
    auto* up = Child(eloSwitchObject, "eloUp");
    up->AddComponent<TibCase>("eloUp");
    // The up and down labels share one position because they belong to different cases of the same
    // switch. Only the down label gets its own colour, red.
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
    // A case with nothing in it gives the switch a choice that shows no reward.
    Child(rewardSwitchObject, "None")->AddComponent<TibCase>("");
    popup->_switchReward = rewardSwitchObject->AddComponent<TibSwitch>();

    AddSprite(frame, "HomeplateIcon", kCommon, "icon_homeplate", 48, 48, 3, {-90, -70, 0}, false);
    popup->_lbHomeplate = AddLabel(frame, "Homeplate", 120, 50, 34, 3, {0, -70, 0});
    popup->_lbAdHomeplate = AddLabel(frame, "AdHomeplate", 120, 50, 30, 3, {110, -70, 0});
    popup->_btnHomeplateAd = AddButton(frame, "BtnHomeplateAd", "btn_purple", {0, -160, 0},
                                       on(&PopupGameOver::OnClickHomeplateAd), 300, 80);
    AddCaption(popup->_btnHomeplateAd->gameObject(), "PopupGameOver_HomeplateAd_001", 26);

    // The caption and the countdown label share this parent, so the popup can show or hide both
    // through _goRematchNoti.
    auto* notice = Child(frame, "RematchNotice", {0, -250, 0});
    popup->_lbpRematch = AddChangerCaption(
        notice,
        {"PopupGameOver_Rematch_001", "PopupGameOver_Rematch_002", "PopupGameOver_Rematch_003",
         "PopupGameOver_Rematch_004", "PopupGameOver_Rematch_005"},
        520, 50, 26, 3, {});
    popup->_lbRematchTime = AddLabel(notice, "Time", 80, 50, 30, 3, {260, 0, 0});
    popup->_goRematchNoti = notice;

    popup->_btnRematch =
        AddButton(frame, "BtnRematch", "btn_green", {-150, -350, 0}, on(&PopupGameOver::OnClickRematch));
    AddCaption(popup->_btnRematch->gameObject(), "PopupGameOver_Rematch_000");
    popup->_btnClose = AddButton(frame, "BtnOK", "btn_blue", {150, -350, 0}, on(&PopupGameOver::OnClickOk));
    AddCaption(popup->_btnClose->gameObject(), "PopupCommon_OK");
    // The ribbon ends at x 210 and this button runs from 248 to 312, so it stays clear of the
    // ribbon and inside the frame's edge at 340.
    popup->_btnEmoticon = AddButton(frame, "BtnEmoticon", "btn_round", {280, 440, 0},
                                    on(&PopupGameOver::OnClickEmoticonBtn), 64, 64);

    popup->_btnNext =
        AddButton(frame, "BtnNext", "btn_yellow", {0, -440, 0}, on(&PopupGameOver::OnClickNext), 300, 90);
    popup->_lbpNext =
        AddChangerCaption(popup->_btnNext->gameObject(), {"PopupGameOver_Next_001", "PopupGameOver_Next_002"},
                          260, 70, 30, 21, {});
    // This is the collider AddButton created, so the lookup has to follow the button's
    // construction.
    popup->_next_BoxCollider = popup->_btnNext->gameObject()->GetComponent<gui::BoxCollider>();
    popup->_delayButtonEnable = popup->_btnNext->gameObject()->AddComponent<DelayButtonEnable>(1.0f);

    root->SetActive(true);
    return root;
}

// Follows the same order as BuildGameOver: inactive root, wiring, activation. The cost stands on
// the left and the coin count on the right, both with the same coin icon; the two number labels
// are empty until the popup fills them.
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

void Register(const char* name, GameObject* (*builder)(GameObject*)) {
    // Skips a name that is already registered, so the first builder stays in place and calling
    // RegisterMatchPopupTemplates again changes nothing.
    if (!engine::Templates::Has(name)) engine::Templates::Register(name, builder);
}

}  // namespace

void RegisterMatchPopupTemplates() {
    Register(PopupGameOver::kTemplate, BuildGameOver);
    Register(PopupImpossibleRematch::kTemplate, BuildImpossibleRematch);
}
