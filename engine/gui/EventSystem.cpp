/*
 * Turns queued input into callbacks on the components of the objects concerned. The hook set in
 * Awake runs ProcessInput, which takes the queue and handles its events in order: pointer events
 * through Press, Move and Release, the others directly. These find the object under the pointer
 * through Raycast, which takes the first of the sorted Hits, and send callbacks through Notify.
 * State that outlives one event is kept per touch in touches_, while current_ points to the touch
 * being handled only while its handlers run.
 */
#include "engine/gui/EventSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Engine.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Renderer.h"
#include "engine/gui/Root.h"
#include "engine/gui/System.h"
#include "engine/gui/Widget.h"

namespace gui {

namespace {
engine::Ref<EventSystem> g_instance;

// Finger 0 counts as the left button, so code that polls button 0 also reacts to the first finger.
// Other fingers have no button and give -1.
int ButtonOf(int id) {
    if (id == kMouseLeft || id == 0) return 0;
    if (id == kMouseRight) return 1;
    if (id == kMouseMiddle) return 2;
    return -1;
}
}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    EventSystem* e = g_instance.get();
    // An instance that belongs to another engine, or is being destroyed, counts as absent.
    if (e && (e->engine_ != engine::Engine::Current() || e->IsDestroying())) return nullptr;
    return e;
}

EventSystem& EventSystem::Get() {
    detail::EnsureSystem();
    return *Current();
}

void EventSystem::Awake() {
    engine_ = engine::Engine::Current();
    g_instance = this;
    hook_ = engine_->AddPhaseHook(engine::FramePhase::Input, [this] { ProcessInput(); });
}

void EventSystem::OnDestroy() {
    // The hook's callback captures this component, so it must not outlive it.
    if (engine_ && hook_) engine_->RemovePhaseHook(hook_);
    hook_ = 0;
    if (g_instance.get() == this) g_instance.Reset();
}

void EventSystem::AddCollider(BoxCollider* c) {
    for (auto& r : colliders_)
        if (r.get() == c) return;
    colliders_.emplace_back(c);
}

void EventSystem::RemoveCollider(BoxCollider* c) {
    // References whose collider is already gone are swept out in the same pass.
    colliders_.erase(
        std::remove_if(colliders_.begin(), colliders_.end(), [&](auto& r) { return !r || r.get() == c; }),
        colliders_.end());
}

Touch* EventSystem::CurrentTouch() {
    EventSystem* e = Current();
    return e ? e->current_ : nullptr;
}

int EventSystem::CurrentTouchID() {
    Touch* t = CurrentTouch();
    return t ? t->id : kNoTouch;
}

engine::GameObject* EventSystem::HoveredObject() {
    EventSystem* e = Current();
    return e ? e->hovered_.get() : nullptr;
}

engine::GameObject* EventSystem::SelectedObject() {
    EventSystem* e = Current();
    return e ? e->selected_.get() : nullptr;
}

void EventSystem::SetSelectedObject(engine::GameObject* go) {
    EventSystem* e = Current();
    if (!e || e->selected_.get() == go) return;
    engine::GameObject* old = e->selected_.get();
    // Stored before either notice goes out, so a handler that asks for the selected object gets
    // the new one, and selecting it again from there returns early.
    e->selected_ = go;
    if (old) Notify(old, {EventType::Select, false});
    if (go) Notify(go, {EventType::Select, true});
}

Vector2 EventSystem::LastEventPosition() {
    EventSystem* e = Current();
    return e ? e->lastPos_ : Vector2{};
}

KeyCode EventSystem::CurrentKey() {
    EventSystem* e = Current();
    return e ? e->currentKey_ : KeyCode::None;
}

Touch* EventSystem::GetTouch(int id) {
    EventSystem* e = Current();
    if (!e) return nullptr;
    auto it = e->touches_.find(id);
    // A mouse button's entry stays in the map after its release, so finding one doesn't mean the
    // button is down.
    return (it != e->touches_.end() && it->second.isPressed) ? &it->second : nullptr;
}

bool EventSystem::IsDragging(engine::GameObject* go) {
    EventSystem* e = Current();
    if (!e || !go) return false;
    for (auto& [id, t] : e->touches_)
        if (t.isPressed && t.dragStarted && t.dragged.get() == go) return true;
    return false;
}

bool EventSystem::CurrentTouchMayClick() {
    EventSystem* e = Current();
    Touch* t = CurrentTouch();
    return e && t && t->clickNotification != ClickNotification::None &&
           t->totalDelta.Magnitude() <= e->ClickThreshold(*t);
}

