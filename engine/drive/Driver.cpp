/*
 * Acts on a running scene as a finger would: a target becomes an object and a screen point, is
 * tested for being shown and reachable, and then gets queued input with frames run in between.
 * Find ranks what Candidates returns, Locate turns the winner into a point, and WhyNotShown and
 * WhyNotTouchable say in words what stands in the way, an empty string meaning nothing. Settle
 * repeats that test frame by frame before a tap, hold or drag. Positions are screen pixels from
 * the bottom left, converted to design pixels for messages. Objects are looked up afresh because a
 * frame may move or destroy them.
 */
#include "engine/drive/Driver.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/Texture.h"
#include "engine/gui/Widget.h"

namespace drive {

using engine::GameObject;
using gui::Vector2;

namespace {

// One frame of game time in seconds; every time bound here is turned into a count of frames by
// dividing by it.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kDesignWidth = 720, kDesignHeight = 1280;

// Empty names are dropped, so "/A//B" gives A and B, and "/" gives nothing. The leading slash is
// lost here, which is why Candidates tests for it separately.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        // With no slash left this becomes size + 1, which ends the loop.
        start = slash + 1;
    }
    return parts;
}

// The path's names, read from its end upwards: "A/B" matches any B whose parent is an A; a
// leading "/" anchors the first name at a root.
bool PathMatches(const GameObject* go, const std::vector<std::string>& parts, bool anchored) {
    const GameObject* g = go;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!g || g->Name() != *it) return false;
        g = g->Parent();
    }
    // After all the names are used up, g is the parent of the first one; null means that name was
    // a root. An empty list would match everything when unanchored, so the caller rules it out.
    return !anchored || g == nullptr;
}

// A null `go` gives false, as the walk never starts.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (const GameObject* g = go; g; g = g->Parent())
        if (g == ancestor) return true;
    return false;
}

// A disabled collider counts as none, so the search for an owner in WhyNotTouchable passes over
// it.
bool HasCollider(const GameObject* go) {
    auto* c = go->GetComponent<gui::BoxCollider>();
    return c && c->IsActiveAndEnabled();
}

bool SubtreeHasCollider(const GameObject* go) {
    bool found = false;
    go->ForEachDescendant(
        [&](GameObject* g) { found = found || (g->ActiveInHierarchy() && HasCollider(g)); });
    return found;
}

// The widget that stands for the object on screen: its own, else the first shown one below it.
const gui::Widget* WidgetOf(const GameObject* go) {
    // The object's own widget is returned even when it is invisible, so that WhyNotShown can
    // report its alpha; those below it must be active and visible to stand in for it.
    if (auto* w = go->GetComponent<gui::Widget>()) return w;
    const gui::Widget* found = nullptr;
    go->ForEachDescendant(
        [&](GameObject* g) {
            if (found || !g->ActiveInHierarchy()) return;
            if (auto* w = g->GetComponent<gui::Widget>(); w && w->IsVisible()) found = w;
        },
        false);
    return found;
}

// The middle of what is drawn comes first, since a pivot need not lie at the centre, then the
// collider's centre, then a shown widget below, and last the bare position. World x and y are used
// directly as screen pixels.
Vector2 CentreOf(const GameObject* go) {
    if (auto* w = go->GetComponent<gui::Widget>()) {
        auto c = w->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even when the
        // widget is rotated.
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    if (auto* box = go->GetComponent<gui::BoxCollider>()) {
        auto p = go->transform().TransformPoint(box->Center());
        return {p.x, p.y};
    }
    // This recurses once at most: the object passed on has a widget of its own and so ends in the
    // first branch.
    if (auto* w = WidgetOf(go)) return CentreOf(w->gameObject());
    auto p = go->transform().Position();
    return {p.x, p.y};
}

// Frames a touch stays down to be held for `seconds`: a frame over, as a finger would be.
int HeldFrames(double seconds) {
    // For 0.51 s the division gives 30.6, rounded up to 31, plus one makes 32 frames. The extra
    // frame keeps a threshold equal to `seconds` from being missed by rounding.
    return static_cast<int>(std::ceil(seconds / kFrame)) + 1;
}

bool InsideScreen(Vector2 p) {
    Vector2 size = engine::Application::ScreenSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
}

// Shown by the panels above it: inside every clipping region on the way up.
bool InsideClips(const gui::Widget* w, Vector2 screen) {
    const gui::Panel* p = w->GetPanel();
    // A widget without a panel has nothing to clip it.
    return !p || p->IsVisible(engine::Vector3{screen.x, screen.y, 0});
}

}  // namespace

