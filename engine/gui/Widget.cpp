/*
 * Keeps a rectangle of integer size around a pivot, links it to a panel and turns it into quads
 * for drawing. A change of size, pivot, colour or material marks the widget, and the work waits
 * for UpdateGeometry, which refills the local geometry and then copies it into screen space. Final
 * alpha and the owning panel come from walks up the hierarchy, cached against shared generation
 * and epoch counters so that later changes make the copies stale. Enabling links the widget to its
 * panel, or to the renderer as an orphan; disabling or destroying it undoes that.
 */
#include "engine/gui/Widget.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Renderer.h"
#include "engine/gui/System.h"

namespace gui {

Vector2 PivotOffsetOf(Pivot p) {
    switch (p) {
        case Pivot::TopLeft:
            return {0, 1};
        case Pivot::Top:
            return {0.5f, 1};
        case Pivot::TopRight:
            return {1, 1};
        case Pivot::Left:
            return {0, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1, 0.5f};
        case Pivot::BottomLeft:
            return {0, 0};
        case Pivot::Bottom:
            return {0.5f, 0};
        case Pivot::BottomRight:
            return {1, 0};
    }
    return {0.5f, 0.5f};
}

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::SetWidth(int w) {
    w = std::max(w, MinWidth());
    int h = height_;
    // The height is derived from the clamped width, so width 200 at ratio 2 gives height 100. The
    // comparison below runs on the final values, so asking for less than the minimum on a widget
    // already at its minimum changes nothing.
    if (keepAspect_ == AspectRatioSource::BasedOnWidth && aspectRatio_ > 0)
        h = std::max(MinHeight(), RoundToInt(static_cast<float>(w) / aspectRatio_));
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    MarkAsChanged();
    if (autoResizeCollider_) ResizeCollider();
}

void Widget::SetHeight(int h) {
    h = std::max(h, MinHeight());
    int w = width_;
    if (keepAspect_ == AspectRatioSource::BasedOnHeight)
        w = std::max(MinWidth(), RoundToInt(static_cast<float>(h) * aspectRatio_));
    if (h == height_ && w == width_) return;
    height_ = h;
    width_ = w;
    MarkAsChanged();
    if (autoResizeCollider_) ResizeCollider();
}

void Widget::SetKeepAspectRatio(AspectRatioSource source) {
    keepAspect_ = source;
    if (source != AspectRatioSource::Free && height_ > 0)
        aspectRatio_ = static_cast<float>(width_) / static_cast<float>(height_);
}

void Widget::SetAspectRatio(float ratio) {
    if (ratio <= 0) return;
    aspectRatio_ = ratio;
    // Setting the driving side to its present value makes the other side follow the new ratio:
    // width 100 at ratio 4 gives height 25. With Free the ratio is only stored.
    if (keepAspect_ == AspectRatioSource::BasedOnWidth) SetWidth(width_);
    if (keepAspect_ == AspectRatioSource::BasedOnHeight) SetHeight(height_);
}

void Widget::SetDimensions(int w, int h) {
    // The height goes last and has the final word: at ratio 2, a call with 200 and 50 ends as 200
    // x 50 under BasedOnWidth, but as 100 x 50 under BasedOnHeight, where the width is derived.
    SetWidth(w);
    SetHeight(h);
}

void Widget::SetPivot(Pivot p) {
    pivot_ = p;
    SetPivotOffset(PivotOffsetOf(p));
}

void Widget::SetPivotOffset(Vector2 o) {
    if (o == pivotOffset_) return;
    pivotOffset_ = o;
    MarkAsChanged();
    if (autoResizeCollider_) ResizeCollider();
}

void Widget::SetDepth(int d) {
    if (d == depth_) return;
    depth_ = d;
    // Depth orders widgets without altering their vertices, so the panel is told and the geometry
    // is kept.
    if (Panel* p = panel_.get()) p->SetDirty();
}

void Widget::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    changed_ = true;
    // Descendants multiply this alpha into their own, so their cached products have to go stale
    // too.
    detail::BumpAlpha();
}

void Widget::SetAlpha(float a) {
    SetColor(WithAlpha(color_, a));
}

