#pragma once

namespace engine {
class GameObject;
}

namespace sdltest {

// A fixed scene for the window test, on a 720 x 1280 screen: a ground texture behind a panel with
// a sliced frame, a label in each of the five languages (one with inline colours, one with a
// shadow, one with an outline), a scroll view whose soft-clipped rows are cut at both ends, a sprite cut to a
// diamond by a polygon-clipped panel, a card masked round by a texture mask and a filled gauge.
engine::GameObject* BuildTestScene();

}  // namespace sdltest
