/*
 * Assembles the match field as a tree of game objects and returns pointers to its main parts.
 * Registration of tasks and templates comes first, then the ground, paths, walls and ball, and the
 * managers last, because the field holder is constructed with the ball, the ground and the actors'
 * parent. The curve set is also handed to FieldMatch, through which it can be reached without the
 * returned struct.
 */
#include "field/FieldBuilder.h"

#include "engine/GameObject.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Texture.h"
#include "field/BTPlayManager.h"
#include "field/CoreResourceManager.h"
#include "field/CurveManager.h"
#include "field/FieldLayout.h"
#include "field/FieldMatch.h"
#include "field/FieldTaskRegistry.h"
#include "field/FieldTemplates.h"
#include "field/FieldWall.h"
#include "field/Ground.h"
#include "field/NewBall.h"
#include "field/ObjectPoolManager.h"
#include "ui/CustomizeUISprite.h"
#include "ui/CustomizeUISpriteAnimation.h"

using engine::GameObject;
using engine::Vector3;

namespace {

gui::Texture* GroundPicture(GameObject* go) {
    auto* t = go->AddComponent<gui::Texture>();
    t->SetDimensions(720, 1280);
    t->SetDepth(0);
    return t;
}

}  // namespace

FieldObjects BuildField(GameObject* parent, int depth) {
    RegisterFieldTasks();
    RegisterFieldTemplates();
    FieldObjects out;
    out.root = GameObject::Create("Field", parent);
    out.root->AddComponent<gui::Panel>()->SetDepth(depth);

    // Ground: the two views (the batting one is the one shown) and the anchors.
    auto* groundGo = GameObject::Create("Ground", out.root);
    Ground::Scene scene;
    auto* pit = GameObject::Create("GroundPit", groundGo);
    auto* bat = GameObject::Create("GroundBat", groundGo);
    scene.goPit = pit;
    scene.goBat = bat;
    scene.texGroundPit = GroundPicture(pit);
    scene.texGroundBat = GroundPicture(bat);
    auto* anchors = GameObject::Create("Anchors", groundGo);
    for (int i = 0; i < Ground::kBaseCount; ++i) {
        auto* a = GameObject::Create(Ground::kBasePositionNames[i], anchors);
        // The loop index serves as the BasePosition value, so the names, the layout table and this
        // list must share one order. Index 3, for example, is home plate at (0, -384).
        a->transform().SetLocalPosition(field::layout::kAnchors[i]);
        scene.listGoBaseBat.push_back(a);
    }
    out.ground = groundGo->AddComponent<Ground>(scene);

    // The ball paths, gathered by the curve set in Curve_Type order.
    auto* curvesGo = GameObject::Create("Curves", out.root);
    auto paths = field::layout::Paths();
    // Children are created in table order, and that order becomes the curve index. A new path
    // therefore needs matching entries in Paths, kCurveTypeNames and Curve_Type.
    for (size_t i = 0; i < paths.size(); ++i)
        GameObject::Create(CurveManager::kCurveTypeNames[i], curvesGo)
            ->AddComponent<BezierCurve>(BezierCurve::PointList{paths[i].p0, paths[i].p1, paths[i].p2}, true);
    // Added after the path children, because the set gathers its curves on awakening and would
    // find none if it came first.
    out.curves = curvesGo->AddComponent<CurveManager>();
    FieldMatch::SetCurves(out.curves);

    // The fence around the outfield and the stands behind home plate.
    auto* walls = GameObject::Create("Walls", out.root);
    struct Wall {
        Vector3 at;
        engine::Vector2 size;
    };
    // Listed as top, left, right and bottom. The top wall stands at y = 340, so the fly-out path
    // ending at 230 stops short of it while the home-run path ending at 520 goes past.
    for (const Wall& w : {Wall{{0, 340, 0}, {900, 60}}, Wall{{-390, 0, 0}, {60, 1200}},
                          Wall{{390, 0, 0}, {60, 1200}}, Wall{{0, -600, 0}, {900, 60}}}) {
        auto* go = GameObject::Create("Wall", walls);
        go->transform().SetLocalPosition(w.at);
        go->AddComponent<FieldWall>(w.size);
    }

    // The ball, its spinning sprite and its shadow on the ground.
    auto* ballGo = GameObject::Create("Ball", out.root);
    auto* idle = GameObject::Create("Idle", ballGo);
    auto* ballSprite = idle->AddComponent<CustomizeUISprite>();
    ballSprite->SetAtlas(std::string_view("Field"));
    ballSprite->SetSpriteName("ball_00");
    ballSprite->SetDimensions(24, 24);
    // One depth above the shadow's 19, which keeps the ball in front of it, and both are above the
    // ground pictures at 0.
    ballSprite->SetDepth(20);
    idle->AddComponent<CustomizeUISpriteAnimation>()->SetNamePrefix("ball_0");
    auto* shadow = GameObject::Create("Shadow", ballGo);
    auto* shadowSprite = shadow->AddComponent<CustomizeUISprite>();
    shadowSprite->SetAtlas(std::string_view("Field"));
    shadowSprite->SetSpriteName("ball_shadow");
    shadowSprite->SetDimensions(24, 12);
    shadowSprite->SetDepth(19);
    NewBall::Settings settings;
    settings.rollingSpeed = 1;  // field units are design pixels: a slow roll a chasing fielder can reach
    settings.scaleFactor = 4;
    settings.isBounce = true;
    out.ball = ballGo->AddComponent<NewBall>(idle, shadow, settings);
    out.ball->Init();

    auto* actors = GameObject::Create("Actors", out.root);
    auto* managers = GameObject::Create("FieldManagers", out.root);
    // The pool has to exist by the time the field holder starts, since SetPlayers takes its
    // template names from it and creates no actors without it.
    managers->AddComponent<ObjectPoolManager>();
    out.core = managers->AddComponent<CoreResourceManager>(out.ball, out.ground, actors);
    out.director = managers->AddComponent<BTPlayManager>();
    return out;
}
