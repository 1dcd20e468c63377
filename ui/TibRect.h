#pragma once

#include <vector>

#include "engine/gui/BasicSprite.h"

// A plain rectangle over the widget's area, drawn with the whole texture of its material.
class TibRect : public gui::BasicSprite {
public:
    void OnFill(std::vector<gui::Vector3>& verts, std::vector<gui::Vector2>& uvs,
                std::vector<gui::Color>& cols) override;
    // The quad over v with texture corners u, the drawing colour on all four vertices.
    void AddVertsAndCols(std::vector<gui::Vector3>& verts, std::vector<gui::Vector2>& uvs,
                         std::vector<gui::Color>& cols, gui::Vector4 v, gui::Vector4 u) const;
};
