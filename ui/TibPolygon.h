#pragma once

#include <array>
#include <vector>

#include "engine/Object.h"
#include "engine/gui/BasicSprite.h"
#include "engine/gui/Panel.h"

class TibVertex;

// A shape given by vertex marker objects, four to a quad, each vertex with its own colour: three
// make a triangle, four a quad, five a quad and a degenerate one, seven a quad and a triangle. As
// a panel's clip shape it gives the quadrilateral of its first four vertices.
class TibPolygon : public gui::BasicSprite, public gui::ClipShape {
public:
    // The vertices in drawing order.
    std::vector<engine::Ref<TibVertex>> mListVerts;

    void OnFill(std::vector<gui::Vector3>& verts, std::vector<gui::Vector2>& uvs,
                std::vector<gui::Color>& cols) override;
    bool GetClipCorners(std::array<gui::Vector3, 4>& worldCorners) const override;

private:
    void Emit(std::vector<gui::Vector3>& verts, std::vector<gui::Vector2>& uvs,
              std::vector<gui::Color>& cols) const;

    // The quad being assembled.
    std::vector<TibVertex*> draw_v;
};