Driver::Driver(engine::Engine& engine, Host host) : engine_(engine), host_(std::move(host)) {
    // Without a frame function from the host, the engine is driven directly. The closure keeps
    // `this`, so it stays tied to this very object and its engine_.
    if (!host_.frame)
        host_.frame = [this] {
            if (engine_.Manual())
                engine_.Step(1, kFrame);
            else
                engine_.Frame();
        };
    // Both clocks are read together because Frame compares the time passed on each since this
    // moment.
    realStart_ = std::chrono::steady_clock::now();
    gameStart_ = engine::Time::UnscaledTime();
}

void Driver::Frame() {
    host_.frame();
    if (pace_ <= 0) return;
    double game = engine::Time::UnscaledTime() - gameStart_;
    // With a pace of 4, two seconds of game time are due half a second after the start. The due
    // time is worked out from the start, not from the last frame, so small errors do not add up
    // and a slow frame is made good by later ones sleeping less.
    auto due = realStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(game / pace_));
    if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

std::string Driver::PathOf(const GameObject* go) {
    std::string path;
    for (const GameObject* g = go; g; g = g->Parent()) path = g->Name() + (path.empty() ? "" : "/") + path;
    return path;
}

// A space is held back until another character follows, which trims both ends and joins runs: "
// Play \n now " becomes "Play now". Both sides of every text comparison go through here.
std::string Driver::Normalised(const std::string& text) {
    std::string plain = gui::StripMarkup(text), out;
    bool space = false;
    for (char c : plain) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // White space before the first character leaves no pending space.
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Design y runs down and screen y runs up, so y is flipped as well as scaled. On a 720 x 1280
// screen, design (360, 380) is screen (360, 900). Each axis has its own scale.
Vector2 Driver::FromDesign(float x, float y) const {
    Vector2 size = engine::Application::ScreenSize();
    return {x * size.x / kDesignWidth, size.y - y * size.y / kDesignHeight};
}

// The inverse of FromDesign, rounded to whole pixels. Points outside the screen are converted too,
// so a message can show a negative coordinate.
std::string Driver::At(Vector2 screen) const {
    Vector2 size = engine::Application::ScreenSize();
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", screen.x * kDesignWidth / size.x,
                  (size.y - screen.y) * kDesignHeight / size.y);
    return buf;
}

// Inactive objects are included, so that a caller can say "is not active" instead of "no object".
// A point names no object and gives an empty list.
std::vector<GameObject*> Driver::Candidates(const Target& target) const {
    std::vector<GameObject*> found;
    if (target.kind == Target::Kind::Point) return found;
    const bool anchored = target.kind == Target::Kind::Path && target.value.starts_with('/');
    const auto parts = Split(target.value);
    const std::string text = Normalised(target.value);
    std::vector<GameObject*> partial;  // labels that merely contain the text
    for (auto& root : engine_.Roots()) {
        root->ForEachDescendant([&](GameObject* g) {
            if (g->IsDestroying()) return;
            if (target.kind == Target::Kind::Path) {
                if (!parts.empty() && PathMatches(g, parts, anchored)) found.push_back(g);
                return;
            }
            auto* label = g->GetComponent<gui::Label>();
            if (!label || text.empty()) return;
            std::string shown = Normalised(label->Text());
            if (shown == text)
                found.push_back(g);
            else if (shown.find(text) != std::string::npos)
                partial.push_back(g);
        });
    }
    // Partial matches count when no label reads exactly the same: with "Play" and "Play now" both
    // present, the text "Play" finds the first alone.
    if (found.empty()) found = std::move(partial);
    return found;
}

// The first candidate that can be touched ends the search; the weaker choices are remembered on
// the way, the first of each kind winning. The last fallback is an inactive object, which still
// gives the caller a path to name in its message.
GameObject* Driver::Find(const Target& target) const {
    auto candidates = Candidates(target);
    GameObject *shown = nullptr, *active = nullptr;
    for (auto* g : candidates) {
        Vector2 c = CentreOf(g);
        if (WhyNotTouchable(g, c).empty()) return g;
        if (!shown && WhyNotShown(g, c, InsideScreen(c)).empty()) shown = g;
        if (!active && g->ActiveInHierarchy()) active = g;
    }
    if (shown) return shown;
    if (active) return active;
    return candidates.empty() ? nullptr : candidates.front();
}

