#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/gui/DrawList.h"
#include "engine/gui/Geometry.h"
#include "engine/gui/GuiMath.h"
#include "engine/gui/Material.h"

namespace gui {

class Panel;
class Renderer;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// Which side of a widget follows the other when the aspect ratio is kept.
enum class AspectRatioSource { Free, BasedOnWidth, BasedOnHeight };
// The pivot as fractions of the size from the bottom-left corner ((0, 1) for TopLeft).
Vector2 PivotOffsetOf(Pivot pivot);

// Base of everything drawn: an integer size around a pivot, a depth inside its panel, a colour
// whose alpha is multiplied by every widget and panel above it, and the geometry its fill step
// writes. The owning panel is the nearest one at or above the widget's object; it is found
// again whenever the hierarchy above changes.
class Widget : public engine::Component {
public:
    Widget();
    ~Widget() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    void SetDimensions(int width, int height);
    virtual int MinWidth() const { return 2; }
    virtual int MinHeight() const { return 2; }
    Vector2 LocalSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // With BasedOnWidth the height follows every width set (width / aspect ratio), with
    // BasedOnHeight the width follows the height. Choosing a source takes the current ratio.
    AspectRatioSource KeepAspectRatio() const { return keepAspect_; }
    void SetKeepAspectRatio(AspectRatioSource source);
    float AspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio);

    Pivot GetPivot() const { return pivot_; }
    void SetPivot(Pivot pivot);
    Vector2 PivotOffset() const { return pivotOffset_; }
    void SetPivotOffset(Vector2 offset);

    int Depth() const { return depth_; }
    void SetDepth(int depth);

    Color GetColor() const { return color_; }
    void SetColor(Color color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    // The alpha drawn with: own alpha x the final alpha of the widget or panel above.
    float FinalAlpha() const;
    // Colour with the final alpha, premultiplied when the widget's texture is.
    Color DrawingColor() const;

    virtual std::shared_ptr<Material> GetMaterial() const { return material_; }
    virtual void SetMaterial(std::shared_ptr<Material> material);
    // Resource name of the texture drawn ("" when none).
    virtual const std::string& MainTexture() const;
    virtual void SetMainTexture(std::string texture);
    // Shader used when the widget has no material of its own.
    virtual const char* DefaultShader() const { return Shaders::kDefault; }
    // Name of the atlas drawn from, for the draw list ("" when none).
    virtual std::string AtlasName() const { return {}; }

    // The rectangle the geometry covers, (x0, y0, x1, y1) in local space.
    virtual Vector4 DrawingDimensions() const;
    // (left, bottom, right, top).
    virtual Vector4 Border() const { return {}; }
    virtual Vector4 Padding() const { return {}; }
    virtual float PixelSize() const { return 1; }
    virtual bool PremultipliedAlpha() const { return false; }
    // Rounds the local position to whole pixels; the scale is kept (animated actors scale it).
    // Sprites and labels also take their natural size.
    virtual void MakePixelPerfect();

    // The geometry is built again before the next draw.
    void MarkAsChanged() { changed_ = true; }
    bool IsChanged() const { return changed_; }
    // Forgets cached alpha and geometry (of the widgets below too when asked).
    void Invalidate(bool includeChildren);

    Panel* GetPanel() const;
    // Finds the owning panel again (after the widget moved in the hierarchy).
    void ParentHasChanged();
    void RemoveFromPanel();

    // Corners of the widget's rectangle: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;
    // Drawn in the last draw list and not fully transparent.
    bool IsVisible() const;
    // Rank in the last draw list (higher is drawn later, on top); -1 when not drawn.
    int DrawRank() const { return drawRank_; }

    // Keeps a BoxCollider on this object covering the widget's rectangle.
    void SetAutoResizeBoxCollider(bool on);
    bool AutoResizeBoxCollider() const { return autoResizeCollider_; }
    void ResizeCollider();

    // Fill step: appends quads in local space. Called before a draw when the widget changed.
    virtual void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols);
    // Non-empty: the widget cannot draw what it should (a missing sprite) and is drawn as a
    // tinted box with this name.
    virtual std::string Placeholder() const { return {}; }
    // The geometry of the last fill, in local space.
    const Geometry& GetGeometry() const { return geometry_; }

protected:
    // Initialisation when the widget is enabled: finds its panel and marks it changed.
    virtual void OnInit();
    // Per-draw check before the fill; returns true when the geometry must be built again.
    virtual bool OnUpdate() { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

    int width_ = 100;
    int height_ = 100;
    int depth_ = 0;
    Pivot pivot_ = Pivot::Center;
    Vector2 pivotOffset_{0.5f, 0.5f};
    Color color_ = Color::White();
    bool changed_ = true;
    std::shared_ptr<Material> material_;

private:
    friend class Panel;
    friend class Renderer;
    void LinkPanel();
    Panel* FindPanelUpwards() const;
    float ParentFinalAlpha() const;
    // Before a draw: refills when changed and brings the screen-space copy up to date.
    void UpdateGeometry();
    void GeometryFailed(const char* why);

    bool autoResizeCollider_ = false;
    AspectRatioSource keepAspect_ = AspectRatioSource::Free;
    float aspectRatio_ = 1;
    mutable engine::Ref<Panel> panel_;
    mutable uint64_t panelGeneration_ = ~0ull;
    bool inPanel_ = false;
    uint64_t panelOrder_ = 0;
    mutable engine::Ref<Widget> parentWidget_;
    mutable engine::Ref<Panel> parentPanel_;
    mutable uint64_t parentGeneration_ = ~0ull;
    mutable float finalAlpha_ = 1;
    mutable uint64_t alphaEpoch_ = ~0ull;
    mutable uint64_t alphaGeneration_ = ~0ull;
    float filledAlpha_ = -1;
    std::string placeholder_;
    Geometry geometry_;
    std::vector<DrawVertex> screen_;  // the geometry in screen space, ready for the draw list
    float screenZ_ = 0;
    uint64_t transformVersion_ = ~0ull;
    uint64_t screenVersion_ = 0;  // grows whenever screen_ changes
    // The last clipped copy of the geometry, reused while neither it nor the panel's clip changed.
    struct ClipCache {
        bool valid = false;
        uint64_t screenVersion = 0, clipGeneration = 0, panelOrder = 0;
        ClipKind kind = ClipKind::None;
        std::vector<DrawVertex> verts;
        std::vector<uint32_t> indices;
    } clipCache_;
    bool screenDirty_ = true;
    int drawRank_ = -1;
    bool geometryError_ = false;
};

}  // namespace gui
