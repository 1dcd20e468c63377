#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/AnimationCurve.h"

namespace engine {
class GameObject;
}

namespace gui {

// What a curve of a clip drives on its object.
enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,  // local position
    ScaleX,
    ScaleY,
    ScaleZ,  // local scale
    RotationX,
    RotationY,
    RotationZ,  // local Euler angles, degrees
    ColorR,
    ColorG,
    ColorB,
    ColorA,  // the widget's colour
    Alpha,   // the widget's alpha, or else the panel's
    Width,
    Height,      // the widget's size (rounded)
    FillAmount,  // a sprite's fill amount
    Active,      // the object is shown while the value is >= 0.5
    Custom,      // a setter registered by name (ClipPlayer::RegisterProperty)
};

// One animated property: the object at `path` below the player's object ("" for the object
// itself, "a/b" for a grandchild), the property, and its curve over the clip's time (seconds).
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    std::string name;  // for Custom: the registered setter's name
    AnimationCurve curve;
};

// A call at a time of the clip. Without `call`, the event goes by name to every component of
// the player's object that implements ClipEventReceiver.
struct ClipEvent {
    float time = 0;
    std::string name;
    std::function<void()> call;
};

// A named animation: curves of object properties and timed events.
class AnimationClip {
public:
    enum class WrapMode { Once, Loop, PingPong, ClampForever };

    AnimationClip() = default;
    explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once)
        : name_(std::move(name)), wrap_(wrap) {}

    const std::string& Name() const { return name_; }
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode w) { wrap_ = w; }
    // The clip's length: set, or else the last key or event.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }

    AnimationClip& AddCurve(std::string path, ClipProperty property, AnimationCurve curve);
    AnimationClip& AddCustomCurve(std::string path, std::string name, AnimationCurve curve);
    AnimationClip& AddEvent(float time, std::function<void()> call, std::string name = {});
    AnimationClip& AddEvent(float time, std::string name);
    const std::vector<ClipCurve>& Curves() const { return curves_; }
    const std::vector<ClipEvent>& Events() const { return events_; }

private:
    std::string name_;
    WrapMode wrap_ = WrapMode::Once;
    float length_ = 0;
    std::vector<ClipCurve> curves_;
    std::vector<ClipEvent> events_;
};

// Receives a clip's named events (those without a call of their own).
class ClipEventReceiver {
public:
    virtual ~ClipEventReceiver() = default;
    virtual void OnClipEvent(const std::string& name) = 0;
};

}  // namespace gui
