#pragma once

namespace gui {

// Keys the widgets and the game react to; Escape is the back key (Android's back button).
enum class KeyCode {
    None,
    Escape,
    Return,
    KeypadEnter,
    Tab,
    Backspace,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    Space,
};

}  // namespace gui