bool EventSystem::ButtonDown(int b) const {
    return b >= 0 && b < 3 && buttonDown_[b];
}
bool EventSystem::ButtonUp(int b) const {
    return b >= 0 && b < 3 && buttonUp_[b];
}
bool EventSystem::ButtonHeld(int b) const {
    return b >= 0 && b < 3 && buttonHeld_[b];
}

int EventSystem::TouchCount() const {
    int n = 0;
    for (auto& [id, t] : touches_)
        if (t.isPressed) ++n;
    return n;
}

std::vector<EventSystem::Hit> EventSystem::Hits(Vector2 screen) const {
    std::vector<Hit> hits;
    Renderer* renderer = Renderer::Current();
    float range = renderer ? renderer->DepthRange() : 4000.0f;
    for (auto& ref : colliders_) {
        BoxCollider* c = ref.get();
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        Vector3 world;
        if (!c->Raycast(screen, world)) continue;
        if (std::fabs(world.z) > range) continue;
        engine::GameObject* go = c->gameObject();
        Panel* panel = Panel::Find(&go->transform());
        // A collider without a panel can still be hit, but its INT_MIN depth sorts it behind
        // panels of a higher depth.
        if (panel && (!panel->IsActiveAndEnabled() || !panel->IsVisible(world))) continue;
        Hit h{go, panel ? panel->Depth() : INT_MIN, INT_MIN, -1};
        if (auto* w = go->GetComponent<Widget>()) {
            // A fully transparent widget takes no touches (a near-transparent one still does).
            if (w->FinalAlpha() < 0.001f) continue;
            h.widgetDepth = w->Depth();
            h.rank = w->DrawRank();
        } else {
            // Without a widget of its own, the object ranks as its top-most child widget: children
            // at depths 3 and 7 give 7. With no widgets at all it keeps INT_MIN.
            for (auto* w : go->GetComponentsInChildren<Widget>())
                if (w->Depth() > h.widgetDepth || (w->Depth() == h.widgetDepth && w->DrawRank() > h.rank)) {
                    h.widgetDepth = w->Depth();
                    h.rank = w->DrawRank();
                }
        }
        hits.push_back(h);
    }
    // Panel depth decides first: a widget at depth 1 in a panel at depth 2 beats one at depth 50
    // in a panel at depth 1. Full ties keep the order in which the colliders were added.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
        if (a.widgetDepth != b.widgetDepth) return a.widgetDepth > b.widgetDepth;
        return a.rank > b.rank;
    });
    return hits;
}

engine::GameObject* EventSystem::Raycast(Vector2 screen) const {
    auto hits = Hits(screen);
    return hits.empty() ? nullptr : hits.front().go;
}

std::vector<engine::GameObject*> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<engine::GameObject*> out;
    for (auto& h : Hits(screen)) out.push_back(h.go);
    return out;
}

void EventSystem::BeginDrag(engine::GameObject* go) {
    if (Touch* t = CurrentTouch()) BeginDrag(t->id, go);
}

void EventSystem::BeginDrag(int touchId, engine::GameObject* go) {
    Touch* t = GetTouch(touchId);
    if (!t || !t->isPressed) return;
    t->dragStarted = true;
    t->dragged = go;
    // With no last object, the next movement sends DragOver even to the object already under the
    // pointer. DragStart is not sent for a drag begun this way.
    t->last = nullptr;
    // Rules out a click on release, which would otherwise take the place of the drop when the
    // pointer has hardly moved.
    t->clickNotification = ClickNotification::None;
}

void EventSystem::Notify(engine::GameObject* go, const Event& e) {
    if (!go || go->IsDestroying() || !go->ActiveInHierarchy()) return;
    // Handlers may add, remove or destroy components, so the loop runs over a copy of references
    // and checks each one again just before its call.
    std::vector<engine::Ref<engine::Component>> comps;
    comps.reserve(go->Components().size());
    for (auto& c : go->Components()) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        engine::Component* c = ref.get();
        if (!c || c->IsDestroying() || !c->Enabled() || !go->ActiveInHierarchy()) continue;
        auto* r = dynamic_cast<EventReceiver*>(c);
        if (!r) continue;
        engine::Engine::Guard(go->Name(), "input event", [&] {
            switch (e.type) {
                case EventType::Press:
                    r->OnPress(e.state);
                    break;
                case EventType::Click:
                    r->OnClick();
                    break;
                case EventType::DoubleClick:
                    r->OnDoubleClick();
                    break;
                case EventType::Hover:
                    r->OnHover(e.state);
                    break;
                case EventType::Select:
                    r->OnSelect(e.state);
                    break;
                case EventType::DragStart:
                    r->OnDragStart();
                    break;
                case EventType::Drag:
                    r->OnDrag(e.delta);
                    break;
                case EventType::DragEnd:
                    r->OnDragEnd();
                    break;
                case EventType::DragOver:
                    r->OnDragOver(e.other);
                    break;
                case EventType::DragOut:
                    r->OnDragOut(e.other);
                    break;
                case EventType::Drop:
                    r->OnDrop(e.other);
                    break;
                case EventType::Scroll:
                    r->OnScroll(e.scroll);
                    break;
                case EventType::Key:
                    r->OnKey(e.key);
                    break;
                case EventType::Input:
                    r->OnInput(e.text);
                    break;
            }
        });
    }
}

