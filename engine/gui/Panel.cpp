/*
 * Groups widgets for drawing, clips and fades them, and answers geometric questions about the clip
 * region. Widgets join through AddWidget; PrepareWidgets then drops dead ones, hands on those that
 * now belong to another panel and sorts the rest by depth. Lookups up the object tree are cached
 * against a global generation number, which a panel bumps when it awakes and when it is destroyed.
 * Clip tests work in the local space of each panel, so world positions are transformed first.
 */
#include "engine/gui/Panel.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/gui/Renderer.h"
#include "engine/gui/System.h"
#include "engine/gui/Widget.h"

namespace gui {

namespace {
// Shared by all panels and handed out on each joining, so among equal depths the widget that
// joined last sorts last.
uint64_t g_widgetOrder = 1;
}

Panel::Panel() = default;
Panel::~Panel() = default;

void Panel::Awake() {
    detail::EnsureSystem();
    detail::BumpGeneration();
}

void Panel::OnEnable() {
    if (Renderer* r = Renderer::Current()) r->AddPanel(this);
}

void Panel::OnDisable() {
    if (Renderer* r = Renderer::Current()) r->RemovePanel(this);
}

void Panel::OnDestroy() {
    detail::BumpGeneration();
    // Widgets left behind look for another panel before the next draw.
    Renderer* r = Renderer::Current();
    for (auto& ref : widgets_)
        if (Widget* w = ref.get()) {
            // Both links are cleared before the widget is handed to the renderer as an orphan, so
            // it no longer counts as belonging here.
            w->inPanel_ = false;
            w->panel_.Reset();
            if (r && !w->IsDestroying()) r->AddOrphan(w);
        }
    widgets_.clear();
}

void Panel::SetDepth(int depth) {
    depth_ = depth;
}

void Panel::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Compared after clamping: setting 1.5 on a panel already at 1 changes nothing and does not
    // bump the alpha counter.
    if (alpha == alpha_) return;
    alpha_ = alpha;
    detail::BumpAlpha();
}

float Panel::ParentFinalAlpha() const {
    // The nearest ancestor is searched for only when the generation has moved on. The cached
    // generation starts at ~0, so that the first call searches. The walk begins at the parent, and
    // on an object with both a widget and a panel the widget wins.
    if (parentGeneration_ != detail::Generation()) {
        parentGeneration_ = detail::Generation();
        parentWidget_.Reset();
        parentPanel_.Reset();
        for (engine::GameObject* g = gameObject()->Parent(); g; g = g->Parent()) {
            if (auto* w = g->GetComponent<Widget>()) {
                parentWidget_ = w;
                break;
            }
            if (auto* p = g->GetComponent<Panel>()) {
                parentPanel_ = p;
                break;
            }
        }
    }
    if (Widget* w = parentWidget_.get()) return w->FinalAlpha();
    if (Panel* p = parentPanel_.get()) return p->FinalAlpha();
    return 1;
}

float Panel::FinalAlpha() const {
    return alpha_ * ParentFinalAlpha();
}

void Panel::SetClipping(Clipping c) {
    clipping_ = c;
}

void Panel::SetBaseClipRegion(Vector4 region) {
    if (region == baseClipRegion_) return;
    baseClipRegion_ = region;
    // Runs after the new region is stored, so handlers read the new value. A handler that sets the
    // same region again returns early instead of looping.
    onClipMove.Execute();
}

void Panel::SetClipOffset(Vector2 offset) {
    if (offset == clipOffset_) return;
    clipOffset_ = offset;
    onClipMove.Execute();
}

void Panel::SetClipShape(engine::Component* shape) {
    clipShape_ = shape;
}

Vector4 Panel::FinalClipRegion() const {
    // Neither mode uses the base region, so the screen stands in, brought into local space. At a
    // scale of 0.5, a screen 1000 wide measures 2000 here. A scale of 0 counts as 1 to avoid
    // dividing by zero.
    if (clipping_ == Clipping::None || clipping_ == Clipping::Polygon) {
        Vector2 screen = engine::Application::ScreenSize();
        Vector3 centre = transform().InverseTransformPoint({screen.x * 0.5f, screen.y * 0.5f, 0});
        Vector3 s = transform().LossyScale();
        float sx = s.x != 0 ? std::fabs(s.x) : 1, sy = s.y != 0 ? std::fabs(s.y) : 1;
        return {centre.x, centre.y, screen.x / sx, screen.y / sy};
    }
    return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, baseClipRegion_.z,
            baseClipRegion_.w};
}

