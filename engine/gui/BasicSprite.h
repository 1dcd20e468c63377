#pragma once

#include "engine/gui/Widget.h"

namespace gui {

// The drawing shared by atlas sprites and texture widgets: a rectangle of a texture drawn
// stretched (simple), nine-sliced by its border (sliced), repeated (tiled), partly (filled, in a
// direction and by an amount) or with each side's own kind (advanced); flipped; with a vertical
// gradient. Subclasses say where the texture rectangle lies (outer and inner, in texture
// coordinates) and call Fill from their OnFill.
class BasicSprite : public Widget {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, Advanced = 4 };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class AdvancedType { Invisible, Sliced, Tiled };
    enum class Flip { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

    Type GetType() const { return type_; }
    void SetType(Type t);
    Flip GetFlip() const { return flip_; }
    void SetFlip(Flip f);

    FillDirection GetFillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection d);
    // Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns
    // about). Radial180: 0 bottom, 1 left, 2 top, 3 right. Radial360: 0 bottom, 1 right, 2 top,
    // 3 left. Radial fills turn clockwise, or anticlockwise when inverted.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool InvertFill() const { return invert_; }
    void SetInvertFill(bool invert);

    AdvancedType CenterType() const { return centerType_; }
    void SetCenterType(AdvancedType t);
    // Sides of the advanced type.
    AdvancedType LeftType() const { return leftType_; }
    AdvancedType RightType() const { return rightType_; }
    AdvancedType BottomType() const { return bottomType_; }
    AdvancedType TopType() const { return topType_; }
    void SetSideTypes(AdvancedType left, AdvancedType right, AdvancedType bottom, AdvancedType top);
    // True unless the centre is invisible.
    bool FillCenter() const { return centerType_ != AdvancedType::Invisible; }
    void SetFillCenter(bool fill) { SetCenterType(fill ? AdvancedType::Sliced : AdvancedType::Invisible); }

    bool ApplyGradient() const { return applyGradient_; }
    void SetApplyGradient(bool on);
    Color GradientTop() const { return gradientTop_; }
    Color GradientBottom() const { return gradientBottom_; }
    void SetGradient(Color top, Color bottom);

    // The part of the rectangle drawn, as fractions (x0, y0, x1, y1); (0, 0, 1, 1) by default.
    Vector4 DrawRegion() const { return drawRegion_; }
    void SetDrawRegion(Vector4 region);

    int MinWidth() const override;
    int MinHeight() const override;

protected:
    // Writes the geometry of the current type. `outer` and `inner` are texture coordinates
    // (u0, v0, u1, v1) of the whole rectangle and of its part inside the border; `tile` is the
    // size in local units of one repetition of the inner part (tiled types).
    void Fill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols, Vector4 outer,
              Vector4 inner, Vector2 tile);
    // Drawing dimensions with the draw region applied and the border kept whole.
    Vector4 ApplyDrawRegion(Vector4 v) const;
    Color GradientColor(Color base, float t) const;

    Type type_ = Type::Simple;
    Flip flip_ = Flip::Nothing;
    FillDirection fillDirection_ = FillDirection::Radial360;
    int fillOrigin_ = 2;
    float fillAmount_ = 1;
    bool invert_ = false;
    AdvancedType centerType_ = AdvancedType::Sliced;
    AdvancedType leftType_ = AdvancedType::Sliced, rightType_ = AdvancedType::Sliced;
    AdvancedType bottomType_ = AdvancedType::Sliced, topType_ = AdvancedType::Sliced;
    bool applyGradient_ = false;
    Color gradientTop_ = Color::White();
    Color gradientBottom_{0.7f, 0.7f, 0.7f, 1};
    Vector4 drawRegion_{0, 0, 1, 1};

private:
    struct Out;
    void SimpleFill(Out& o, Vector4 v, Vector4 u);
    void SlicedFill(Out& o, Vector4 v, Vector4 outer, Vector4 inner, Vector2 tile, bool advanced);
    void TiledFill(Out& o, Vector4 v, Vector4 u, Vector2 tile, bool alongX, bool alongY);
    void FilledFill(Out& o, Vector4 v, Vector4 u);
};

}  // namespace gui