void EventSystem::UpdateMouseHover(Vector2 pos) {
    engine::GameObject* over = Raycast(pos);
    hovered_ = over;
    if (over == mouseHover_.get()) return;
    engine::GameObject* old = mouseHover_.get();
    // Updated before the notices, so a handler that causes another hover update compares against
    // the new object.
    mouseHover_ = over;
    if (old) Notify(old, {EventType::Hover, false});
    if (over) Notify(over, {EventType::Hover, true});
}

void EventSystem::Press(const QueuedEvent& e) {
    // A second press with the same id first cancels the old one, so the object pressed before
    // still gets its release and any drag its end.
    auto existing = touches_.find(e.id);
    if (existing != touches_.end() && existing->second.isPressed)
        Release({QueuedEvent::Kind::Cancel, e.id, existing->second.pos}, true);
    Touch& t = touches_[e.id];
    // A mouse entry is reused from press to press, so movement and click state left from the last
    // one must be cleared.
    t = Touch{};
    t.id = e.id;
    t.pos = t.lastPos = e.pos;
    t.isPressed = true;
    t.pressTime = engine::Time::RealtimeSinceStartup();
    // Map entries keep their address while others are added or erased, so this pointer holds if a
    // handler changes other touches.
    current_ = &t;
    lastPos_ = e.pos;
    if (int b = ButtonOf(e.id); b >= 0) buttonDown_[b] = buttonHeld_[b] = true;
    engine::GameObject* hit = Raycast(e.pos);
    hovered_ = hit;
    t.current = hit;
    t.pressed = hit;
    t.dragged = hit;
    // A mouse press can arrive with no move before it; the hover is brought up to date first, so
    // OnHover comes before OnPress.
    if (t.IsMouse() && mouseHover_.get() != hit) UpdateMouseHover(e.pos);
    // A press on nothing passes null and so deselects. Selection comes before the press notice, so
    // OnPress already finds its object selected.
    SetSelectedObject(hit);
    if (hit) Notify(hit, {EventType::Press, true});
    current_ = nullptr;
}

void EventSystem::Move(const QueuedEvent& e) {
    lastPos_ = e.pos;
    auto it = touches_.find(e.id);
    if (it == touches_.end() || !it->second.isPressed) {
        // Only a mouse can hover, so a finger that isn't down is ignored. While the button is down
        // the hover stays as it was until Release updates it.
        if (e.id < 0) UpdateMouseHover(e.pos);
        return;
    }
    Touch& t = it->second;
    t.lastPos = t.pos;
    t.delta = e.pos - t.pos;
    t.pos = e.pos;
    if (t.delta == Vector2{}) return;
    // The sum is the net distance from the press, not the path length: 12 pixels right and 12 back
    // give zero.
    t.totalDelta += t.delta;
    current_ = &t;
    // The limit itself is not enough: with the default of 4, a mouse drag starts only beyond 4
    // pixels. A press that hit nothing never starts one here.
    if (!t.dragStarted && t.pressed && t.totalDelta.Magnitude() > DragThreshold(t)) {
        t.dragStarted = true;
        t.dragged = t.pressed;
        // The drag counts as already over its own object, so that object gets no DragOver at the
        // start, but does get DragOut when the pointer leaves it.
        t.last = t.pressed;
        t.clickNotification = ClickNotification::BasedOnDelta;
        Notify(t.dragged.get(), {EventType::DragStart});
    }
    if (t.dragStarted) {
        engine::GameObject* over = Raycast(e.pos);
        hovered_ = over;
        t.current = over;
        // Read after the DragStart notice, because that handler may have put another object in its
        // place through BeginDrag.
        engine::GameObject* dragged = t.dragged.get();
        if (over != t.last.get()) {
            if (engine::GameObject* last = t.last.get())
                Notify(last, Event::WithOther(EventType::DragOut, dragged));
            if (over) Notify(over, Event::WithOther(EventType::DragOver, dragged));
            t.last = over;
        }
        if (dragged) Notify(dragged, Event::WithDelta(t.delta));
    }
    current_ = nullptr;
}

