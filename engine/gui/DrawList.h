#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/GuiMath.h"
#include "engine/gui/Material.h"

namespace gui {

// Everything a frame's widgets submit, in drawing order. Positions are screen pixels with the
// origin at the bottom-left corner and y upwards (a renderer with y downwards draws a vertex at
// (x, screenSize.y - y)). Texture coordinates have v upwards (v = 1 is the texture's top row).
// Colours are straight alpha unless the call says premultipliedAlpha.

struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

enum class ClipKind {
    None,         // drawn as is
    SoftClip,     // cut to the panels' rectangles; vertex alpha already fades over the softness
    TextureMask,  // cut to the panel's rectangle; the mask texture's alpha still applies
    Polygon,      // cut to the quadrilateral of the panel's clip shape
};

// One region the vertices of a call were cut to: a convex quadrilateral in screen pixels
// (for rectangles: bottom-left, top-left, top-right, bottom-right).
struct ClipRegion {
    std::array<Vector2, 4> corners{};
    Vector2 softness{};       // soft clip: fade width in screen pixels along x and y
    std::string maskTexture;  // texture mask: stretched over the corners
};

struct DrawCall {
    std::string panel;  // name of the panel's object
    int panelDepth = 0;
    int depthMin = 0;  // widget depths gathered in this call
    int depthMax = 0;
    int widgetCount = 0;
    std::string texture;  // resource name of the texture ("" for untextured)
    std::string atlas;    // atlas name when the widgets draw from one
    Material material;    // shader chosen for the panel's clipping, with its clip vectors
    bool premultipliedAlpha = false;
    ClipKind clip = ClipKind::None;
    std::vector<ClipRegion> clipRegions;  // outermost first
    // Non-empty for a missing sprite: the vertices are a tinted box and the backend writes
    // this name ("atlas/sprite") over it.
    std::string placeholder;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;  // triangles into vertices

    size_t TriangleCount() const { return indices.size() / 3; }
    // A hash of what a backend draws from this call: texture, blending, clipping, placeholder,
    // vertices and indices.
    uint64_t Fingerprint() const;
};

struct DrawList {
    Vector2 screenSize;
    int frame = 0;
    std::vector<DrawCall> calls;

    size_t VertexCount() const;
    // A hash of everything a backend draws from: the screen size and each call's texture,
    // blending, clipping, placeholder, vertices and indices. Two lists with the same fingerprint
    // draw the same picture, so a backend can keep the last one on screen.
    uint64_t Fingerprint() const;
    // The first call of the panel of that name, or null.
    const DrawCall* FindPanel(const std::string& panel) const;
    std::vector<const DrawCall*> CallsOfPanel(const std::string& panel) const;
};

}  // namespace gui
