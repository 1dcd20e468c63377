/*
 * Picks the font file's path; an unset or empty DIAMOND_FONT gives the built-in default.
 */
#include "engine/backend/sdl/Fonts.h"

#include <cstdlib>

namespace engine::sdl {

std::string FontPath() {
    const char* env = std::getenv("DIAMOND_FONT");
    return env && *env ? env : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
}

}  // namespace engine::sdl
