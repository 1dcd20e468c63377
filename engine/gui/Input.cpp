/*
 * Turns input calls into queued events and answers questions about the input state. The feeding
 * half builds an event and hands it to the event system through Put, in the order the calls are
 * made. The querying half asks the current event system and answers false or zero when there is
 * none, so it can be called before one exists.
 */
#include "engine/gui/Input.h"

#include "engine/gui/EventSystem.h"

namespace gui {

namespace {
using Q = EventSystem::QueuedEvent;
using K = Q::Kind;
void Put(Q e) {
    EventSystem::Get().Enqueue(std::move(e));
}
}  // namespace

void Input::Press(int id, Vector2 p) {
    Put(Q(K::Press, id, p));
}
void Input::Move(int id, Vector2 p) {
    Put(Q(K::Move, id, p));
}
void Input::Release(int id, Vector2 p) {
    Put(Q(K::Release, id, p));
}
void Input::Cancel(int id) {
    Put(Q(K::Cancel, id));
}
void Input::Tap(int id, Vector2 p) {
    // Two separate queue entries; their order is what makes this a press followed by a release.
    Press(id, p);
    Release(id, p);
}
void Input::KeyDown(KeyCode k) {
    Q e(K::KeyDown);
    e.key = k;
    Put(std::move(e));
}
void Input::KeyUp(KeyCode k) {
    Q e(K::KeyUp);
    e.key = k;
    Put(std::move(e));
}
void Input::Key(KeyCode k) {
    KeyDown(k);
    KeyUp(k);
}
void Input::TypeText(std::string utf8) {
    Q e(K::Text);
    e.text = std::move(utf8);
    Put(std::move(e));
}
void Input::Scroll(Vector2 p, float amount) {
    Q e(K::Scroll, 0, p);
    e.amount = amount;
    Put(std::move(e));
}

bool Input::GetKeyDown(KeyCode k) {
    auto* e = EventSystem::Current();
    return e && e->KeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
    auto* e = EventSystem::Current();
    return e && e->KeyUp(k);
}
bool Input::GetKey(KeyCode k) {
    auto* e = EventSystem::Current();
    return e && e->KeyHeld(k);
}
bool Input::GetMouseButtonDown(int b) {
    auto* e = EventSystem::Current();
    return e && e->ButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    auto* e = EventSystem::Current();
    return e && e->ButtonUp(b);
}
bool Input::GetMouseButton(int b) {
    auto* e = EventSystem::Current();
    return e && e->ButtonHeld(b);
}
Vector2 Input::PointerPosition() {
    // Read through a static function of EventSystem, so unlike its neighbours this query needs no
    // null check on a current instance.
    return EventSystem::LastEventPosition();
}
int Input::TouchCount() {
    auto* e = EventSystem::Current();
    return e ? e->TouchCount() : 0;
}

}  // namespace gui
