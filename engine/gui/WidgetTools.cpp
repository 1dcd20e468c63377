/*
 * Treats all widgets in a subtree as one unit: measures their common bounds, shifts or extends
 * their depths, relinks them to panels and fits one collider around them. The bounds are built
 * from the widgets' world corners, which the relative version converts into the space of another
 * transform. A null object or transform gives an empty result or does nothing.
 */
#include "engine/gui/WidgetTools.h"

#include <climits>

#include "engine/gui/BoxCollider.h"
#include "engine/gui/Widget.h"

namespace gui {

Bounds WidgetTools::CalculateRelativeWidgetBounds(const engine::Transform* relativeTo,
                                                  const engine::Transform* content, bool considerInactive) {
    if (!relativeTo || !content) return {};
    Matrix4 toLocal = relativeTo->WorldToLocalMatrix();
    bool any = false;
    Vector3 mn{}, mx{};
    for (Widget* w : content->gameObject()->GetComponentsInChildren<Widget>(considerInactive)) {
        if (!considerInactive && !w->Enabled()) continue;
        // All four corners are needed, because a rotation between the two spaces can make any of
        // them the extreme one.
        for (Vector3 c : w->WorldCorners()) {
            Vector3 p = toLocal.MultiplyPoint(c);
            // The first corner seeds both limits. Starting from zero would pull the origin in, so
            // a widget spanning 100 to 200 would measure 0 to 200.
            if (!any) {
                mn = mx = p;
                any = true;
            } else {
                mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
                mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
            }
        }
    }
    return any ? Bounds::FromMinMax(mn, mx) : Bounds{};
}

Bounds WidgetTools::CalculateAbsoluteWidgetBounds(const engine::Transform* content) {
    if (!content) return {};
    bool any = false;
    Bounds b;
    for (Widget* w : content->gameObject()->GetComponentsInChildren<Widget>())
        for (Vector3 c : w->WorldCorners()) {
            if (!any) {
                b = Bounds(c, {});
                any = true;
            } else {
                b.Encapsulate(c);
            }
        }
    return b;
}

void WidgetTools::ChangeWidgetDepth(engine::GameObject* go, int delta) {
    if (!go) return;
    for (Widget* w : go->GetComponentsInChildren<Widget>(true)) w->SetDepth(w->Depth() + delta);
}

void WidgetTools::MarkParentAsChanged(engine::GameObject* go) {
    if (!go) return;
    for (Widget* w : go->GetComponentsInChildren<Widget>(true)) w->ParentHasChanged();
}

BoxCollider* WidgetTools::AddWidgetCollider(engine::GameObject* go) {
    if (!go) return nullptr;
    auto* box = go->GetComponent<BoxCollider>();
    if (!box) box = go->AddComponent<BoxCollider>();
    // Measured in the object's own space, as the collider's centre and size are set there; with no
    // active widgets the box has zero size.
    Bounds b = CalculateRelativeWidgetBounds(&go->transform());
    box->SetCenter(b.center);
    box->SetSize({b.Size().x, b.Size().y, 0});
    return box;
}

int WidgetTools::CalculateNextDepth(engine::GameObject* go) {
    int depth = INT_MIN;
    if (go)
        for (Widget* w : go->GetComponentsInChildren<Widget>(true)) depth = std::max(depth, w->Depth());
    // INT_MIN marks that no widget was found, so negative depths still work: -5 and -3 give -2,
    // while an empty subtree gives 0.
    return depth == INT_MIN ? 0 : depth + 1;
}

}  // namespace gui
