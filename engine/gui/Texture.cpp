/*
 * Draws a texture, or the part chosen by a uv rectangle, through the shared Fill. SetTexture gets
 * the resource name and pixel size from Textures; those sizes then drive MakePixelPerfect and turn
 * the border from pixels into texture coordinates.
 */
#include "engine/gui/Texture.h"

#include "engine/gui/Textures.h"

namespace gui {

const std::string& Texture::MainTexture() const {
    // A material wins only if it names a texture; otherwise the widget's own is used.
    if (material_ && !material_->MainTexture().empty()) return material_->MainTexture();
    return texture_;
}

bool Texture::SetTexture(std::string_view name) {
    auto info = Textures::Find(name);
    texture_ = info ? info->resource : std::string();
    texWidth_ = info ? info->width : 0;
    texHeight_ = info ? info->height : 0;
    MarkAsChanged();
    return info.has_value();
}

void Texture::SetMainTexture(std::string texture) {
    // An unknown name is kept as given, with size 0. The move must wait until SetTexture has
    // finished reading the string.
    if (!SetTexture(texture)) texture_ = std::move(texture);
}

void Texture::SetUVRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    MarkAsChanged();
}

void Texture::SetBorder(Vector4 b) {
    if (b == border_) return;
    border_ = b;
    MarkAsChanged();
}

Vector4 Texture::DrawingDimensions() const {
    return ApplyDrawRegion(Widget::DrawingDimensions());
}

void Texture::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    // Tiled textures and those of unknown size keep the widget's current size.
    if (type_ == Type::Tiled || texWidth_ <= 0 || texHeight_ <= 0) return;
    int w = RoundToInt(static_cast<float>(texWidth_) * uvRect_.width);
    int h = RoundToInt(static_cast<float>(texHeight_) * uvRect_.height);
    if (w & 1) ++w;
    if (h & 1) ++h;
    SetDimensions(w, h);
}

void Texture::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
    if (MainTexture().empty()) return;
    Vector4 outer{uvRect_.x, uvRect_.y, uvRect_.xMax(), uvRect_.yMax()};
    Vector4 inner = outer;
    // With no known pixel size, the widget's own size stands in.
    float tw = static_cast<float>(texWidth_ > 0 ? texWidth_ : width_);
    float th = static_cast<float>(texHeight_ > 0 ? texHeight_ : height_);
    if (border_ != Vector4{} && tw > 0 && th > 0) {
        // A left border of 16 in a texture 128 wide moves the inner edge in by 0.125.
        inner.x += border_.x / tw;
        inner.y += border_.y / th;
        inner.z -= border_.z / tw;
        inner.w -= border_.w / th;
    }
    Vector2 tile{tw * uvRect_.width - border_.x - border_.z, th * uvRect_.height - border_.y - border_.w};
    Fill(verts, uvs, cols, outer, inner, tile);
}

}  // namespace gui