// For a point, `go` stays null and the position is valid; for a path or text, a null `go` means
// nothing matched, and callers must test it before they use the position.
Driver::Spot Driver::Locate(const Target& target) const {
    Spot spot;
    if (target.kind == Target::Kind::Point) {
        spot.screen = FromDesign(target.x, target.y);
    } else if ((spot.go = Find(target))) {
        spot.screen = CentreOf(spot.go);
    }
    spot.onScreen = InsideScreen(spot.screen);
    return spot;
}

// The order decides which reason is reported when several hold: inactive, off screen, not drawn,
// clipped. An object with no widget to judge passes the last two.
std::string Driver::WhyNotShown(GameObject* go, Vector2 screen, bool onScreen) const {
    const std::string name = PathOf(go);
    if (!go->ActiveInHierarchy()) return name + " is not active";
    if (!onScreen) return name + " is off screen at " + At(screen);
    const gui::Widget* w = WidgetOf(go);
    // An alpha of 0 is printed as "0.00": to_string gives six decimals and four characters are
    // kept.
    if (w && !w->IsVisible())
        return name + " is not drawn (alpha " + std::to_string(w->FinalAlpha()).substr(0, 4) + ")";
    if (w && !InsideClips(w, screen)) return name + " is clipped out of its scroll view at " + At(screen);
    return {};
}

// Unlike WhyNotTouchable, this accepts a text that takes no touches. A hit on a relative of the
// widget is no cover, and neither is an unrelated hit drawn below it, such as a background behind
// a caption.
bool Driver::Covered(const gui::Widget* w, Vector2 screen) const {
    auto* events = gui::EventSystem::Current();
    if (!events) return false;
    GameObject* top = events->Raycast(screen);
    if (!top || IsAncestorOrSelf(top, w->gameObject()) || IsAncestorOrSelf(w->gameObject(), top))
        return false;
    auto* over = top->GetComponent<gui::Widget>();
    return over && over->DrawRank() > w->DrawRank();
}

std::string Driver::WhyNotTouchable(GameObject* go, Vector2 screen) const {
    if (auto why = WhyNotShown(go, screen, InsideScreen(screen)); !why.empty()) return why;
    auto* events = gui::EventSystem::Current();
    GameObject* top = events ? events->Raycast(screen) : nullptr;
    const std::string name = PathOf(go);
    // This is also the answer when there is no current event system.
    if (!top) return "nothing reacts to a touch on " + name + " at " + At(screen);
    // The touch lands on the target, on something inside it, or (for a text or picture on a
    // button) on the nearest thing above it that takes touches.
    if (IsAncestorOrSelf(go, top)) return {};
    // The hit may go to an ancestor just when nothing in the target takes touches itself. For a
    // caption on a button, the nearest ancestor with an enabled collider must be the object hit; a
    // target with a collider of its own is covered if its parent takes the touch.
    if (!SubtreeHasCollider(go)) {
        const GameObject* owner = go->Parent();
        while (owner && !HasCollider(owner)) owner = owner->Parent();
        if (owner == top) return {};
    }
    return name + " is covered by " + PathOf(top) + " at " + At(screen);
}

std::string Driver::Blocker(const Target& target) const {
    Spot spot = Locate(target);
    if (target.kind == Target::Kind::Point)
        return spot.onScreen ? std::string() : target.Describe() + " is off screen";
    if (!spot.go)
        return target.kind == Target::Kind::Text ? "no text \"" + target.value + "\" is shown"
                                                 : "no object at " + target.value;
    return WhyNotTouchable(spot.go, spot.screen);
}

std::string Driver::NotShown(const Target& target) const {
    Spot spot = Locate(target);
    if (target.kind == Target::Kind::Point)
        return spot.onScreen ? std::string() : target.Describe() + " is off screen";
    if (!spot.go)
        return target.kind == Target::Kind::Text ? "no text \"" + target.value + "\" is shown"
                                                 : "no object at " + target.value;
    return WhyNotShown(spot.go, spot.screen, spot.onScreen);
}

