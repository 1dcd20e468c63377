#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "field/BezierCurve.h"

// The field's ball paths: gathers the BezierCurve components of its object and active
// descendants at creation, makes one of them current when a flight starts and answers points and
// tangents of the current path in world space.
class CurveManager : public engine::Component {
public:
    enum class Curve_Type {
        PITCH_FAST = 0,
        PITCH_TO_B1 = 1,
        BAT_HIT_ONE = 2,
        BAT_HIT_TWO = 3,
        BAT_HIT_THREE = 4,
        BAT_HIT_HOMERUN = 5,
        BAT_FLY_OUT = 6,
        BAT_DOUBLE_PLAY = 7,
        THROW_DOUBLE_PLAY = 8,
        BAT_BUNT = 9,
        THROW_BUNT = 10,
        THROW_PITCH_OUT = 11,
        PITCH_WILD = 12,
        PITCH_BEAN_BALL = 13,
    };
    static constexpr const char* kCurveTypeNames[] = {
        "PITCH_FAST",      "PITCH_TO_B1",     "BAT_HIT_ONE",     "BAT_HIT_TWO",       "BAT_HIT_THREE",
        "BAT_HIT_HOMERUN", "BAT_FLY_OUT",     "BAT_DOUBLE_PLAY", "THROW_DOUBLE_PLAY", "BAT_BUNT",
        "THROW_BUNT",      "THROW_PITCH_OUT", "PITCH_WILD",      "PITCH_BEAN_BALL"};

    void Awake() override { Init(); }
    void Init();
    // Makes that path current; a value with no gathered path leaves the current one and logs.
    void ResetCurve(Curve_Type curveType);
    // Zero unless the current path has exactly three points.
    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const;
    void SetPoint(int index, engine::Vector3 point);

    const std::vector<engine::Ref<BezierCurve>>& ListCurve() const { return _listCurve; }
    const std::shared_ptr<BezierCurve::PointList>& ListPoint() const { return _listPoint; }

private:
    std::vector<engine::Ref<BezierCurve>> _listCurve;
    std::shared_ptr<BezierCurve::PointList> _listPoint = std::make_shared<BezierCurve::PointList>();
};
