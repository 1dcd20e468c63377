/*
 * Assembles the batting bar and the win card from sprites, labels, tweens and clips, and registers
 * both as templates. Each builder creates an inactive root, adds the controlling component, stores
 * every part in that component's fields and only then activates the root, so the component wakes
 * fully wired. Tweens are left disabled with their settings prepared, waiting to be started.
 */
#include "match/live/MatchWidgets.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/AnimationClip.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenColor.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/TweenScale.h"
#include "match/boards/CardLevelEffect.h"
#include "match/live/BattingBar.h"
#include "match/live/WinCard.h"
#include "ui/TemplateParts.h"
#include "ui/TibCase.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSwitch.h"

using engine::GameObject;
using engine::Vector3;

namespace matchwidgets {

namespace {

constexpr int kBarWidth = 500;
constexpr int kBarHeight = 36;

gui::Sprite* AddSprite(GameObject* parent, const char* name, const char* atlas, const char* sprite, int w,
                       int h, int depth, Vector3 pos = {}) {
    return uiparts::AddSprite(parent, name, atlas, sprite, w, h, depth, pos, false);
}

gui::Label* AddLabel(GameObject* parent, const char* name, int w, int size, int depth, Vector3 pos,
                     gui::Label::Alignment alignment = gui::Label::Alignment::Center) {
    auto* label = uiparts::AddLineLabel(parent, name, w, size, depth, pos);
    label->SetAlignment(alignment);
    return label;
}

gui::Sprite* AddFilled(GameObject* parent, const char* name, const char* sprite, int origin, int depth) {
    gui::Sprite* s = AddSprite(parent, name, "MainGame", sprite, kBarWidth, kBarHeight, depth);
    s->SetType(gui::BasicSprite::Type::Filled);
    s->SetFillDirection(gui::BasicSprite::FillDirection::Horizontal);
    // The origin selects the end the fill grows from; the bar's two fills pass 0 and 1 and so grow
    // from opposite ends.
    s->SetFillOrigin(origin);
    return s;
}

// A flash over one part of the bar: shown and faded out by its clip.
gui::Sprite* AddFlash(GameObject* parent, const char* name, gui::Pivot pivot, float x) {
    gui::Sprite* s =
        AddSprite(parent, name, "MainGame", "light_sweep", kBarWidth, kBarHeight + 8, 5, {x, 0, 0});
    s->SetPivot(pivot);
    // Invisible until the clip runs, which jumps to full alpha and fades back to 0 over 0.5.
    s->SetAlpha(0);
    auto* player = s->gameObject()->AddComponent<gui::ClipPlayer>();
    gui::AnimationClip clip("flash");
    clip.AddCurve("", gui::ClipProperty::Alpha, gui::AnimationCurve::Linear(0, 1, 0.5f, 0));
    player->AddClip(std::move(clip));
    player->defaultClip = "flash";
    return s;
}

}  // namespace

BattingBar* BuildBattingBar(GameObject* parent) {
    auto* root = GameObject::Create("BattingBar", parent);
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(40);
    auto* fade = root->AddComponent<gui::TweenAlpha>();
    // Sits on the root, so it is meant for the bar as a whole; it stays off until the bar is to
    // disappear.
    fade->from = 1;
    fade->to = 0;
    fade->SetEnabled(false);
    auto* bar = root->AddComponent<BattingBar>();
    bar->_tweenAlpha = fade;
    bar->_sprBg = AddSprite(root, "Bg", "MainGame", "batting_bar_bg", kBarWidth, kBarHeight, 0);
    bar->_sprPF1 = AddFilled(root, "PF1", "batting_bar_pf1", 0, 1);
    bar->_sprPF2 = AddFilled(root, "PF2", "batting_bar_pf2", 1, 2);
    // Half of 500 puts the two flashes at x -250 and 250. Each has its pivot on that outer end, so
    // it stays attached there whatever width it is given.
    bar->_gaugeEffectLeft = AddFlash(root, "FlashLeft", gui::Pivot::Left, -kBarWidth / 2.0f);
    bar->_gaugeEffectRight = AddFlash(root, "FlashRight", gui::Pivot::Right, kBarWidth / 2.0f);
    gui::Sprite* pointer = AddSprite(root, "Pointer", "MainGame", "batting_bar_pointer", 20, 30, 6);
    // Only duration and easing are set here; the start and end positions depend on the play and
    // must be given before the slide is enabled.
    auto* slide = pointer->gameObject()->AddComponent<gui::TweenPosition>();
    slide->duration = 0.6f;
    slide->method = gui::Tweener::Method::EaseOut;
    slide->SetEnabled(false);
    bar->_sprPointer = pointer;

    // 36 / 2 + 24 = 42 above the bar's centre for the descriptions; the level and name row lies 34
    // higher, at 76.
    const float textY = kBarHeight / 2.0f + 24;
    using A = gui::Label::Alignment;
    bar->_lbpLeftDesc = AddLabel(root, "LeftDesc", 160, 24, 3, {-160, textY, 0}, A::Left)
                            ->gameObject()
                            ->AddComponent<TibLabelParser>();
    bar->_lbLeftProb = AddLabel(root, "LeftProb", 80, 24, 3, {-200, 0, 0});
    // A group of its own lets the right probability be hidden without touching the left. It sits
    // at the root's origin, so the label's x of 200 still counts from the bar's centre.
    auto* rightGroup = GameObject::Create("RightProb", root);
    bar->_goRightProb = rightGroup;
    bar->_lbRightProb = AddLabel(rightGroup, "Label", 80, 24, 3, {200, 0, 0});
    bar->_lbpRightDesc = AddLabel(root, "RightDesc", 160, 24, 3, {160, textY, 0}, A::Right)
                             ->gameObject()
                             ->AddComponent<TibLabelParser>();
    bar->_lbCardLevel = AddLabel(root, "CardLevel", 80, 26, 3, {-210, textY + 34, 0}, A::Left);
    bar->_lbpCardName = AddLabel(root, "CardName", 300, 28, 3, {0, textY + 34, 0})
                            ->gameObject()
                            ->AddComponent<TibLabelParser>();
    // Centred at y -46 and 40 high, the badge reaches up to -26, which leaves 8 below the bar's
    // lower edge at -18.
    auto* warning =
        AddSprite(root, "Warning", "Common", "badge_red", 420, 40, 7, {0, -kBarHeight - 10.0f, 0});
    bar->_goWarning = warning->gameObject();
    bar->_lbpWarning = AddLabel(warning->gameObject(), "Label", 400, 24, 8, {})
                           ->gameObject()
                           ->AddComponent<TibLabelParser>();
    warning->gameObject()->SetActive(false);
    root->SetActive(true);
    return bar;
}

// Either spot may be null, as it is for the registered template; the card then has no spots until
// they are assigned.
WinCard* BuildWinCard(GameObject* parent, GameObject* batterSpot, GameObject* pitcherSpot) {
    auto* root = GameObject::Create("WinCard", parent);
    root->SetActive(false);
    auto* card = root->AddComponent<WinCard>();
    // The glow and the badge lie under the card image, so its colour fades them too.
    gui::Sprite* image = AddSprite(root, "Card", "Card", "card_back", 240, 330, 20);
    // Matches the start colour of the tween below, so the card is unseen beforehand and does not
    // jump when the tween begins.
    image->SetColor({1, 1, 1, 0});
    card->_cardSprite = image;
    auto* color = image->gameObject()->AddComponent<gui::TweenColor>();
    color->from = {1, 1, 1, 0};
    color->to = {1, 1, 1, 1};
    color->duration = 0.3f;
    color->SetEnabled(false);
    card->_tweenColor = color;
    // Placed on the root while the colour tween is on the image. Both last 0.3, so growing and
    // fading in finish together.
    auto* scale = root->AddComponent<gui::TweenScale>();
    scale->from = {0.6f, 0.6f, 1};
    scale->to = {1, 1, 1};
    scale->duration = 0.3f;
    scale->method = gui::Tweener::Method::EaseOut;
    scale->SetEnabled(false);
    card->_tweenScale = scale;
    GameObject* face = image->gameObject();
    // At 280 by 370 behind a 240 by 330 card, and one depth lower, the glow shows as a rim of 20
    // on each side.
    card->_goSuperEff = AddSprite(face, "SuperEff", "Card", "ef_super_00", 280, 370, 19)->gameObject();
    card->_goSuperEff->SetActive(false);
    card->_levelEffect = CardLevelEffect::Create(face, {90, 140, 0}, 56, 22);
    card->_tfBatter = batterSpot;
    card->_tfPitcher = pitcherSpot;
    root->SetActive(true);
    return card;
}

void RegisterTemplates() {
    engine::Templates::Register("BattingBar",
                                [](GameObject* parent) { return BuildBattingBar(parent)->gameObject(); });
    // Templates receive only a parent, so the batter and pitcher spots cannot be supplied here.
    engine::Templates::Register(
        "WinCard", [](GameObject* parent) { return BuildWinCard(parent, nullptr, nullptr)->gameObject(); });
}

}  // namespace matchwidgets
