#pragma once

#include <array>

#include "engine/Math.h"
#include "field/CurveManager.h"
#include "field/Ground.h"

// Where things stand on the match field, in the field's own units (design pixels, the field's
// centre at the origin, y up): home plate at the bottom, first base to the right, second at the
// top, third to the left, so the runners' direction codes match their running animations.
namespace field::layout {

using engine::Vector3;

inline constexpr Vector3 kHome{0, -400, 0}, kFirst{190, -210, 0}, kSecond{0, -20, 0}, kThird{-190, -210, 0};

// The 24 anchors in BasePosition order.
inline constexpr std::array<Vector3, Ground::kBaseCount> kAnchors{{
    kFirst,         kSecond,       kThird,          kHome,        {-45, -400, 0},  // batting position
    {0, -215, 0},                                                                  // pitching position
    {0, -470, 0},                                                                  // catching position
    {215, -150, 0}, {85, 10, 0},   {-215, -150, 0}, {-85, 10, 0},                  // B1, B2, B3, SS
    {-250, 190, 0}, {0, 300, 0},   {250, 190, 0},                                  // LF, CF, RF
    {70, 130, 0},   {-70, 130, 0},                                                 // outfield play spots
    {280, 300, 0},  {330, 360, 0},                   // triple: slide start and end
    {0, 360, 0},    {-60, 230, 0}, {150, 180, 0},    // fly out, single, double
    {170, -190, 0}, {-20, -40, 0}, {-170, -230, 0},  // lead-off spots
}};

inline Vector3 Anchor(Ground::BasePosition p) {
    return kAnchors[static_cast<size_t>(p)];
}

// The release point of a pitch and the bat's contact point.
inline constexpr Vector3 kRelease{0, -195, 0}, kContact{-20, -390, 0};

// The fourteen ball paths in Curve_Type order: start, control point, end. A batted ball's
// height is a negative z on its control point.
struct Path {
    Vector3 p0, p1, p2;
};
inline std::array<Path, 14> Paths() {
    using BP = Ground::BasePosition;
    Vector3 catcherGlove = Anchor(BP::CATCHING_POSITION) + Vector3{0, 10, 0};
    Vector3 bunt{-60, -300, 0};
    return {{
        {kRelease, {0, -310, 0}, catcherGlove},                                       // PITCH_FAST
        {kRelease, {95, -200, 0}, kFirst},                                            // PITCH_TO_B1
        {kContact, {-40, -80, -0.06f}, Anchor(BP::HIT_CF_POSITION)},                  // BAT_HIT_ONE
        {kContact, {100, 0, -0.1f}, {200, 330, 0}},                                   // BAT_HIT_TWO
        {kContact, {200, 0, -0.12f}, Anchor(BP::TRIPLEHIT_RF_SLIDING_END_POSITION)},  // BAT_HIT_THREE
        {kContact, {-120, 150, -0.3f}, {-200, 700, 0}},                               // BAT_HIT_HOMERUN
        {kContact, {0, 0, -0.25f}, Anchor(BP::FLYOUT_CF_POSITION)},                   // BAT_FLY_OUT
        {kContact, {-50, -200, -0.01f}, Anchor(BP::SS_POSITION)},                     // BAT_DOUBLE_PLAY
        {kSecond, {95, -100, -0.02f}, kFirst},                                        // THROW_DOUBLE_PLAY
        {kContact, {-40, -330, -0.01f}, bunt},                                        // BAT_BUNT
        {bunt, {60, -240, -0.02f}, kFirst},                                           // THROW_BUNT
        {catcherGlove, {0, -240, -0.05f}, kSecond},                                   // THROW_PITCH_OUT
        {kRelease, {40, -380, -0.02f}, {60, -540, 0}},                                // PITCH_WILD
        {kRelease, {-30, -300, 0}, {-45, -385, 0}},                                   // PITCH_BEAN_BALL
    }};
}

}  // namespace field::layout
