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

// On the packaged ground pictures: home plate 384 below the centre, 216 along each base path.
inline constexpr Vector3 kHome{0, -384, 0}, kFirst{153, -231, 0}, kSecond{0, -78, 0}, kThird{-153, -231, 0};

// The 24 anchors in BasePosition order.
inline constexpr std::array<Vector3, Ground::kBaseCount> kAnchors{{
    kFirst,         kSecond,       kThird,          kHome,         {-40, -384, 0},  // batting position
    {0, -239, 0},                                                                   // pitching position
    {0, -440, 0},                                                                   // catching position
    {175, -175, 0}, {75, -40, 0},  {-175, -175, 0}, {-75, -40, 0},                  // B1, B2, B3, SS
    {-200, 110, 0}, {0, 180, 0},   {200, 110, 0},                                   // LF, CF, RF
    {60, 40, 0},    {-60, 40, 0},                                                   // outfield play spots
    {230, 170, 0},  {280, 210, 0},                   // triple: slide start and end
    {0, 230, 0},    {-50, 130, 0}, {110, 60, 0},     // fly out, single, double
    {139, -217, 0}, {-14, -92, 0}, {-139, -245, 0},  // lead-off spots
}};

inline Vector3 Anchor(Ground::BasePosition p) {
    return kAnchors[static_cast<size_t>(p)];
}

// The release point of a pitch and the bat's contact point.
inline constexpr Vector3 kRelease{0, -225, 0}, kContact{-15, -375, 0};

// The fourteen ball paths in Curve_Type order: start, control point, end. A batted ball's
// height is a negative z on its control point.
struct Path {
    Vector3 p0, p1, p2;
};
inline std::array<Path, 14> Paths() {
    using BP = Ground::BasePosition;
    Vector3 catcherGlove = Anchor(BP::CATCHING_POSITION) + Vector3{0, 10, 0};
    Vector3 bunt{-45, -300, 0};
    return {{
        {kRelease, {0, -330, 0}, catcherGlove},                                         // PITCH_FAST
        {kRelease, {80, -225, 0}, kFirst},                                              // PITCH_TO_B1
        {kContact, {-35, -120, -0.06f}, Anchor(BP::HIT_CF_POSITION)},                   // BAT_HIT_ONE
        {kContact, {80, -80, -0.1f}, {170, 230, 0}},                                    // BAT_HIT_TWO
        {kContact, {150, -80, -0.12f}, Anchor(BP::TRIPLEHIT_RF_SLIDING_END_POSITION)},  // BAT_HIT_THREE
        {kContact, {-120, 100, -0.3f}, {-250, 520, 0}},                                 // BAT_HIT_HOMERUN
        {kContact, {0, -50, -0.25f}, Anchor(BP::FLYOUT_CF_POSITION)},                   // BAT_FLY_OUT
        {kContact, {-45, -200, -0.01f}, Anchor(BP::SS_POSITION)},                       // BAT_DOUBLE_PLAY
        {kSecond, {80, -150, -0.02f}, kFirst},                                          // THROW_DOUBLE_PLAY
        {kContact, {-30, -330, -0.01f}, bunt},                                          // BAT_BUNT
        {bunt, {55, -250, -0.02f}, kFirst},                                             // THROW_BUNT
        {catcherGlove, {0, -250, -0.05f}, kSecond},                                     // THROW_PITCH_OUT
        {kRelease, {30, -380, -0.02f}, {50, -520, 0}},                                  // PITCH_WILD
        {kRelease, {-25, -290, 0}, {-40, -365, 0}},                                     // PITCH_BEAN_BALL
    }};
}

}  // namespace field::layout
