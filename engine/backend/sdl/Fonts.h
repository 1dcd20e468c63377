#pragma once

#include <string>

namespace engine::sdl {

// The font every text is drawn with: Noto Sans CJK (Korean, traditional Chinese, Japanese,
// Spanish and English in one face), or the file DIAMOND_FONT names.
std::string FontPath();

}  // namespace engine::sdl
