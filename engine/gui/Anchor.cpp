/*
 * Places an object at a point of a rectangle: it finds the rectangle's world corners, picks a
 * point between them and sets the object's local position to match. A widget container is tried
 * first, then a panel, then the screen. Update runs this and may then switch the component off,
 * while Awake and OnDestroy maintain a shared list from which List hands out raw pointers.
 */
#include "engine/gui/Anchor.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/Widget.h"

namespace gui {

namespace {
// Built on first use, so it does not depend on the order in which statics of other files are set
// up.
std::vector<engine::Ref<Anchor>>& Anchors() {
    static std::vector<engine::Ref<Anchor>> list;
    return list;
}
}  // namespace

void Anchor::Awake() {
    auto& l = Anchors();
    // Empty references are dropped on each Awake, so they do not pile up in the list.
    l.erase(std::remove_if(l.begin(), l.end(), [](auto& r) { return !r; }), l.end());
    l.emplace_back(this);
}

void Anchor::OnDestroy() {
    auto& l = Anchors();
    l.erase(std::remove_if(l.begin(), l.end(), [&](auto& r) { return !r || r.get() == this; }), l.end());
}

std::vector<Anchor*> Anchor::List() {
    std::vector<Anchor*> out;
    for (auto& r : Anchors())
        if (r && !r->IsDestroying()) out.push_back(r.get());
    return out;
}

void Anchor::Update() {
    Apply();
    if (runOnlyOnce) SetEnabled(false);
}

void Anchor::Apply() {
    // The container's corners in world space: bottom-left and top-right.
    Vector3 lo, hi;
    if (Widget* w = widgetContainer.get()) {
        auto c = w->WorldCorners();
        lo = c[0], hi = c[2];
    } else if (Panel* p = panelContainer.get()) {
        auto c = p->WorldCorners();
        lo = c[0], hi = c[2];
    } else {
        Rect r = useSafeArea
                     ? engine::Application::SafeArea()
                     : Rect{0, 0, engine::Application::ScreenSize().x, engine::Application::ScreenSize().y};
        lo = {r.x, r.y, 0};
        hi = {r.xMax(), r.yMax(), 0};
    }
    // Fractions of the container's width and height. Both start at the centre and a side changes
    // just the axis it needs, so Left keeps fy at 0.5.
    float fx = 0.5f, fy = 0.5f;
    switch (side) {
        case Side::BottomLeft:
            fx = 0, fy = 0;
            break;
        case Side::Left:
            fx = 0;
            break;
        case Side::TopLeft:
            fx = 0, fy = 1;
            break;
        case Side::Top:
            fy = 1;
            break;
        case Side::TopRight:
            fx = 1, fy = 1;
            break;
        case Side::Right:
            fx = 1;
            break;
        case Side::BottomRight:
            fx = 1, fy = 0;
            break;
        case Side::Bottom:
            fy = 0;
            break;
        case Side::Center:
            break;
    }
    Vector3 size = hi - lo;
    // With lo.x = 100, hi.x = 300, side Right and relativeOffset.x = -0.1, x becomes 100 + 200 *
    // 0.9 = 280.
    Vector3 world{lo.x + size.x * (fx + relativeOffset.x), lo.y + size.y * (fy + relativeOffset.y), 0};
    // The fixed offset is in UI units: scale it to screen pixels by the root above.
    float adjust = Root::GetPixelSizeAdjustment(gameObject());
    world.x += pixelOffset.x / adjust;
    world.y += pixelOffset.y / adjust;
    engine::Transform* parent = transform().Parent();
    Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    // Keeps the object's own local depth, since the world point was built with z = 0.
    local.z = transform().LocalPosition().z;
    if (local != transform().LocalPosition()) transform().SetLocalPosition(local);
}

}  // namespace gui
