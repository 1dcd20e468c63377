#pragma once

#include <cstdint>

// Enumerations of the game-server protocol, written on the wire as their integer values.
namespace match::net {

enum class TeamType : std::int32_t { HOME = 0, AWAY = 1 };

enum class WinLoseDraw : std::int32_t { NONE = 0, WIN = 1, LOSE = 2, DRAW = 3 };

// TOP: the away team bats; BOTTOM: the home team bats.
enum class InningMode : std::int32_t { TOP = 0, BOTTOM = 1 };

enum class BaseType : std::int32_t { NONE = 0, B1 = 1, B2 = 2, B3 = 3, HOME = 4 };

enum class PitchingResultType : std::int32_t {
    NONE = 0,
    STRIKE = 1,
    BALL = 2,
    FOUR_BALL = 3,
    STRIKE_OUT = 4,
    OUT = 5,
    HIT = 6,
    DOUBLE_HIT = 7,
    TRIPLE_HIT = 8,
    HOMERUN = 9,
    DOUBLE_PLAY = 10,
    INTENTIONAL_WALK = 11,
    PICK_OFF = 12,
    PITCH_OUT = 13,
    SACRIFICE_BUNT = 14,
    HIT_RUN = 15,
    STEAL_BASE = 16,
    FULL_COUNT = 17,
    TWO_STRIKE = 18,
    DEAD_BALL = 19,
    THREE_BALL = 20,
    WILD_PITCH = 21,
    PICK_OFF_FAIL = 22,
    PITCH_OUT_FAIL = 23,
};

constexpr int kPitchingResultTypeCount = 24;

const char* PitchingResultTypeName(PitchingResultType t);

// The other side.
constexpr TeamType Opposite(TeamType t) {
    return t == TeamType::HOME ? TeamType::AWAY : TeamType::HOME;
}

// The result as seen by the other player.
constexpr WinLoseDraw Mirror(WinLoseDraw r) {
    return r == WinLoseDraw::WIN ? WinLoseDraw::LOSE : r == WinLoseDraw::LOSE ? WinLoseDraw::WIN : r;
}

}  // namespace match::net
