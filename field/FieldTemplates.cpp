/*
 * Registers one builder per role and side under names such as "NewPitcher_Home"; running a builder
 * creates the whole actor below a given parent. Each builder makes the object with its shadow
 * first, then one child per animation, and adds the role component last, handing it the animations
 * or leaving it to look them up among the children. The side matters only through the tint passed
 * down to AddAnimation. The order of each animation list is part of the contract with its role
 * component.
 */
#include "field/FieldTemplates.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/bt/BehaviorTree.h"
#include "field/FieldTaskRegistry.h"
#include "field/NewCatcher.h"
#include "field/NewFielder.h"
#include "field/NewHitter.h"
#include "field/NewPitcher.h"
#include "field/NewRunner.h"
#include "ui/CustomizeUISprite.h"
#include "ui/CustomizeUISpriteAnimation.h"

using engine::Color;
using engine::GameObject;

namespace {

constexpr const char* kAtlas = "Field";
// Base of the draw order inside an actor: the shadow sits at 9, the animations at 10 and the team
// marker at 11.
constexpr int kActorDepth = 10;
constexpr Color kHomeTint{1, 1, 1, 1};
// Lowers red and green and leaves blue full. Only the animation sprites receive it; shadow and
// marker are created without a tint.
constexpr Color kAwayTint{0.72f, 0.8f, 1, 1};

// One animation to create. The prefix must end in a single separator character, because
// AddAnimation cuts the last character off to name the child object.
struct Anim {
    const char* prefix;
    int fps;
};

// Creates the children in list order and returns them in that same order, so position in the
// braces decides which animation a role component finds at each index.
field::AnimList Animations(GameObject* actor, std::initializer_list<Anim> anims, Color tint) {
    field::AnimList out;
    for (const Anim& a : anims)
        out.emplace_back(field::AddAnimation(actor, a.prefix, a.fps, tint, kActorDepth));
    return out;
}

// Creates the marker hidden, so an actor shows none until other code activates it. Its height of
// 118 clears the 96-unit animation sprite, whose feet stand at 0.
GameObject* Marker(GameObject* actor) {
    auto* go = GameObject::Create("MyTeam", actor);
    go->transform().SetLocalPosition({0, 118, 0});
    auto* s = go->AddComponent<CustomizeUISprite>();
    s->SetAtlas(std::string_view(kAtlas));
    s->SetSpriteName("my_team_marker");
    s->SetDimensions(32, 24);
    s->SetDepth(kActorDepth + 1);
    go->SetActive(false);
    return go;
}

// Common start of all five roles. The shadow is a plain sprite without an animation component, one
// depth below the body so that the feet cover it.
GameObject* Shadowed(const std::string& name, GameObject* parent) {
    auto* go = GameObject::Create(name, parent);
    auto* shadow = GameObject::Create("Shadow", go)->AddComponent<CustomizeUISprite>();
    shadow->SetAtlas(std::string_view(kAtlas));
    shadow->SetSpriteName("player_shadow");
    shadow->SetDimensions(48, 20);
    shadow->SetDepth(kActorDepth - 1);
    return go;
}

GameObject* Hitter(const std::string& name, GameObject* parent, Color tint) {
    auto* go = Shadowed(name, parent);
    auto anims = Animations(
        go, {{"hitter_idle_", 8}, {"hitter_hit_", 20}, {"hitter_bunt_", 10}, {"hitter_beanball_", 10}}, tint);
    // The animations were already built as a separate step, so they precede the marker among the
    // children.
    go->AddComponent<NewHitter>(std::move(anims), Marker(go));
    return go;
}

GameObject* Pitcher(const std::string& name, GameObject* parent, Color tint) {
    auto* go = Shadowed(name, parent);
    auto anims =
        Animations(go, {{"pitcher_idle_", 8}, {"pitcher_pitch_", 20}, {"pitcher_pickoff_", 20}}, tint);
    go->AddComponent<NewPitcher>(std::move(anims), Marker(go));
    return go;
}

GameObject* Catcher(const std::string& name, GameObject* parent, Color tint) {
    auto* go = Shadowed(name, parent);
    auto anims = Animations(
        go, {{"catcher_idle_", 8}, {"catcher_catch_", 12}, {"catcher_throw_", 12}, {"catcher_miss_", 12}},
        tint);
    // The catcher takes no marker, unlike the hitter and the pitcher.
    go->AddComponent<NewCatcher>(std::move(anims));
    return go;
}

GameObject* Fielder(const std::string& name, GameObject* parent, Color tint) {
    auto* go = Shadowed(name, parent);
    // In animation-kind order: the fielder takes them from its hierarchy.
    Animations(go,
               {{"fielder_idle_", 8},
                {"fielder_run02_", 16},
                {"fielder_run04_", 16},
                {"fielder_run06_", 16},
                {"fielder_run08_", 16},
                {"fielder_sliding_", 10},
                {"fielder_throw08_", 12},
                {"fielder_throw09_", 12},
                {"fielder_flycatch_", 10},
                {"fielder_groundcatch08_", 10},
                {"fielder_groundcatch09_", 10},
                {"fielder_midcatch01_", 10},
                {"fielder_midcatch04_", 10},
                {"fielder_groundcatch02_", 10},
                {"fielder_groundcatch06_", 10},
                {"fielder_run09_", 16},
                {"fielder_throw06_", 12},
                {"fielder_midcatch07_", 10}},
               tint);
    // Added after the animation children exist, since nothing is passed in and the list returned
    // by Animations is dropped.
    go->AddComponent<NewFielder>();
    return go;
}

GameObject* Runner(const std::string& name, GameObject* parent, Color tint) {
    // Runs ahead of tree->Load, so the field's tasks are registered by the time the tree file is
    // read.
    RegisterFieldTasks();
    auto* go = Shadowed(name, parent);
    auto anims = Animations(go,
                            {{"runner_idle_", 8},
                             {"runner_runb2_", 16},
                             {"runner_runb1_", 16},
                             {"runner_runb3_", 16},
                             {"runner_runhome_", 16}},
                            tint);
    auto* tree = go->AddComponent<bt::BehaviorTree>();
    tree->Load(NewRunner::kTreeFile);  // a refused file is logged; the runner then settles at once
    // Comes last because it needs both the tree component and the finished animation list.
    go->AddComponent<NewRunner>(tree, std::move(anims));
    return go;
}

}  // namespace