void EventSystem::Release(const QueuedEvent& e, bool cancelled) {
    auto it = touches_.find(e.id);
    if (it == touches_.end() || !it->second.isPressed) return;
    // A release at a new position is handled as a move first, so a drag can still start and the
    // DragOver target is current. Move clears current_, so it is set only afterwards.
    if (!cancelled && e.pos != it->second.pos) Move({QueuedEvent::Kind::Move, e.id, e.pos});
    Touch& t = touches_[e.id];
    current_ = &t;
    lastPos_ = t.pos;
    if (int b = ButtonOf(e.id); b >= 0) {
        buttonUp_[b] = true;
        buttonHeld_[b] = false;
    }
    engine::GameObject* over = Raycast(t.pos);
    hovered_ = over;
    t.current = over;
    engine::GameObject* dragged = t.dragged.get();
    if (t.dragStarted) {
        if (engine::GameObject* last = t.last.get(); last && last != dragged)
            Notify(last, Event::WithOther(EventType::DragOut, dragged));
        if (dragged) Notify(dragged, {EventType::DragEnd});
    }
    engine::GameObject* pressed = t.pressed.get();
    if (pressed) Notify(pressed, {EventType::Press, false});
    // A cancelled touch ends its drag and press like a released one, but neither clicks nor drops.
    if (!cancelled) {
        // A drag doesn't rule out a click: with the default mouse limits, 7 pixels start a drag,
        // yet a release over the pressed object still clicks. A click also excludes a drop.
        bool click = pressed && over == pressed && t.clickNotification != ClickNotification::None &&
                     t.totalDelta.Magnitude() <= ClickThreshold(t);
        if (click) {
            double now = engine::Time::RealtimeSinceStartup();
            Notify(pressed, {EventType::Click});
            if (lastClick_.get() == pressed && now - lastClickTime_ < doubleClickTime) {
                Notify(pressed, {EventType::DoubleClick});
                // Forgetting the click makes a third one start a new pair: clicks at 0, 0.2 and
                // 0.4 seconds give only one double click, at 0.2.
                lastClick_.Reset();
            } else {
                lastClick_ = pressed;
                lastClickTime_ = now;
            }
        } else if (t.dragStarted && over && over != dragged) {
            Notify(over, Event::WithOther(EventType::Drop, dragged));
        }
    }
    // Cleared only after the last notice, so handlers of the release can still look the touch up
    // and see its drag.
    t.isPressed = false;
    t.dragStarted = false;
    t.pressed = nullptr;
    t.dragged = nullptr;
    t.last = nullptr;
    current_ = nullptr;
    if (t.IsMouse()) {
        UpdateMouseHover(t.pos);
    } else {
        // A lifted finger is no longer anywhere, so its entry and the hovered object go, while a
        // mouse still points at something.
        touches_.erase(e.id);
        hovered_ = nullptr;
    }
}

void EventSystem::ProcessInput() {
    // The down and up states last from one run to the next, while the held states carry over.
    keysDown_.clear();
    keysUp_.clear();
    for (int b = 0; b < 3; ++b) buttonDown_[b] = buttonUp_[b] = false;
    Root::UpdateAll();
    std::vector<QueuedEvent> events;
    // Events that handlers queue during this run land in the emptied queue and wait for the next
    // one.
    events.swap(queue_);
    for (auto& e : events) {
        switch (e.kind) {
            case QueuedEvent::Kind::Press:
                Press(e);
                break;
            case QueuedEvent::Kind::Move:
                Move(e);
                break;
            case QueuedEvent::Kind::Release:
                Release(e, false);
                break;
            case QueuedEvent::Kind::Cancel:
                Release(e, true);
                break;
            case QueuedEvent::Kind::KeyDown:
                keysDown_.insert(e.key);
                // A key that goes down and up in the same run reports both down and up, but not
                // held.
                keysHeld_.insert(e.key);
                currentKey_ = e.key;
                if (engine::GameObject* s = selected_.get()) {
                    Event ev(EventType::Key);
                    ev.key = e.key;
                    Notify(s, ev);
                }
                currentKey_ = KeyCode::None;
                break;
            case QueuedEvent::Kind::KeyUp:
                keysUp_.insert(e.key);
                keysHeld_.erase(e.key);
                break;
            case QueuedEvent::Kind::Text:
                if (engine::GameObject* s = selected_.get()) {
                    Event ev(EventType::Input);
                    ev.text = e.text;
                    Notify(s, ev);
                }
                break;
            case QueuedEvent::Kind::Scroll:
                // Scrolling goes to the object under the pointer, not to the selected one as keys
                // and text do, and sets no current touch.
                if (engine::GameObject* hit = Raycast(e.pos)) {
                    Event ev(EventType::Scroll);
                    ev.scroll = e.amount;
                    Notify(hit, ev);
                }
                break;
        }
    }
}

}  // namespace gui
