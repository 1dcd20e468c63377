#pragma once

#include <string>
#include <vector>

#include "engine/gui/Sprite.h"

// A frame drawn from eight sprites of one atlas: four corners and four edges, no centre, all
// scaled together to the widget's size. The sprite name is the top-left corner; the other seven
// pieces are named below. With any piece missing nothing is drawn (and a warning is logged once).
class TibBoxSprite : public gui::Sprite {
public:
    std::string mSpriteName_t;
    std::string mSpriteName_tr;
    std::string mSpriteName_l;
    std::string mSpriteName_r;
    std::string mSpriteName_bl;
    std::string mSpriteName_b;
    std::string mSpriteName_br;

    void OnFill(std::vector<gui::Vector3>& verts, std::vector<gui::Vector2>& uvs,
                std::vector<gui::Color>& cols) override;
    // Nothing stands in for a missing piece.
    std::string Placeholder() const override { return {}; }

    // One quad (bottom-left, top-left, top-right, bottom-right) over v with texture corners u, in the
    // drawing colour or, with the gradient on, the bottom and top gradient colours.
    void AddVertsAndCols(std::vector<gui::Vector3>& verts, std::vector<gui::Vector2>& uvs,
                         std::vector<gui::Color>& cols, gui::Vector4 v, gui::Vector4 u) const;
    // Row 0 or 1: the bottom gradient colour; row 2 or 3: the top one; other rows add nothing.
    void AddVertexColours(std::vector<gui::Color>& cols, gui::Color color, int x, int y) const;

private:
    bool warned_ = false;
};