// On success `spot` holds the position to press, taken after the last frame run. At least one
// frame passes even for a fixed point, since stillness needs two readings less than half a pixel
// apart on each axis.
Result Driver::Settle(const Target& target, Spot& spot) {
    std::string why;
    // Far off any screen, so the first reading cannot count as still.
    Vector2 last{-1e9f, -1e9f};
    const int frames = std::max(1, static_cast<int>(settle / kFrame));
    for (int i = 0; i <= frames; ++i) {
        spot = Locate(target);
        why = Blocker(target);
        bool still = std::fabs(spot.screen.x - last.x) < 0.5f && std::fabs(spot.screen.y - last.y) < 0.5f;
        if (why.empty() && still) return {};
        last = spot.screen;
        // No frame follows the last reading; otherwise the spot handed back would be a frame old.
        if (i < frames) Frame();
    }
    if (why.empty()) return {};  // touchable but still moving: a player would touch it anyway
    return Result::Fail(why);
}

Result Driver::Tap(const Target& target) {
    Spot spot;
    if (auto r = Settle(target, spot); !r) return Result::Fail("tap " + target.Describe() + ": " + r.error);
    gui::Input::Press(touchId_, spot.screen);
    // Press and release are queued events, so each gets a frame of its own for the scene to handle
    // it before the next is sent.
    Frame();
    gui::Input::Release(touchId_, spot.screen);
    Frame();
    return {};
}

Result Driver::Hold(const Target& target, double seconds) {
    Spot spot;
    if (auto r = Settle(target, spot); !r) return Result::Fail("hold " + target.Describe() + ": " + r.error);
    gui::Input::Press(touchId_, spot.screen);
    // The scene sees the press in this frame, and the held time is counted after it. A hold of 0
    // seconds still stays down for one more frame.
    Frame();
    Frames(HeldFrames(seconds));
    gui::Input::Release(touchId_, spot.screen);
    Frame();
    return {};
}

Result Driver::Drag(const Target& from, const Target& to, double holdSeconds) {
    Spot start;
    if (auto r = Settle(from, start); !r)
        return Result::Fail("drag from " + from.Describe() + ": " + r.error);
    // The destination is located once, before the press, and is not waited for. It has to exist
    // and lie on screen, but may be covered.
    Spot end = Locate(to);
    if (to.kind != Target::Kind::Point && !end.go)
        return Result::Fail("drag to " + to.Describe() + ": " + NotShown(to));
    if (!end.onScreen) return Result::Fail("drag to " + to.Describe() + ": off screen at " + At(end.screen));
    gui::Input::Press(touchId_, start.screen);
    Frame();
    if (holdSeconds > 0) Frames(HeldFrames(holdSeconds));
    const int steps = std::max(1, dragSteps);
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / steps;
        // Each move is computed from the start, so steps do not gather error, and the last has f =
        // 1 and lands on the end point before the release.
        gui::Input::Move(touchId_, {start.screen.x + (end.screen.x - start.screen.x) * f,
                                    start.screen.y + (end.screen.y - start.screen.y) * f});
        Frame();
    }
    gui::Input::Release(touchId_, end.screen);
    Frame();
    return {};
}

Result Driver::Back() {
    gui::Input::BackKey();
    Frame();
    return {};
}

// The condition is tested before the first frame and after the last, so a bound of 0 tests once
// and runs nothing. `done` runs once per pass and should not run frames itself, or the bound would
// no longer hold.
Result Driver::WaitUntil(const std::function<bool()>& done, double seconds, const std::string& what) {
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 0; i <= frames; ++i) {
        if (done()) return {};
        if (i < frames) Frame();
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", seconds);
    return Result::Fail(std::string("waited ") + buf + " s for " + what);
}

Result Driver::Wait(const Target& target, double seconds) {
    auto r = WaitUntil([&] { return NotShown(target).empty(); }, seconds, target.Describe());
    // The reason is asked for again after the time is up, so it describes the scene as it is at
    // the failure.
    if (!r) r.error += ": " + NotShown(target);
    return r;
}

// Gone means not shown for whatever reason: destroyed, inactive, off screen, transparent or
// clipped. A target that is just covered still counts as present.
Result Driver::WaitGone(const Target& target, double seconds) {
    return WaitUntil([&] { return !NotShown(target).empty(); }, seconds, target.Describe() + " to go");
}

