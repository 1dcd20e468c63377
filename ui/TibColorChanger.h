#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace gui {
class Sprite;
class Label;
class Texture;
}  // namespace gui

// Gives the sprite, label and texture on its object one colour of a list, by index.
class TibColorChanger : public engine::Component {
public:
    explicit TibColorChanger(std::vector<engine::Color> colors = {}) : ColorList(std::move(colors)) {}

    void Awake() override;
    // An index outside the list changes nothing.
    void SetColor(int colorIndex);
    // White for an index outside the list.
    engine::Color GetColor(int idx) const;

    std::vector<engine::Color> ColorList;

private:
    engine::Ref<gui::Sprite> m_sprite;
    engine::Ref<gui::Label> m_label;
    engine::Ref<gui::Texture> m_texture;
};
