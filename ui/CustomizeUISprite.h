#pragma once

#include "engine/gui/Sprite.h"

// The atlas sprite the field's actors are drawn with. Besides the pivot it can be placed by its
// spot: a point of the sprite image, in sprite pixels from the image's centre (x right, y up),
// that sits on the widget's origin, so that frames of one animation cut to different sizes stay
// anchored at the same point (a player's feet). Whatever type is set, it draws one stretched quad.
class CustomizeUISprite : public gui::Sprite {
public:
    float mSpotX = 0;
    float mSpotY = 0;

    // The sprite of its name; with no name, the atlas's first sprite, whose name it takes.
    const gui::SpriteData* GetAtlasSprite() const;
    // A new atlas; a sprite without a name takes the atlas's first.
    void SetAtlas(std::shared_ptr<gui::Atlas> atlas);
    void SetAtlas(std::string_view name);

    bool SpotMode() const;
    gui::Vector4 DrawingDimensions() const override;
    void OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                std::vector<engine::Color>& cols) override;
    // Texture corners ordered by the flip.
    gui::Vector4 DrawingUVs(gui::Vector4 outer) const;
};
