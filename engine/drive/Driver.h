#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/drive/Target.h"
#include "engine/gui/GuiMath.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace gui {
class Widget;
}

namespace drive {

// The outcome of one step: empty when it held, else what a player would have seen go wrong.
struct Result {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static Result Fail(std::string why) { return {std::move(why)}; }
};

// What runs the frames: headless, one step of the manual clock; in a window, its events, the
// step and the picture. `screenshot` is empty where no picture can be taken.
struct Host {
    std::function<void()> frame;
    std::function<bool(const std::string& path)> screenshot;
};

// Plays the running scenes as a person would: it finds what is shown, checks that a finger could
// reach it (active, on screen, visible and the top-most thing under its centre), and touches it
// through the queued input events the window backend feeds, a frame at a time. It never calls a
// handler: what the press, release, drag or back key does is up to the scene.
class Driver {
public:
    explicit Driver(engine::Engine& engine, Host host = {});

    // Frames of game time (1/60 s each on a manual clock) may run at most `ratio` times faster
    // than real time, so that services answering in real time keep up; 0 runs flat out.
    void SetPace(double ratio) { pace_ = ratio; }
    // The pointer used: the left mouse button (the default) or a finger id from 0.
    void SetTouchId(int id) { touchId_ = id; }

    // What the target names: the best-placed object when several match (one a player can touch,
    // then one shown, then any active one); null when nothing matches.
    engine::GameObject* Find(const Target& target) const;
    // Empty when a player could touch the target now; else where it is or what is in the way.
    std::string Blocker(const Target& target) const;
    // Empty when the target is shown on screen (it may still be covered).
    std::string NotShown(const Target& target) const;

    // Each waits up to `settle` seconds of game time for the target to become touchable and
    // hold still (a popup still flying in), then acts.
    Result Tap(const Target& target);
    Result Hold(const Target& target, double seconds);
    // A press on `from`, optionally held still first, moved in steps to `to`, released there.
    Result Drag(const Target& from, const Target& to, double holdSeconds = 0);
    Result Back();

    // Runs frames until the target is shown, or until `seconds` of game time have passed.
    Result Wait(const Target& target, double seconds = 10);
    Result WaitGone(const Target& target, double seconds = 10);
    Result WaitUntil(const std::function<bool()>& done, double seconds, const std::string& what);
    // The text is among those shown now.
    Result ExpectText(const std::string& text) const;
    void Frames(int count);
    Result Screenshot(const std::string& path);

    // Every text a player can read now (shown, on screen, not covered), top to bottom.
    std::vector<std::string> VisibleTexts() const;
    // The path of everything a player could tap now (a collider that is the top-most hit at its
    // own centre), top to bottom.
    std::vector<std::string> Touchables() const;
    // The sprite or texture drawn by the target's own widget ("" when it has none).
    std::string SpriteOf(const Target& target) const;
    // The text of the target's label as it reads, when a player can read it: shown and not
    // covered ("" otherwise).
    std::string TextOf(const Target& target) const;
    // Where the target's centre is shown, in design pixels from the top-left corner; nothing when
    // it is not shown.
    std::optional<gui::Vector2> Where(const Target& target) const;

    // "Root/Child/…" from the object's root.
    static std::string PathOf(const engine::GameObject* go);
    // A label's text as it reads: markup gone, runs of white space as one space.
    static std::string Normalised(const std::string& text);

    double settle = 2.0;
    int dragSteps = 12;

private:
    struct Spot {
        engine::GameObject* go = nullptr;
        gui::Vector2 screen;  // bottom-left origin, screen pixels
        bool onScreen = false;
    };
    Spot Locate(const Target& target) const;
    std::vector<engine::GameObject*> Candidates(const Target& target) const;
    std::string WhyNotTouchable(engine::GameObject* go, gui::Vector2 screen) const;
    std::string WhyNotShown(engine::GameObject* go, gui::Vector2 screen, bool onScreen) const;
    bool Covered(const gui::Widget* w, gui::Vector2 screen) const;
    Result Settle(const Target& target, Spot& spot);
    gui::Vector2 FromDesign(float x, float y) const;
    std::string At(gui::Vector2 screen) const;  // "(x, y)" in design pixels from the top-left
    void Frame();

    engine::Engine& engine_;
    Host host_;
    double pace_ = 0;
    int touchId_ = -1;
    std::chrono::steady_clock::time_point realStart_;
    double gameStart_ = 0;
};

}  // namespace drive
