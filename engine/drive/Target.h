#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drive {

// What a player points at: an object by its path of names ("Popup/BtnOK", or "/Root/…" from a
// root), a shown text ("text:OK"), or a point in design pixels from the top-left corner ("360,640").
struct Target {
    enum class Kind { Path, Text, Point };
    Kind kind = Kind::Path;
    std::string value;  // the path or the text
    float x = 0, y = 0;

    static Target Path(std::string path) { return {Kind::Path, std::move(path)}; }
    static Target Text(std::string text) { return {Kind::Text, std::move(text)}; }
    static Target Point(float x, float y) { return {Kind::Point, {}, x, y}; }
    // "text:…", "x,y" or a path; nullopt for an empty one.
    static std::optional<Target> Parse(std::string_view s);

    // As a script would write it.
    std::string Describe() const;
};

}  // namespace drive
