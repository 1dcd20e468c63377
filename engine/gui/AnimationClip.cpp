/*
 * Collects a clip's curves and timed events and works out how long it lasts. The Add methods
 * return the clip itself, so calls can be chained.
 */
#include "engine/gui/AnimationClip.h"

#include <algorithm>

namespace gui {

float AnimationClip::Length() const {
    // A length of zero or less counts as not set. With the last curve ending at 1.5 and an event
    // at 2 the result is then 2, and an empty clip gives 0.
    if (length_ > 0) return length_;
    float end = 0;
    for (auto& c : curves_) end = std::max(end, c.curve.EndTime());
    for (auto& e : events_) end = std::max(end, e.time);
    return end;
}

AnimationClip& AnimationClip::AddCurve(std::string path, ClipProperty property, AnimationCurve curve) {
    curves_.push_back({std::move(path), property, {}, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddCustomCurve(std::string path, std::string name, AnimationCurve curve) {
    curves_.push_back({std::move(path), ClipProperty::Custom, std::move(name), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> call, std::string name) {
    events_.push_back({time, std::move(name), std::move(call)});
    // The stable sort keeps events with equal times in the order they were added.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    // The null call marks the event as one to be delivered by name.
    return AddEvent(time, nullptr, std::move(name));
}

}  // namespace gui
