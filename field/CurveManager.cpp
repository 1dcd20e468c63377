/*
 * Collects the ball paths found under its object and evaluates the current one, turning local
 * curve results into world space. ResetCurve selects by list position, so the gathered order must
 * match Curve_Type, and Init has to run before it.
 */
#include "field/CurveManager.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "field/Bezier.h"

using engine::Vector3;

void CurveManager::Init() {
    _listCurve.clear();
    for (auto* c : gameObject()->GetComponentsInChildren<BezierCurve>()) _listCurve.emplace_back(c);
}

void CurveManager::ResetCurve(Curve_Type curveType) {
    size_t i = static_cast<size_t>(curveType);
    if (i >= _listCurve.size() || !_listCurve[i]) {
        engine::Log::Error(fmt::format("CurveManager: no ball path {} (the field has {})",
                                       static_cast<int>(curveType), _listCurve.size()));
        return;
    }
    _listPoint = _listCurve[i]->ListPoint();
}

Vector3 CurveManager::GetPoint(float t) const {
    auto& p = *_listPoint;
    if (p.size() != 3) return {};
    return transform().TransformPoint(Bezier::GetPoint(p[0], p[1], p[2], t));
}

Vector3 CurveManager::GetVelocity(float t) const {
    auto& p = *_listPoint;
    if (p.size() != 3) return {};
    // TransformPoint also adds the object's position, so it is subtracted again to leave a tangent
    // that does not depend on where the curve set stands.
    return transform().TransformPoint(Bezier::GetFirstDerivative(p[0], p[1], p[2], t)) -
           transform().Position();
}

Vector3 CurveManager::GetDirection(float t) const {
    Vector3 v = GetVelocity(t);
    float m = v.Magnitude();
    // A tangent of almost no length gives the zero vector, avoiding a division by nearly zero.
    return m > 1e-5f ? v / m : Vector3{};
}

void CurveManager::SetPoint(int index, Vector3 point) {
    if (index >= 0 && index < static_cast<int>(_listPoint->size())) (*_listPoint)[index] = point;
}
