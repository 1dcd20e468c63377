#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/GuiMath.h"

namespace engine {
class Transform;
}

namespace gui {

class Widget;
class Renderer;

enum class Clipping { None = 0, TextureMask = 1, SoftClip = 3, ConstrainButDontClip = 4, Polygon = 5 };

// Supplies the quadrilateral a polygon-clipped panel cuts its widgets to. Implemented by a
// component; the panel asks it before every draw.
class ClipShape {
public:
    virtual ~ClipShape() = default;
    // The four corners in world space, in order around the shape; false when the shape has
    // fewer than four usable points (the panel then keeps the last corners it had).
    virtual bool GetClipCorners(std::array<Vector3, 4>& worldCorners) const = 0;
};

// A group of widgets drawn together: panels draw in order of depth, and inside a panel the
// widgets draw in order of their own depth. A panel may clip what it draws to a region of its
// local space (base clip region moved by the clip offset), fade its edges (soft clip), mask it
// with a texture or cut it to a quadrilateral (polygon).
class Panel : public engine::Component {
public:
    Panel();
    ~Panel() override;

    int Depth() const { return depth_; }
    void SetDepth(int depth);

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    float FinalAlpha() const;

    Clipping GetClipping() const { return clipping_; }
    void SetClipping(Clipping clipping);
    // (centre x, centre y, width, height) in local space.
    Vector4 BaseClipRegion() const { return baseClipRegion_; }
    void SetBaseClipRegion(Vector4 region);
    Vector2 ClipOffset() const { return clipOffset_; }
    void SetClipOffset(Vector2 offset);
    Vector2 ClipSoftness() const { return clipSoftness_; }
    void SetClipSoftness(Vector2 softness) { clipSoftness_ = softness; }
    const std::string& ClipTexture() const { return clipTexture_; }
    void SetClipTexture(std::string texture) { clipTexture_ = std::move(texture); }
    // The polygon clip's shape: a component that also implements ClipShape.
    void SetClipShape(engine::Component* shape);
    engine::Component* GetClipShape() const { return clipShape_.get(); }

    // The base clip region moved by the clip offset; without clipping, the screen in local space.
    Vector4 FinalClipRegion() const;
    Vector2 GetViewSize() const;
    float Width() const { return GetViewSize().x; }
    float Height() const { return GetViewSize().y; }
    // True for texture mask, soft clip and polygon: widgets outside the region are cut away.
    bool IsClipped() const;
    // Texture-mask and soft-clip panels from this one upwards.
    int ClipCount() const;
    // Corners of the final clip region in world space (bottom-left, top-left, top-right,
    // bottom-right).
    std::array<Vector3, 4> WorldCorners() const;
    // Left, top, right and bottom edge centres of the clip region in `relativeTo`'s space.
    std::array<Vector3, 4> GetSides(const engine::Transform* relativeTo) const;
    // Inside the clip region of this panel and every clipping panel above it.
    bool IsVisible(Vector3 worldPosition) const;
    bool IsVisible(const Widget* widget) const;
    // How far a box (min, max in local space) must move to lie within the clip region; a box
    // larger than the region is kept covering it.
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;
    // The last polygon corners used, in local space.
    const std::optional<std::array<Vector2, 4>>& PolygonCorners() const { return polygon_; }

    // Widgets registered with this panel, in drawing order after the last draw.
    std::vector<Widget*> Widgets() const;
    // Sorted again before the next draw.
    void SetDirty() { sortDirty_ = true; }

    // The nearest panel at or above `t`.
    static Panel* Find(const engine::Transform* t);
    // Every enabled panel, in drawing order.
    static std::vector<Panel*> List();

    // Runs after the clip offset or region changes.
    CallbackList onClipMove;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Widget;
    friend class Renderer;
    void AddWidget(Widget* w);
    void RemoveWidget(Widget* w);
    void PrepareWidgets();
    void UpdatePolygon();
    float ParentFinalAlpha() const;

    int depth_ = 0;
    float alpha_ = 1;
    Clipping clipping_ = Clipping::None;
    Vector4 baseClipRegion_{0, 0, 300, 200};
    Vector2 clipOffset_{};
    Vector2 clipSoftness_{4, 4};
    std::string clipTexture_;
    engine::Ref<engine::Component> clipShape_;
    std::optional<std::array<Vector2, 4>> polygon_;
    std::vector<engine::Ref<Widget>> widgets_;
    bool sortDirty_ = true;
    uint64_t order_ = 0;
    std::vector<float> clipSignature_;  // the last clip regions drawn with
    uint64_t clipGeneration_ = 0;       // grows when they change
    mutable engine::Ref<Widget> parentWidget_;
    mutable engine::Ref<Panel> parentPanel_;
    mutable uint64_t parentGeneration_ = ~0ull;
};

}  // namespace gui
