/*
 * Snaps a scroll view to one of this object's children by springing its panel. Start hooks the
 * view's two drag events: the start of a drag records this object's position, and the end runs
 * Recenter, which picks a child and passes it to CenterOn. CenterOn turns the child's distance
 * from the window's centre into a target for the panel and starts the spring. The view is looked
 * up again on each pass, while hooked_ keeps the one whose handlers OnDestroy must remove.
 */
#include "engine/gui/CenterOnChild.h"

#include <cmath>
#include <limits>

#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/SpringPanel.h"

namespace gui {

ScrollView* CenterOnChild::FindScrollView() const {
    for (engine::GameObject* g = gameObject(); g; g = g->Parent())
        if (auto* sv = g->GetComponent<ScrollView>()) return sv;
    return nullptr;
}

void CenterOnChild::Start() {
    ScrollView* sv = FindScrollView();
    if (!sv) return;
    hooked_ = sv;
    handler_ = sv->onDragFinished.Add([this] { Recenter(); });
    startHandler_ = sv->onDragStarted.Add([this] {
        Vector3 p = transform().Position();
        dragStartX_ = p.x, dragStartY_ = p.y;
    });
}

// Does nothing until Start has hooked a view; later enables recentre at once.
void CenterOnChild::OnEnable() {
    if (hooked_) Recenter();
}

void CenterOnChild::OnDestroy() {
    if (ScrollView* sv = hooked_.get()) {
        sv->onDragFinished.Remove(handler_);
        sv->onDragStarted.Remove(startHandler_);
    }
}

void CenterOnChild::Recenter() {
    ScrollView* sv = FindScrollView();
    if (!sv || !sv->GetPanel()) return;
    auto corners = sv->GetPanel()->WorldCorners();
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Transform* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    int bestIndex = -1;
    std::vector<engine::Transform*> children;
    for (int i = 0; i < transform().ChildCount(); ++i) {
        engine::Transform* c = transform().GetChild(i);
        if (!c->gameObject()->ActiveInHierarchy() || c->gameObject()->IsDestroying()) continue;
        children.push_back(c);
        float d = (c->Position() - centre).Magnitude();
        if (d < bestDist) {
            bestDist = d;
            best = c;
            // An index among the eligible children, so the paging below steps over inactive ones.
            bestIndex = static_cast<int>(children.size()) - 1;
        }
    }
    if (!best) return;
    // With a threshold of 40, content dragged from x 100 to 40 gives -60 and picks the next child.
    // The vertical sign is flipped so that content moving up also pages forward.
    if (nextPageThreshold > 0 && best->gameObject() == centered_.get()) {
        Vector3 now = transform().Position();
        float moved = sv->CanMoveHorizontally() ? now.x - dragStartX_ : now.y - dragStartY_;
        if (!sv->CanMoveHorizontally()) moved = -moved;
        if (moved < -nextPageThreshold && bestIndex + 1 < static_cast<int>(children.size()))
            best = children[bestIndex + 1];
        else if (moved > nextPageThreshold && bestIndex > 0)
            best = children[bestIndex - 1];
    }
    CenterOn(best);
}

void CenterOnChild::CenterOn(engine::Transform* target) {
    ScrollView* sv = FindScrollView();
    if (!sv || !target || !sv->GetPanel()) return;
    Panel* panel = sv->GetPanel();
    auto corners = panel->WorldCorners();
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Transform& pt = panel->transform();
    // In the panel's local space: a child at x 300 with the centre at 100 gives 200, so the
    // panel's target lies 200 lower in x.
    Vector3 offset = pt.InverseTransformPoint(target->Position()) - pt.InverseTransformPoint(centre);
    if (!sv->CanMoveHorizontally()) offset.x = 0;
    if (!sv->CanMoveVertically()) offset.y = 0;
    offset.z = 0;
    centered_ = target->gameObject();
    auto* spring = SpringPanel::Begin(panel->gameObject(), pt.LocalPosition() - offset, springStrength);
    spring->onFinished.Add([this] { onFinished.Execute(); });
    if (onCenter) onCenter(target->gameObject());
}

}  // namespace gui
