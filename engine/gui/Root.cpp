/*
 * Maps a design resolution onto the real screen by giving the top object of a widget tree one
 * uniform scale. ActiveHeight() picks how many units span the screen's height,
 * PixelSizeAdjustment() divides that by the height in pixels, and UpdateScale() writes the inverse
 * into the transform. Awake() enters each root in a shared list of references; UpdateAll() drops
 * the dead entries and then rescales the roots that are active.
 */
#include "engine/gui/Root.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/gui/System.h"

namespace gui {

namespace {
std::vector<engine::Ref<Root>>& Roots() {
    static std::vector<engine::Ref<Root>> roots;
    return roots;
}
}  // namespace

void Root::SetManualSize(int w, int h) {
    manualWidth_ = std::max(1, w);
    manualHeight_ = std::max(1, h);
}

void Root::SetHeightLimits(int mn, int mx) {
    // Raising the minimum above the maximum lifts the maximum too, because std::clamp in
    // ActiveHeight() needs its low bound at or below its high one.
    minimumHeight_ = std::max(1, mn);
    maximumHeight_ = std::max(minimumHeight_, mx);
}

int Root::ActiveHeight() const {
    engine::Vector2 screen = engine::Application::ScreenSize();
    float sw = std::max(1.0f, screen.x), sh = std::max(1.0f, screen.y);
    if (scaling_ == Scaling::Flexible)
        return std::clamp(static_cast<int>(std::lround(sh)), minimumHeight_, maximumHeight_);
    float screenAspect = sw / sh;
    float designAspect = static_cast<float>(manualWidth_) / static_cast<float>(manualHeight_);
    // With a 720x1280 design, a 1080x2400 screen has aspect 0.45 against 0.5625, so the height
    // becomes 720 / 0.45 = 1600 units and all 720 units of width stay visible.
    if (fitWidth_ && fitHeight_) {
        // Show the whole design: fit whichever side is tighter.
        if (screenAspect < designAspect) return static_cast<int>(std::lround(manualWidth_ / screenAspect));
        return manualHeight_;
    }
    if (fitWidth_) return static_cast<int>(std::lround(manualWidth_ / screenAspect));
    return manualHeight_;
}

float Root::PixelSizeAdjustment() const {
    float sh = std::max(1.0f, engine::Application::ScreenSize().y);
    return static_cast<float>(ActiveHeight()) / sh;
}

Root* Root::Find(const engine::GameObject* go) {
    for (const engine::GameObject* g = go; g; g = g->Parent())
        if (auto* r = g->GetComponent<Root>()) return r;
    return nullptr;
}

float Root::GetPixelSizeAdjustment(const engine::GameObject* go) {
    Root* r = Find(go);
    return r ? r->PixelSizeAdjustment() : 1.0f;
}

std::vector<Root*> Root::List() {
    std::vector<Root*> out;
    for (auto& r : Roots())
        if (Root* root = r.get(); root && !root->IsDestroying()) out.push_back(root);
    return out;
}

void Root::UpdateAll() {
    auto& roots = Roots();
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](auto& r) { return !r; }), roots.end());
    for (Root* r : List())
        if (r->IsActiveAndEnabled()) r->UpdateScale();
}

void Root::UpdateScale() {
    engine::Vector2 screen = engine::Application::ScreenSize();
    // 1280 units on a 640 pixel high screen give an adjustment of 2, so the children are drawn at
    // half size.
    float s = 1.0f / PixelSizeAdjustment();
    engine::Vector3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
    engine::Vector3 scale{s, s, s};
    // Values are compared before they are set, so an unchanged screen causes no transform writes.
    auto& t = transform();
    if (gameObject()->Parent()) {
        // A root under another object keeps its place; only its scale follows the screen.
        if (t.LocalScale() != scale) t.SetLocalScale(scale);
        return;
    }
    if (t.LocalPosition() != pos) t.SetLocalPosition(pos);
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

void Root::Awake() {
    detail::EnsureSystem();
    detail::BumpGeneration();
    Roots().emplace_back(this);
}

void Root::OnEnable() {
    UpdateScale();
}

void Root::OnDestroy() {
    detail::BumpGeneration();
}

}  // namespace gui
