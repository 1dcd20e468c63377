/*
 * Advances one named clip per frame and writes its curves onto objects, widgets and panels. Play
 * selects the clip and poses it at time 0; Update then works out the new time for the wrap mode,
 * fires the events passed on the way, and only afterwards stores the time and applies the curves.
 * Because event handlers may call back into the player, Update checks the clip's state again
 * before it commits. Custom curves go through a table of setters shared by all players.
 */
#include "engine/gui/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/gui/BasicSprite.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Widget.h"

namespace gui {

namespace {
std::map<std::string, ClipPlayer::Setter>& Setters() {
    // Built on first use, so a registration made during static initialisation finds the table
    // ready.
    static std::map<std::string, ClipPlayer::Setter> setters;
    return setters;
}
}  // namespace

// Registering a name again replaces its setter.
void ClipPlayer::RegisterProperty(std::string name, Setter setter) {
    Setters()[std::move(name)] = std::move(setter);
}

void ClipPlayer::AddClip(AnimationClip clip) {
    // Copied before the clip is moved from, since the name is the map key.
    std::string name = clip.Name();
    State s;
    s.clip = std::move(clip);
    // One empty slot per curve; Apply fills them when it first needs the target.
    s.targets.resize(s.clip.Curves().size());
    // Adding a clip under an existing name replaces its whole state, so it is no longer playing.
    clips_[name] = std::move(s);
    if (defaultClip.empty()) defaultClip = name;
}

const AnimationClip* ClipPlayer::GetClip(const std::string& name) const {
    const State* s = Find(name);
    return s ? &s->clip : nullptr;
}

std::vector<std::string> ClipPlayer::ClipNames() const {
    std::vector<std::string> out;
    for (auto& [name, s] : clips_) out.push_back(name);
    return out;
}

ClipPlayer::State* ClipPlayer::Find(const std::string& name) {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

const ClipPlayer::State* ClipPlayer::Find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

// An unknown name returns false before anything is changed, so a clip already running carries on.
// Calling this for the clip that is playing changes its speed without restarting it.
bool ClipPlayer::Play(const std::string& name, float speed) {
    State* s = Find(name);
    if (!s) {
        engine::Log::Warning("clip player on '" + Name() + "': no clip named '" + name + "'");
        return false;
    }
    for (auto& [n, other] : clips_)
        if (&other != s) other.playing = false;
    if (!s->playing) {
        s->time = 0;
        // A negative prev marks a fresh start, which lets the first Update include events at time
        // 0.
        s->prev = -1;
        s->direction = 1;
        s->playing = true;
        Apply(*s, 0);
    }
    s->speed = speed;
    current_ = name;
    return true;
}

// Leaves the pose and the time as they are and does not run onFinished. A later Play still starts
// from 0, because the clip is no longer playing.
void ClipPlayer::Stop() {
    for (auto& [n, s] : clips_) s.playing = false;
}

void ClipPlayer::Stop(const std::string& name) {
    if (State* s = Find(name)) s->playing = false;
}

bool ClipPlayer::IsPlaying() const {
    for (auto& [n, s] : clips_)
        if (s.playing) return true;
    return false;
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    const State* s = Find(name);
    return s && s->playing;
}

// Keeps the playing flag, so a running clip continues from the start and a stopped one just shows
// its first pose. Events at time 0 become due again, unlike after SetTime with 0.
void ClipPlayer::Rewind(const std::string& name) {
    if (State* s = Find(name)) {
        s->time = 0;
        s->prev = -1;
        s->direction = 1;
        Apply(*s, 0);
    }
}

float ClipPlayer::Time(const std::string& name) const {
    const State* s = Find(name);
    return s ? static_cast<float>(s->time) : 0.0f;
}

void ClipPlayer::SetTime(const std::string& name, float seconds) {
    State* s = Find(name);
    if (!s) return;
    s->time = std::clamp<double>(seconds, 0.0, s->clip.Length());
    // A prev of 0 or more makes the next Update begin just after this time, so an event exactly
    // here is skipped too.
    s->prev = s->time;
    Apply(*s, static_cast<float>(s->time));
}

float ClipPlayer::NormalizedTime(const std::string& name) const {
    const State* s = Find(name);
    if (!s) return 0;
    float len = s->clip.Length();
    return len > 0 ? static_cast<float>(s->time / len) : 0.0f;
}

void ClipPlayer::SetNormalizedTime(const std::string& name, float t) {
    const State* s = Find(name);
    // A share of 0.5 in a 4 second clip becomes 2 seconds; shares outside 0 to 1 are clamped
    // first.
    if (s) SetTime(name, std::clamp(t, 0.0f, 1.0f) * s->clip.Length());
}

float ClipPlayer::Speed(const std::string& name) const {
    const State* s = Find(name);
    return s ? s->speed : 1.0f;
}

void ClipPlayer::SetSpeed(const std::string& name, float speed) {
    if (State* s = Find(name)) s->speed = speed;
}

// Leaves the stored time alone, so a playing clip resumes from its own time at the next Update.
void ClipPlayer::Sample(const std::string& name, float seconds) {
    if (State* s = Find(name)) Apply(*s, seconds);
}

void ClipPlayer::Start() {
    // A clip started before this runs is not replaced by the default one.
    if (playAutomatically && !defaultClip.empty() && !IsPlaying()) Play(defaultClip);
}

void ClipPlayer::Apply(State& s, float t) {
    const auto& curves = s.clip.Curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& c = curves[i];
        // The path lookup is cached per curve. An empty slot is searched again on each call, so a
        // target that appears later is picked up; until then its curve is skipped.
        engine::GameObject* target = s.targets[i].get();
        if (!target) {
            target = c.path.empty() ? gameObject() : gameObject()->FindChild(c.path);
            s.targets[i] = target;
        }
        if (!target) continue;
        float v = c.curve.Evaluate(t);
        auto& tr = target->transform();
        // Read afresh for each curve, so a curve for y keeps the x that an earlier curve has just
        // written.
        Vector3 p = tr.LocalPosition(), sc = tr.LocalScale(), r = tr.LocalEulerAngles();
        Widget* w = nullptr;
        switch (c.property) {
            case ClipProperty::PositionX:
                tr.SetLocalPosition({v, p.y, p.z});
                break;
            case ClipProperty::PositionY:
                tr.SetLocalPosition({p.x, v, p.z});
                break;
            case ClipProperty::PositionZ:
                tr.SetLocalPosition({p.x, p.y, v});
                break;
            case ClipProperty::ScaleX:
                tr.SetLocalScale({v, sc.y, sc.z});
                break;
            case ClipProperty::ScaleY:
                tr.SetLocalScale({sc.x, v, sc.z});
                break;
            case ClipProperty::ScaleZ:
                tr.SetLocalScale({sc.x, sc.y, v});
                break;
            case ClipProperty::RotationX:
                tr.SetLocalEulerAngles({v, r.y, r.z});
                break;
            case ClipProperty::RotationY:
                tr.SetLocalEulerAngles({r.x, v, r.z});
                break;
            case ClipProperty::RotationZ:
                tr.SetLocalEulerAngles({r.x, r.y, v});
                break;
            case ClipProperty::ColorR:
            case ClipProperty::ColorG:
            case ClipProperty::ColorB:
            case ClipProperty::ColorA:
                if ((w = target->GetComponent<Widget>())) {
                    // Starts from the widget's current colour so that the other three channels
                    // survive.
                    Color col = w->GetColor();
                    if (c.property == ClipProperty::ColorR) col.r = v;
                    if (c.property == ClipProperty::ColorG) col.g = v;
                    if (c.property == ClipProperty::ColorB) col.b = v;
                    if (c.property == ClipProperty::ColorA) col.a = v;
                    w->SetColor(col);
                }
                break;
            case ClipProperty::Alpha:
                // A widget takes precedence; the panel's alpha is set only when the target has no
                // widget.
                if ((w = target->GetComponent<Widget>()))
                    w->SetAlpha(v);
                else if (auto* panel = target->GetComponent<Panel>())
                    panel->SetAlpha(v);
                break;
            case ClipProperty::Width:
                // Sizes are whole numbers, so 99.6 becomes 100 rather than being cut to 99.
                if ((w = target->GetComponent<Widget>())) w->SetWidth(static_cast<int>(std::lround(v)));
                break;
            case ClipProperty::Height:
                if ((w = target->GetComponent<Widget>())) w->SetHeight(static_cast<int>(std::lround(v)));
                break;
            case ClipProperty::FillAmount:
                if (auto* sp = target->GetComponent<BasicSprite>()) sp->SetFillAmount(v);
                break;
            case ClipProperty::Active:
                target->SetActive(v >= 0.5f);
                break;
            case ClipProperty::Custom: {
                // A name with no registered setter leaves its curve without effect.
                auto it = Setters().find(c.name);
                if (it != Setters().end())
                    engine::Engine::Guard(Name(), "clip property", [&] { it->second(target, v); });
                break;
            }
        }
    }
}

void ClipPlayer::Fire(const ClipEvent& e) {
    // A callback on the event replaces the broadcast to receivers.
    if (e.call) {
        engine::Engine::Guard(Name(), "clip event", e.call);
        return;
    }
    // References are collected first because a handler may add or destroy components, which would
    // upset a loop over the live list.
    std::vector<engine::Ref<engine::Component>> comps;
    for (auto& c : gameObject()->Components()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (auto* receiver = dynamic_cast<ClipEventReceiver*>(r.get()); receiver && !r->IsDestroying())
            engine::Engine::Guard(Name(), "clip event", [&] { receiver->OnClipEvent(e.name); });
}

void ClipPlayer::FireEvents(State& s, double from, double to) {
    // Events in (from, to] forwards, or [to, from) backwards.
    std::vector<ClipEvent> due;
    // Leaving out the start and including the end lets consecutive ranges meet without firing an
    // event twice: 0 to 1 fires an event at 1, and 1 to 2 does not. The due events are copied, so
    // handlers can change the clip safely during the run below.
    for (auto& e : s.clip.Events())
        if ((to >= from && e.time > from && e.time <= to) || (to < from && e.time < from && e.time >= to))
            due.push_back(e);
    if (to < from) std::reverse(due.begin(), due.end());
    for (auto& e : due) Fire(e);
}

void ClipPlayer::Update() {
    State* s = Find(current_);
    if (!s || !s->playing) return;
    float dt = ignoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    double len = s->clip.Length();
    double step = static_cast<double>(dt) * s->speed * s->direction;
    // Just below zero, since the range leaves out its start and an event at 0 would otherwise be
    // missed.
    double from = s->prev < 0 ? -1e-9 : s->time;
    double t = s->time + step;
    bool finished = false;
    // An event that rewinds or moves this clip (a clip that replays itself at its end) keeps
    // the time it set.
    const double timeBefore = s->time, prevBefore = s->prev;
    switch (s->clip.Wrap()) {
        case AnimationClip::WrapMode::Once:
        case AnimationClip::WrapMode::ClampForever:
            // ClampForever comes here each frame at its end, but the range from len to len is
            // empty, so the end event does not repeat.
            if (t >= len) {
                t = len;
                finished = s->clip.Wrap() == AnimationClip::WrapMode::Once;
            }
            if (t < 0) t = 0;
            FireEvents(*s, from, t);
            break;
        case AnimationClip::WrapMode::Loop:
            // Without this, the loop below would subtract zero for ever.
            if (len <= 0) {
                t = 0;
                break;
            }
            // With a length of 2, a step from 1.9 to 2.2 fires events up to 2, wraps to 0.2, then
            // fires those from 0 to 0.2. A long frame repeats this for each lap.
            while (t >= len) {
                FireEvents(*s, from, len);
                t -= len;
                from = -1e-9;
            }
            FireEvents(*s, from, t);
            break;
        case AnimationClip::WrapMode::PingPong:
            if (len <= 0) {
                t = 0;
                break;
            }
            if (t >= len) {
                FireEvents(*s, from, len);
                // The overshoot is folded back: with a length of 2, a time of 2.3 becomes 1.7 and
                // the direction turns. Starting the second range at len keeps an event at the end
                // from firing again.
                t = len - (t - len);
                s->direction = -1;
                from = len;
            } else if (t <= 0) {
                FireEvents(*s, from, 0);
                t = -t;
                s->direction = 1;
                from = 0;
            }
            FireEvents(*s, from, t);
            break;
    }
    // An event may have stopped or replaced the clip.
    if (!s->playing || current_ != s->clip.Name()) return;
    // The prev test catches a rewind made while the time is already 0, which changes prev alone.
    if (s->time != timeBefore || s->prev != prevBefore) return;
    s->time = t;
    s->prev = t;
    Apply(*s, static_cast<float>(t));
    if (finished) {
        // Cleared before the handlers run, so one that plays the same clip again gets a true
        // restart instead of a mere speed change.
        s->playing = false;
        onFinished.Execute();
    }
}

}  // namespace gui
