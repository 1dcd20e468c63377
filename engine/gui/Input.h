#pragma once

#include <string>

#include "engine/gui/GuiMath.h"
#include "engine/gui/KeyCode.h"

namespace gui {

// The entry points of input. The window backend feeds real events through them, tests feed
// synthetic ones; either way they are queued and handled in order at the input step of the next
// frame, before Start and Update. Screen points are pixels from the bottom-left corner, y up.
// Touch ids: -1, -2, -3 mouse buttons, 0 and up fingers.
class Input {
public:
    static void Press(int touchId, Vector2 screen);
    static void Move(int touchId, Vector2 screen);
    static void Release(int touchId, Vector2 screen);
    // Lost without a release (a system gesture took it): no click, no drop.
    static void Cancel(int touchId);
    // Press and release at the same point in one frame.
    static void Tap(int touchId, Vector2 screen);
    // Moves the mouse pointer without a button (hover).
    static void Hover(Vector2 screen) { Move(-1, screen); }
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down and up in one frame.
    static void Key(KeyCode key);
    // The back key (Escape; Android's back button).
    static void BackKey() { Key(KeyCode::Escape); }
    static void TypeText(std::string utf8);
    static void Scroll(Vector2 screen, float amount);

    // State of this frame, valid from the input step on.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    // Button 0 is the left mouse button or the first finger, 1 the right, 2 the middle button.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector2 PointerPosition();
    static int TouchCount();
};

}  // namespace gui
