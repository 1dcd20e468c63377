#pragma once

#include <string>

#include "engine/gui/BasicSprite.h"

namespace gui {

// A widget drawing a whole texture (or the part its uv rectangle selects), with the sprite
// types of BasicSprite; its border, for sliced drawing, is in texture pixels.
class Texture : public BasicSprite {
public:
    const std::string& MainTexture() const override;
    // A packaged texture by resource name ("cards/abc", extension optional); an unknown name
    // leaves the widget empty. Returns whether the texture was found.
    bool SetTexture(std::string_view name);
    void SetMainTexture(std::string texture) override;
    int TextureWidth() const { return texWidth_; }
    int TextureHeight() const { return texHeight_; }

    // The part of the texture drawn, in texture coordinates (x, y, width, height).
    Rect UVRect() const { return uvRect_; }
    void SetUVRect(Rect r);
    Vector4 Border() const override { return border_; }
    void SetBorder(Vector4 border);

    Vector4 DrawingDimensions() const override;
    // Rounds the position and takes the size of the texture's drawn part.
    void MakePixelPerfect() override;
    void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override;

protected:
    std::string texture_;
    int texWidth_ = 0, texHeight_ = 0;
    Rect uvRect_{0, 0, 1, 1};
    Vector4 border_{};
};

}  // namespace gui