Vector2 Panel::GetViewSize() const {
    Vector4 r = FinalClipRegion();
    return {r.z, r.w};
}

bool Panel::IsClipped() const {
    return clipping_ == Clipping::SoftClip || clipping_ == Clipping::TextureMask ||
           clipping_ == Clipping::Polygon;
}

int Panel::ClipCount() const {
    int n = 0;
    for (const engine::GameObject* g = gameObject(); g; g = g->Parent())
        if (auto* p = g->GetComponent<Panel>())
            if (p->clipping_ == Clipping::SoftClip || p->clipping_ == Clipping::TextureMask) ++n;
    return n;
}

std::array<Vector3, 4> Panel::WorldCorners() const {
    Vector4 r = FinalClipRegion();
    float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f, y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
    Matrix4 m = transform().LocalToWorldMatrix();
    return {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x0, y1, 0}), m.MultiplyPoint({x1, y1, 0}),
            m.MultiplyPoint({x1, y0, 0})};
}

std::array<Vector3, 4> Panel::GetSides(const engine::Transform* relativeTo) const {
    auto c = WorldCorners();
    std::array<Vector3, 4> sides = {(c[0] + c[1]) * 0.5f, (c[1] + c[2]) * 0.5f, (c[2] + c[3]) * 0.5f,
                                    (c[3] + c[0]) * 0.5f};
    if (relativeTo)
        for (auto& s : sides) s = relativeTo->InverseTransformPoint(s);
    return sides;
}

namespace {
bool InsideQuad(const std::array<Vector2, 4>& q, Vector2 p) {
    // Winding-agnostic: inside when p lies on the same side of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line gives no side, so that edge has no say; points on the border
        // therefore count as inside.
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}
}  // namespace

bool Panel::IsVisible(Vector3 world) const {
    for (const engine::GameObject* g = gameObject(); g; g = g->Parent()) {
        const Panel* p = g->GetComponent<Panel>();
        if (!p || !p->IsClipped()) continue;
        Vector3 local = p->transform().InverseTransformPoint(world);
        if (p->clipping_ == Clipping::Polygon) {
            // Until a shape has supplied corners, a polygon panel hides nothing.
            if (p->polygon_ && !InsideQuad(*p->polygon_, {local.x, local.y})) return false;
            continue;
        }
        Vector4 r = p->FinalClipRegion();
        // Softness plays no part here: a point in the faded border still counts as visible.
        if (std::fabs(local.x - r.x) > r.z * 0.5f || std::fabs(local.y - r.y) > r.w * 0.5f) return false;
    }
    return true;
}

bool Panel::IsVisible(const Widget* w) const {
    if (!w) return false;
    auto c = w->WorldCorners();
    // Visible when any part of the widget may show: test the corners and the centre.
    if (IsVisible((c[0] + c[2]) * 0.5f)) return true;
    for (auto& v : c)
        if (IsVisible(v)) return true;
    return false;
}