std::vector<std::string> Driver::VisibleTexts() const {
    struct Shown {
        float y, x;
        std::string text;
    };
    std::vector<Shown> shown;
    for (auto& root : engine_.Roots()) {
        root->ForEachDescendant([&](GameObject* g) {
            if (g->IsDestroying() || !g->ActiveInHierarchy()) return;
            auto* label = g->GetComponent<gui::Label>();
            if (!label || !label->IsVisible()) return;
            std::string text = Normalised(label->ProcessedText());
            if (text.empty()) return;
            Vector2 c = CentreOf(g);
            if (!InsideScreen(c) || !InsideClips(label, c) || Covered(label, c)) return;
            shown.push_back({c.y, c.x, std::move(text)});
        });
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        // Screen y grows upwards, so the larger y comes first. Centres at most 4 pixels apart in
        // y, such as 900 and 897, are compared by x instead.
        return std::fabs(a.y - b.y) > 4 ? a.y > b.y : a.x < b.x;
    });
    std::vector<std::string> out;
    for (auto& s : shown) out.push_back(std::move(s.text));
    return out;
}

std::vector<std::string> Driver::Touchables() const {
    auto* events = gui::EventSystem::Current();
    std::vector<std::pair<Vector2, std::string>> found;
    for (auto& root : engine_.Roots()) {
        root->ForEachDescendant([&](GameObject* g) {
            if (!events || g->IsDestroying() || !g->ActiveInHierarchy() || !HasCollider(g)) return;
            Vector2 c = CentreOf(g);
            // The hit must be the object itself: a collider whose centre is taken by a child's
            // collider is left out, and the child is listed if it passes its own test.
            if (events->Raycast(c) == g && WhyNotShown(g, c, InsideScreen(c)).empty())
                found.emplace_back(c, PathOf(g));
        });
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::fabs(a.first.y - b.first.y) > 4 ? a.first.y > b.first.y : a.first.x < b.first.x;
    });
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second + " " + At(f.first));
    return out;
}

// Looks once, without waiting, and accepts a part of a shown text. An empty text holds as soon as
// anything at all is shown.
Result Driver::ExpectText(const std::string& text) const {
    const std::string want = Normalised(text);
    auto texts = VisibleTexts();
    for (auto& t : texts)
        if (t.find(want) != std::string::npos) return {};
    std::string seen;
    for (auto& t : texts) seen += (seen.empty() ? "\"" : ", \"") + t + "\"";
    return Result::Fail("no text \"" + text + "\" is shown; shown: " + (seen.empty() ? "nothing" : seen));
}

// The target need not be shown, as Find falls back to hidden objects. A point names no object and
// gives "".
std::string Driver::SpriteOf(const Target& target) const {
    GameObject* go = Find(target);
    if (!go) return {};
    if (auto* sprite = go->GetComponent<gui::Sprite>()) return sprite->SpriteName();
    if (auto* texture = go->GetComponent<gui::Texture>()) return texture->MainTexture();
    return {};
}

std::string Driver::TextOf(const Target& target) const {
    // No frame runs between the two lookups, so both resolve to the same object. The label must
    // sit on that object: a button's path gives "" when its caption is a child.
    GameObject* go = NotShown(target).empty() ? Find(target) : nullptr;
    auto* label = go ? go->GetComponent<gui::Label>() : nullptr;
    if (!label || Covered(label, CentreOf(go))) return {};
    return Normalised(label->ProcessedText());
}

std::optional<Vector2> Driver::Where(const Target& target) const {
    if (!NotShown(target).empty()) return std::nullopt;
    const Spot spot = Locate(target);
    const Vector2 size = engine::Application::ScreenSize();
    // The same conversion as At, but not rounded.
    return Vector2{spot.screen.x * kDesignWidth / size.x, (size.y - spot.screen.y) * kDesignHeight / size.y};
}

Result Driver::Screenshot(const std::string& path) {
    if (!host_.screenshot)
        return Result::Fail("screenshot " + path + ": no picture can be taken without a window");
    if (!host_.screenshot(path)) return Result::Fail("screenshot " + path + ": could not be written");
    return {};
}

}  // namespace drive
