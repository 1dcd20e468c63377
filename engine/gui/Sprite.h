#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/gui/Atlas.h"
#include "engine/gui/BasicSprite.h"

namespace gui {

// A sprite of an atlas, looked up by name. A name the atlas lacks (or a missing atlas) is drawn
// as a tinted box with "atlas/sprite" on it, and a warning is logged once for it.
class Sprite : public BasicSprite {
public:
    std::shared_ptr<Atlas> GetAtlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<Atlas> atlas);
    // Loads "atlases/<name>.json" (cached).
    void SetAtlas(std::string_view name);
    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(std::string name);
    // The sprite's data in the atlas, or null.
    const SpriteData* GetAtlasSprite() const;
    bool IsValid() const { return GetAtlasSprite() != nullptr; }

    std::shared_ptr<Material> GetMaterial() const override;
    const std::string& MainTexture() const override;
    std::string AtlasName() const override { return atlas_ ? atlas_->Name() : atlasName_; }
    Vector4 Border() const override;
    Vector4 Padding() const override;
    float PixelSize() const override { return atlas_ ? atlas_->PixelSize() : 1.0f; }
    bool PremultipliedAlpha() const override { return atlas_ && atlas_->PremultipliedAlpha(); }
    // The widget's rectangle less the sprite's padding, with the draw region applied.
    Vector4 DrawingDimensions() const override;
    // Rounds the position and, unless the sprite is tiled or sliced with a border, takes the
    // sprite's size (with its padding) at the atlas's pixel size, made even.
    void MakePixelPerfect() override;
    std::string Placeholder() const override;
    void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override;

    // Texture coordinates (u0, v0, u1, v1) of a sprite's rectangle, and of its part inside the
    // border, in an atlas texture of the given size.
    static Vector4 OuterUV(const SpriteData& s, int textureWidth, int textureHeight);
    static Vector4 InnerUV(const SpriteData& s, int textureWidth, int textureHeight);

protected:
    std::shared_ptr<Atlas> atlas_;
    std::string atlasName_;  // as asked, for the placeholder when loading failed
    std::string spriteName_;
};

}  // namespace gui