Vector3 Panel::CalculateConstrainOffset(Vector2 mn, Vector2 mx) const {
    Vector4 r = FinalClipRegion();
    Vector2 areaMin{r.x - r.z * 0.5f, r.y - r.w * 0.5f}, areaMax{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    // A soft clip fades at its border, so the box must stay inside the part within. A region 300
    // wide centred on 0 with softness 4 leaves -146 to 146.
    if (clipping_ == Clipping::SoftClip) {
        areaMin += clipSoftness_;
        areaMax -= clipSoftness_;
    }
    auto axis = [](float cMin, float cMax, float aMin, float aMax) {
        // A box larger than the area is moved only to close a gap: 20..200 over 0..100 leaves
        // 0..20 bare, so it moves by -20. A smaller box is pulled inside: 0..50 in 10..110 moves
        // by 10.
        if (cMax - cMin > aMax - aMin) {
            if (cMin > aMin) return aMin - cMin;
            if (cMax < aMax) return aMax - cMax;
            return 0.0f;
        }
        if (cMin < aMin) return aMin - cMin;
        if (cMax > aMax) return aMax - cMax;
        return 0.0f;
    };
    return {axis(mn.x, mx.x, areaMin.x, areaMax.x), axis(mn.y, mx.y, areaMin.y, areaMax.y), 0};
}

std::vector<Widget*> Panel::Widgets() const {
    std::vector<Widget*> out;
    for (auto& r : widgets_)
        if (Widget* w = r.get()) out.push_back(w);
    return out;
}

void Panel::AddWidget(Widget* w) {
    if (w->inPanel_ && w->panel_.get() == this) return;
    widgets_.emplace_back(w);
    w->inPanel_ = true;
    w->panel_ = this;
    w->panelOrder_ = g_widgetOrder++;
    sortDirty_ = true;
}

void Panel::RemoveWidget(Widget* w) {
    auto it = std::find_if(widgets_.begin(), widgets_.end(), [&](auto& r) { return r.get() == w; });
    if (it != widgets_.end()) widgets_.erase(it);
    w->inPanel_ = false;
}

// Compacts the list in place, keeping its order, then makes sure it is sorted. Must run before the
// widgets are drawn in list order.
void Panel::PrepareWidgets() {
    std::vector<Widget*> moved;
    size_t out = 0;
    for (size_t i = 0; i < widgets_.size(); ++i) {
        Widget* w = widgets_[i].get();
        if (!w || w->IsDestroying()) continue;
        // The walk up the tree is made once per widget and generation; otherwise the widget is
        // taken to be still at home.
        if (w->panelGeneration_ != detail::Generation()) {
            w->panelGeneration_ = detail::Generation();
            if (w->FindPanelUpwards() != this) {
                w->inPanel_ = false;
                moved.push_back(w);
                continue;
            }
        }
        widgets_[out++] = widgets_[i];
    }
    widgets_.resize(out);
    // Linked only after the compaction, so a change LinkPanel makes to this list cannot upset the
    // indices above.
    for (Widget* w : moved) w->LinkPanel();
    if (sortDirty_) {
        sortDirty_ = false;
        std::stable_sort(widgets_.begin(), widgets_.end(),
                         [](const engine::Ref<Widget>& a, const engine::Ref<Widget>& b) {
                             if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
                             return a->panelOrder_ < b->panelOrder_;
                         });
    } else {
        // Depths may have changed without the panel knowing (a widget moved in from elsewhere).
        for (size_t i = 1; i < widgets_.size(); ++i)
            if (widgets_[i - 1]->depth_ > widgets_[i]->depth_) {
                // With the flag set, the second pass takes the sorting branch, so the recursion
                // goes one level deep at most.
                sortDirty_ = true;
                PrepareWidgets();
                return;
            }
    }
}

void Panel::UpdatePolygon() {
    if (clipping_ != Clipping::Polygon) return;
    auto* shape = dynamic_cast<ClipShape*>(clipShape_.get());
    std::array<Vector3, 4> world;
    if (!shape || !shape->GetClipCorners(world)) return;  // keeps the last corners
    std::array<Vector2, 4> local;
    // Stored in local space, because IsVisible compares them with a point already brought into the
    // panel's space.
    Matrix4 inv = transform().WorldToLocalMatrix();
    for (int i = 0; i < 4; ++i) {
        Vector3 l = inv.MultiplyPoint(world[i]);
        local[i] = {l.x, l.y};
    }
    polygon_ = local;
}

Panel* Panel::Find(const engine::Transform* t) {
    for (const engine::GameObject* g = t ? t->gameObject() : nullptr; g; g = g->Parent())
        if (auto* p = g->GetComponent<Panel>()) return p;
    return nullptr;
}

std::vector<Panel*> Panel::List() {
    Renderer* r = Renderer::Current();
    return r ? r->SortedPanels() : std::vector<Panel*>{};
}

}  // namespace gui
