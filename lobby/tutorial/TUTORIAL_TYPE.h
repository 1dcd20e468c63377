#pragma once

// The lobby tutorial's steps; the lobby opens FORCE_BOTMATCH_DRAW, FORCE_BOTMATCH and STORE_INFO.
enum class TUTORIAL_TYPE {
    FORCE_BOTMATCH_DRAW = -1,
    GAMEPLAY_TUTORIAL = 0,
    FORCE_BOTMATCH = 1,
    END = 2,
    CHANGE_NAME = 3,
    STORE_INFO = 4
};
