#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/AnimationClip.h"
#include "engine/gui/CallbackList.h"

namespace gui {

// Plays named clips on its object and the objects below it. Playing a clip stops the others;
// a clip starts from its beginning unless it is already playing. Each update advances the
// playing clip by the frame time (scaled, or real with ignoreTimeScale) times its speed,
// runs the events passed and samples every curve. A Once clip stops at its end (its last values
// kept) and runs onFinished; ClampForever holds its end and keeps playing.
class ClipPlayer : public engine::Component {
public:
    using Setter = std::function<void(engine::GameObject* target, float value)>;

    bool playAutomatically = false;
    std::string defaultClip;
    bool ignoreTimeScale = false;
    CallbackList onFinished;

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(const std::string& name) const;
    std::vector<std::string> ClipNames() const;

    bool Play(float speed = 1) { return Play(defaultClip, speed); }
    bool Play(const std::string& name, float speed = 1);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    const std::string& CurrentClip() const { return current_; }
    void Rewind(const std::string& name);
    float Time(const std::string& name) const;
    void SetTime(const std::string& name, float seconds);
    float NormalizedTime(const std::string& name) const;
    // Jumps to a share of the clip's length and samples there at once; events before it are
    // skipped, not run.
    void SetNormalizedTime(const std::string& name, float t);
    float Speed(const std::string& name) const;
    void SetSpeed(const std::string& name, float speed);
    // Applies a clip's curves at a time, playing or not.
    void Sample(const std::string& name, float seconds);

    // Custom curve targets by name, for every player.
    static void RegisterProperty(std::string name, Setter setter);

    void Update() override;

protected:
    void Start() override;

private:
    struct State {
        AnimationClip clip;
        double time = 0;
        double prev = -1;  // events after this time and up to `time` are due
        float speed = 1;
        bool playing = false;
        int direction = 1;
        std::vector<engine::Ref<engine::GameObject>> targets;
    };
    State* Find(const std::string& name);
    const State* Find(const std::string& name) const;
    void Apply(State& s, float t);
    void FireEvents(State& s, double from, double to);
    void Fire(const ClipEvent& e);

    std::map<std::string, State> clips_;
    std::string current_;
};

}  // namespace gui
