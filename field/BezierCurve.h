#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

// One ball path: its control points in the local space of the curve set. The point list is
// shared with the curve set while the path is current, so a change shows in later flights.
class BezierCurve : public engine::Component {
public:
    using PointList = std::vector<engine::Vector3>;

    explicit BezierCurve(PointList points = {}, bool isFixed = false)
        : _listPoint(std::make_shared<PointList>(std::move(points))), _isFixed(isFixed) {}

    const std::shared_ptr<PointList>& ListPoint() const { return _listPoint; }
    int GetPointNum() const { return static_cast<int>(_listPoint->size()); }
    bool IsFixed() const { return _isFixed; }

private:
    std::shared_ptr<PointList> _listPoint;
    bool _isFixed = false;
};
