#pragma once

#include <vector>

namespace gui {

// A curve of keys with Hermite tangents, evaluated with its ends held (times outside the keys
// give the first or last value).
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Keys joined by straight lines (each key's tangents point at its neighbours).
    static AnimationCurve Polyline(const std::vector<std::pair<float, float>>& points);
    // Keys whose value holds until the next key (tangents infinite).
    static AnimationCurve Steps(const std::vector<std::pair<float, float>>& points);

    float Evaluate(float time) const;
    void AddKey(Key key);
    const std::vector<Key>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Key> keys_;
};

}  // namespace gui
