#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gui {

// Packaged textures by resource name. Only the header of an image is read here (its pixel
// size); the window backend loads the pixels.
class Textures {
public:
    struct Info {
        std::string resource;  // the name under the assets root, extension included
        int width = 0;
        int height = 0;
    };
    // Where the packaged pictures live: a texture is named without it ("card_hit", "MatchFlag/kr").
    static constexpr const char* kFolder = "textures/";

    // The texture named `name`, trying "<name>", "<name>.png" and "<name>.jpg", as given and then
    // in the textures folder; nullopt when none is packaged or the file is not a PNG or JPEG image.
    static std::optional<Info> Find(std::string_view name);
    // Registers a size for a name without a file (generated textures, tests).
    static void Register(std::string name, int width, int height);
    static void ClearCache();
};

}  // namespace gui