namespace field {

CustomizeUISpriteAnimation* AddAnimation(GameObject* actor, const std::string& prefix, int fps, Color tint,
                                         int depth) {
    // "hitter_idle_" gives a child called "hitter_idle". An empty prefix does not throw: the
    // length wraps to the largest size and substr returns an empty name.
    auto* go = GameObject::Create(prefix.substr(0, prefix.size() - 1), actor);
    auto* s = go->AddComponent<CustomizeUISprite>();
    s->SetAtlas(std::string_view(kAtlas));
    // Gives the sprite a first picture, for example "hitter_idle_00", before the animation
    // component is attached.
    s->SetSpriteName(prefix + "00");
    s->SetDimensions(64, 96);
    s->mSpotY = -48;  // the feet stand on the actor's position
    s->SetColor(tint);
    s->SetDepth(depth);
    auto* a = go->AddComponent<CustomizeUISpriteAnimation>();
    a->SetNamePrefix(prefix);
    a->SetFramesPerSecond(fps);
    return a;
}

}  // namespace field

void RegisterFieldTemplates() {
    // Lives as long as the process, so later calls return before touching the registry.
    static bool done = false;
    if (done) return;
    done = true;
    using Build = GameObject* (*)(const std::string&, GameObject*, Color);
    struct Entry {
        const char* role;
        Build build;
    };
    for (Entry e : {Entry{"NewRunner", Runner}, Entry{"NewPitcher", Pitcher}, Entry{"NewHitter", Hitter},
                    Entry{"NewCatcher", Catcher}, Entry{"NewFielder", Fielder}}) {
        // Away is registered before home for each role; five roles and two sides make ten
        // templates.
        for (bool home : {false, true}) {
            std::string name = std::string(e.role) + (home ? "_Home" : "_Away");
            // Builder, tint and name are captured by value because the lambda is called later,
            // when the loop variables no longer exist.
            Build build = e.build;
            Color tint = home ? kHomeTint : kAwayTint;
            engine::Templates::Register(
                name, [name, build, tint](GameObject* parent) { return build(name, parent, tint); });
        }
    }
}