float Widget::ParentFinalAlpha() const {
    // The nearest widget or panel above is searched once per hierarchy generation. A panel on this
    // same object counts, a widget on it does not. On an ancestor with both, the widget is taken
    // first, because its own final alpha already includes that panel's.
    if (parentGeneration_ != detail::Generation()) {
        parentGeneration_ = detail::Generation();
        parentWidget_.Reset();
        parentPanel_.Reset();
        for (engine::GameObject* g = gameObject(); g; g = g->Parent()) {
            if (g != gameObject())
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

float Widget::FinalAlpha() const {
    if (alphaEpoch_ == detail::AlphaEpoch() && alphaGeneration_ == detail::Generation()) return finalAlpha_;
    // Recursion through the parent gives the whole product: 0.5 under a widget at 0.5 under a
    // panel whose final alpha is 0.8 yields 0.2. Ancestor widgets cache their own results, so
    // siblings share the work.
    finalAlpha_ = color_.a * ParentFinalAlpha();
    alphaEpoch_ = detail::AlphaEpoch();
    alphaGeneration_ = detail::Generation();
    return finalAlpha_;
}

Color Widget::DrawingColor() const {
    Color c = color_;
    c.a = FinalAlpha();
    if (PremultipliedAlpha()) {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    return c;
}

void Widget::SetMaterial(std::shared_ptr<Material> m) {
    if (m == material_) return;
    material_ = std::move(m);
    MarkAsChanged();
}

const std::string& Widget::MainTexture() const {
    static const std::string none;
    return material_ ? material_->MainTexture() : none;
}

void Widget::SetMainTexture(std::string texture) {
    if (!material_) material_ = std::make_shared<Material>(DefaultShader());
    // A material set through SetMaterial is changed in place, so other holders of that shared
    // pointer see the new texture as well.
    material_->SetMainTexture(std::move(texture));
    MarkAsChanged();
}

Vector4 Widget::DrawingDimensions() const {
    float x0 = -pivotOffset_.x * static_cast<float>(width_);
    float y0 = -pivotOffset_.y * static_cast<float>(height_);
    return {x0, y0, x0 + static_cast<float>(width_), y0 + static_cast<float>(height_)};
}

void Widget::MakePixelPerfect() {
    Vector3 p = transform().LocalPosition();
    transform().SetLocalPosition({std::round(p.x), std::round(p.y), p.z});
}

void Widget::Invalidate(bool includeChildren) {
    MarkAsChanged();
    alphaEpoch_ = ~0ull;
    detail::BumpAlpha();
    if (includeChildren)
        for (auto* w : gameObject()->GetComponentsInChildren<Widget>(true)) w->MarkAsChanged();
}

Panel* Widget::FindPanelUpwards() const {
    return Panel::Find(&transform());
}

Panel* Widget::GetPanel() const {
    // A missing panel does not count as a cached result: while there is none, every call searches
    // again.
    if (panelGeneration_ != detail::Generation() || !panel_) {
        panel_ = FindPanelUpwards();
        panelGeneration_ = detail::Generation();
    }
    return panel_.get();
}

void Widget::LinkPanel() {
    Panel* found = FindPanelUpwards();
    panelGeneration_ = detail::Generation();
    // The old panel must let go before panel_ is overwritten, since afterwards nothing here
    // remembers which panel still holds the widget.
    if (inPanel_) {
        Panel* old = panel_.get();
        if (old != found) {
            if (old) old->RemoveWidget(this);
            inPanel_ = false;
        }
    }
    panel_ = found;
    Renderer* r = Renderer::Current();
    if (found) {
        if (r) r->RemoveOrphan(this);
        found->AddWidget(this);
    } else if (r) {
        r->AddOrphan(this);
    }
    changed_ = true;
}

void Widget::RemoveFromPanel() {
    if (Panel* p = panel_.get(); p && inPanel_) p->RemoveWidget(this);
    inPanel_ = false;
    panel_.Reset();
    panelGeneration_ = ~0ull;
    if (Renderer* r = Renderer::Current()) r->RemoveOrphan(this);
    drawRank_ = -1;
}

void Widget::ParentHasChanged() {
    // The all-ones value stands for "never looked up" and forces a new search. A disabled widget
    // is not linked here; it finds its panel in OnEnable.
    parentGeneration_ = ~0ull;
    alphaEpoch_ = ~0ull;
    if (IsActiveAndEnabled()) LinkPanel();
    MarkAsChanged();
}

void Widget::OnInit() {
    LinkPanel();
}

void Widget::Awake() {
    detail::EnsureSystem();
    // A new widget may now stand between others and the parent they cached, so those caches are
    // made stale; OnDestroy does the same for widgets that cached this one.
    detail::BumpGeneration();
}

void Widget::OnEnable() {
    screenDirty_ = true;
    OnInit();
}

void Widget::OnDisable() {
    RemoveFromPanel();
}

void Widget::OnDestroy() {
    RemoveFromPanel();
    detail::BumpGeneration();
}

void Widget::OnTransformParentChanged() {
    ParentHasChanged();
}

std::array<Vector3, 4> Widget::LocalCorners() const {
    float x0 = -pivotOffset_.x * static_cast<float>(width_);
    float y0 = -pivotOffset_.y * static_cast<float>(height_);
    float x1 = x0 + static_cast<float>(width_), y1 = y0 + static_cast<float>(height_);
    return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

std::array<Vector3, 4> Widget::WorldCorners() const {
    auto c = LocalCorners();
    Matrix4 m = transform().LocalToWorldMatrix();
    for (auto& v : c) v = m.MultiplyPoint(v);
    return c;
}

bool Widget::IsVisible() const {
    return drawRank_ >= 0 && FinalAlpha() > 0.001f && IsActiveAndEnabled();
}

void Widget::SetAutoResizeBoxCollider(bool on) {
    autoResizeCollider_ = on;
    if (on) ResizeCollider();
}

void Widget::ResizeCollider() {
    auto* box = GetComponent<BoxCollider>();
    if (!box) box = gameObject()->AddComponent<BoxCollider>();
    // Corners 0 and 2 are opposite, so their midpoint is the centre whatever the pivot: 100 x 40
    // with TopLeft gives centre (50, -20). The collider's own z is kept.
    auto c = LocalCorners();
    box->SetCenter({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, box->Center().z});
    box->SetSize({c[2].x - c[0].x, c[2].y - c[0].y, 0});
}

void Widget::OnFill(std::vector<Vector3>&, std::vector<Vector2>&, std::vector<Color>&) {}

void Widget::GeometryFailed(const char* why) {
    // A widget can fail again on later draws, so only its first failure is logged. The geometry is
    // emptied each time so that no half-built quads are drawn.
    if (!geometryError_) engine::Log::Error("widget '" + Name() + "' failed to build its geometry: " + why);
    geometryError_ = true;
    geometry_.Clear();
}

void Widget::UpdateGeometry() {
    // Subclasses fill here during the draw step; what one throws costs only its own geometry.
    bool updated = false;
    try {
        updated = OnUpdate();
    } catch (const std::exception& e) {
        GeometryFailed(e.what());
    } catch (...) {
        GeometryFailed("unknown exception");
    }
    float alpha = FinalAlpha();
    // Comparing the alpha catches a fade of a parent, which does not set changed_ on this widget.
    // filledAlpha_ starts at -1, so the first pass differs as well.
    if (changed_ || updated || alpha != filledAlpha_) {
        // Cleared before the fill, so that a MarkAsChanged made during OnFill survives until the
        // next draw.
        changed_ = false;
        filledAlpha_ = alpha;
        geometry_.Clear();
        placeholder_ = Placeholder();
        if (alpha > 0.001f && placeholder_.empty()) {
            try {
                OnFill(geometry_.verts, geometry_.uvs, geometry_.cols);
            } catch (const std::exception& e) {
                GeometryFailed(e.what());
            } catch (...) {
                GeometryFailed("unknown exception");
            }
            size_t n = geometry_.verts.size();
            // Quads take four vertices each, and the copy loop below indexes uvs and colours by
            // vertex, so shorter arrays would be read past their ends.
            if (n % 4 != 0 || geometry_.uvs.size() != n || geometry_.cols.size() != n) {
                GeometryFailed(("it filled " + std::to_string(n) + " vertices, " +
                                std::to_string(geometry_.uvs.size()) + " uvs and " +
                                std::to_string(geometry_.cols.size()) + " colours")
                                   .c_str());
            }
        } else if (!placeholder_.empty()) {
            // A tinted box over the widget's rectangle stands for what is missing.
            Vector4 v = Widget::DrawingDimensions();
            Color c = DrawingColor();
            Color tint{c.r, c.g * 0.25f, c.b, c.a * 0.75f};
            geometry_.AddQuad(v, {0, 0, 1, 1}, tint);
        }
        screenDirty_ = true;
    }
    uint64_t version = transform().Version();
    if (screenDirty_ || version != transformVersion_) {
        // When only the transform moved, the texture coordinates and colours in screen_ still hold
        // and just the positions are recomputed.
        bool refilled = screen_.size() != geometry_.verts.size() || screenDirty_;
        transformVersion_ = version;
        screenDirty_ = false;
        ++screenVersion_;
        Matrix4 m = transform().LocalToWorldMatrix();
        screen_.resize(geometry_.verts.size());
        for (size_t i = 0; i < geometry_.verts.size(); ++i) {
            Vector3 p = m.MultiplyPoint(geometry_.verts[i]);
            DrawVertex& v = screen_[i];
            v.position = {p.x, p.y};
            if (refilled) {
                v.uv = geometry_.uvs[i];
                v.color = geometry_.cols[i];
            }
        }
        screenZ_ = m.m[3][2];
    }
}

}  // namespace gui
