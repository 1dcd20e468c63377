#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/Material.h"

namespace gui {

// One sprite of an atlas, in atlas pixels measured from the texture's top-left corner; border
// and padding in atlas pixels (padding is the transparent margin trimmed when it was packed).
struct SpriteData {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

    bool HasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    bool HasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }
};

// A texture atlas read from "atlases/<name>.json" under the assets:
//
//   { "texture": "common.png", "width": 1024, "height": 1024,
//     "pixelSize": 1, "premultipliedAlpha": false,
//     "sprites": [ { "name": "btn", "x": 0, "y": 0, "w": 64, "h": 32,
//                    "border": [8, 8, 8, 8], "padding": [0, 0, 0, 0] } ] }
//
// "border" and "padding" are [left, bottom, right, top] (or objects with those keys); absent
// values are 0. The texture is named relative to the atlas file ("atlases/common.png").
class Atlas {
public:
    // The atlas of that name, loaded once and cached; null (an error logged) when it is missing
    // or malformed.
    static std::shared_ptr<Atlas> Load(std::string_view name);
    // Parses an atlas document; null with `error` set when it is malformed.
    static std::shared_ptr<Atlas> FromJson(std::string name, std::string_view json,
                                           std::string* error = nullptr);
    // Puts an atlas in the cache under its name (tests and generated atlases).
    static void Register(std::shared_ptr<Atlas> atlas);
    static void ClearCache();

    Atlas(std::string name, std::string texture, int width, int height);

    const std::string& Name() const { return name_; }
    // Resource name of the texture ("atlases/common.png").
    const std::string& Texture() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    float PixelSize() const { return pixelSize_; }
    void SetPixelSize(float s) { pixelSize_ = s; }
    bool PremultipliedAlpha() const { return premultiplied_; }
    void SetPremultipliedAlpha(bool p);

    const std::vector<SpriteData>& Sprites() const { return sprites_; }
    const SpriteData* GetSprite(std::string_view name) const;
    std::vector<std::string> GetListOfSprites() const;
    void AddSprite(SpriteData sprite);
    // The material every sprite of this atlas is drawn with (main texture = the atlas texture).
    const std::shared_ptr<Material>& SpriteMaterial() const { return material_; }

private:
    std::string name_;
    std::string texture_;
    int width_ = 0, height_ = 0;
    float pixelSize_ = 1;
    bool premultiplied_ = false;
    std::vector<SpriteData> sprites_;
    std::map<std::string, size_t, std::less<>> index_;
    std::shared_ptr<Material> material_;
};

}  // namespace gui
