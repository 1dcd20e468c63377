/*
 * Assembles the mini game's object tree and returns its manager. Curves come first, because the
 * ball needs the curve manager and the game manager needs the ball and one of the curves. Actors
 * come from the registered templates, and the swing button is connected last, once there is a
 * manager to call.
 */
#include "field/MiniFungoBuilder.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "field/FieldLayout.h"
#include "field/FieldTemplates.h"
#include "field/FieldWall.h"
#include "field/MiniFungoManager.h"
#include "ui/CustomizeUISprite.h"
#include "ui/CustomizeUISpriteAnimation.h"
#include "ui/TibLabelParser.h"

using engine::GameObject;
using field::layout::Anchor;
using BP = Ground::BasePosition;

namespace {

// Returns null when the template cannot be instantiated. The place is set as a local position, so
// the anchor coordinates are read in the parent's space.
template <class T>
T* Actor(const char* templateName, GameObject* parent, BP at) {
    GameObject* go = engine::Resources::Instantiate(templateName, parent);
    if (!go) return nullptr;
    go->transform().SetLocalPosition(Anchor(at));
    return go->GetComponent<T>();
}

CustomizeUISprite* Sprite(GameObject* go, const char* name, int w, int h, int depth) {
    auto* s = go->AddComponent<CustomizeUISprite>();
    s->SetAtlas(std::string_view("Field"));
    s->SetSpriteName(name);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    return s;
}

}  // namespace

MiniFungoManager* BuildMiniFungo(GameObject* parent, int depth) {
    // Must precede the Actor calls below, which instantiate templates by name; repeated builds are
    // harmless because registration happens once.
    RegisterFieldTemplates();
    auto* root = GameObject::Create("MiniFungo", parent);
    root->AddComponent<gui::Panel>()->SetDepth(depth);

    auto* curvesGo = GameObject::Create("Curves", root);
    auto paths = field::layout::Paths();
    // Index i picks both the path and the curve's name, so Paths() must follow the order of
    // kCurveTypeNames.
    for (size_t i = 0; i < paths.size(); ++i)
        GameObject::Create(CurveManager::kCurveTypeNames[i], curvesGo)
            ->AddComponent<BezierCurve>(BezierCurve::PointList{paths[i].p0, paths[i].p1, paths[i].p2});
    // Added after the curve objects, because the home-run curve is later taken from its list by
    // Curve_Type index.
    auto* curves = curvesGo->AddComponent<CurveManager>();

    auto* ballGo = GameObject::Create("Ball", curvesGo);
    auto* idle = GameObject::Create("Idle", ballGo);
    Sprite(idle, "ball_00", 24, 24, 20);
    idle->AddComponent<CustomizeUISpriteAnimation>()->SetNamePrefix("ball_0");
    auto* shadow = GameObject::Create("Shadow", ballGo);
    // Depth 19 keeps the shadow just under the ball's 20.
    Sprite(shadow, "ball_shadow", 24, 12, 19);
    MiniFungo_Ball::Scene ballScene;
    ballScene.curveManager = curves;
    ballScene.sprIdle = idle;
    ballScene.sprShadow = shadow;
    auto* ball = ballGo->AddComponent<MiniFungo_Ball>(ballScene);
    ball->transform().SetLocalPosition(field::layout::kContact);
    ball->Init();

    // With a width of 60, the inner edges lie at x -360 and 360 and the outer ones at -420 and
    // 420. The walls keep FieldWall's default tag.
    for (float x : {-390.0f, 390.0f}) {
        auto* wall = GameObject::Create("Wall", root);
        wall->transform().SetLocalPosition({x, 0, 0});
        wall->AddComponent<FieldWall>(engine::Vector2{60, 1200});
    }

    MiniFungoManager::Scene scene;
    scene.pitcher = Actor<NewPitcher>("NewPitcher_Home", root, BP::PITCHING_POSITION);
    scene.batter = Actor<NewHitter>("NewHitter_Home", root, BP::BATTING_POSITION);
    scene.ball = ball;
    // The same curve object that the ball flies along must be handed over, since the manager
    // rewrites its points before a hit.
    scene.homerunCurve =
        curves->ListCurve()[static_cast<int>(CurveManager::Curve_Type::BAT_HIT_HOMERUN)].get();
    auto* manager = root->AddComponent<MiniFungoManager>(scene);

    auto* button = GameObject::Create("SwingButton", root);
    button->transform().SetLocalPosition({220, -560, 0});
    auto* sprite = Sprite(button, "mini_swing", 200, 110, 30);
    sprite->SetType(gui::BasicSprite::Type::Sliced);
    button->AddComponent<gui::BoxCollider>();
    sprite->SetAutoResizeBoxCollider(true);
    // Needs the collider added above; it fits the clickable area to the 200 by 110 sprite, and the
    // automatic setting covers later size changes.
    sprite->ResizeCollider();
    // The callback holds a reference rather than a raw pointer, so a click after the manager has
    // gone does nothing.
    engine::Ref<MiniFungoManager> game(manager);
    button->AddComponent<gui::Button>()->onClick.Add([game] {
        if (auto* g = game.get()) g->OnClickBatting();
    });
    auto* caption = GameObject::Create("Label", button)->AddComponent<gui::Label>();
    // Long captions shrink to the 180 by 80 box, which stays within the button; depth 31 draws the
    // text above the button's 30.
    caption->SetOverflow(gui::Label::Overflow::ShrinkContent);
    caption->SetAlignment(gui::Label::Alignment::Center);
    caption->SetDimensions(180, 80);
    caption->SetFontSize(40);
    caption->SetDepth(31);
    caption->SetColor(engine::Color::White());
    caption->gameObject()->AddComponent<TibLabelParser>("MiniFungo_Swing");
    return manager;
}
