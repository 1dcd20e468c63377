/*
 * Builds keyed curves and evaluates them by cubic Hermite interpolation. The factories differ just
 * in the tangents they give the keys, and Evaluate turns those into straight, eased or stepped
 * segments. It finds the segment by binary search, so the constructor and AddKey both keep the
 * keys sorted by time.
 */
#include "engine/gui/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gui {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0. From (0, 0) to (2, 10) it is
    // 5.
    float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends make the value start and stop gently.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Polyline(const std::vector<std::pair<float, float>>& points) {
    std::vector<Key> keys;
    // Slopes are taken between neighbours in the list before the constructor sorts the keys, so
    // the points must be given in time order. The first key's in tangent and the last key's out
    // tangent stay 0, as no segment uses them.
    for (size_t i = 0; i < points.size(); ++i) {
        Key k{points[i].first, points[i].second, 0, 0};
        if (i > 0) {
            float dt = points[i].first - points[i - 1].first;
            k.inTangent = dt != 0 ? (points[i].second - points[i - 1].second) / dt : 0;
        }
        if (i + 1 < points.size()) {
            float dt = points[i + 1].first - points[i].first;
            k.outTangent = dt != 0 ? (points[i + 1].second - points[i].second) / dt : 0;
        }
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Steps(const std::vector<std::pair<float, float>>& points) {
    std::vector<Key> keys;
    const float inf = std::numeric_limits<float>::infinity();
    for (auto& [t, v] : points) keys.push_back({t, v, inf, inf});
    return AnimationCurve(std::move(keys));
}

void AnimationCurve::AddKey(Key key) {
    // A key with the time of an existing one goes after it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two returns above leave a time strictly inside the range, so the search finds a key that
    // is neither the first nor past the end, and it - 1 is valid.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Must come before the formula, where an infinite tangent would give an infinite or NaN
    // result. An infinite tangent on either side of the segment holds the earlier value.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor dt. With
    // values 0 and 10, flat tangents and t = 0.25, h01 is 0.15625 and the result 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace gui
