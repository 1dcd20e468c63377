#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tools/artgen/Canvas.h"

namespace artgen {

// Draws one manifest entry (a sprite or a texture) filling the canvas, by its "style".
// Returns false for a style it does not know (the entry is then drawn as a tinted box with its name).
bool DrawStyled(Canvas& c, Fonts& fonts, const nlohmann::json& entry);

// A box in the entry's colour with its name written across it: what an unknown style draws.
void DrawNamedBox(Canvas& c, Fonts& fonts, const std::string& name, Color color);

struct CardFace {
    std::string name;  // the sprite name
    std::string type;  // "BATTER", "PITCHER", "ALL"
    bool instant = false;
};
void DrawCard(Canvas& c, Fonts& fonts, const CardFace& card);

struct FlagSpec {
    std::string code;
    std::string pattern;  // h2 h3 v2 v3 cross disc canton
    Color colors[3];
};
void DrawFlag(Canvas& c, Fonts& fonts, const FlagSpec& flag);

// A goods or pack picture: a box with a label.
void DrawGood(Canvas& c, Fonts& fonts, const std::string& label, Color color);

}  // namespace artgen
