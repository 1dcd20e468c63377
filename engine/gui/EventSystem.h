#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/EventReceiver.h"
#include "engine/gui/GuiMath.h"
#include "engine/gui/KeyCode.h"

namespace engine {
class Engine;
}

namespace gui {

class BoxCollider;

// Touch ids: -1, -2 and -3 for the left, right and middle mouse buttons, 0 and up for fingers.
constexpr int kMouseLeft = -1;
constexpr int kMouseRight = -2;
constexpr int kMouseMiddle = -3;
constexpr int kNoTouch = -100;

enum class ClickNotification { None, Always, BasedOnDelta };

// One pointer: a finger, or a mouse button.
struct Touch {
    int id = kNoTouch;
    Vector2 pos;
    Vector2 lastPos;
    Vector2 delta;                            // movement of the last event
    Vector2 totalDelta;                       // movement since the press
    engine::Ref<engine::GameObject> pressed;  // what the press hit
    engine::Ref<engine::GameObject> current;  // what lies under the pointer
    engine::Ref<engine::GameObject> dragged;  // what receives the drag events
    engine::Ref<engine::GameObject> last;     // what the drag was last over
    bool isPressed = false;
    bool dragStarted = false;
    double pressTime = 0;  // real time of the press
    ClickNotification clickNotification = ClickNotification::Always;
    bool IsMouse() const { return id < 0; }
};

// The event system: takes the pointer, key and text events that the window backend or a test
// queues through Input, and at the input step of the next frame (before Start and Update) hits
// them against box colliders and sends the resulting events to every enabled component of the
// object concerned. A hit takes the top-most collider: highest panel depth, then widget depth,
// then the later drawn. Colliders outside a clipping panel's region, or outside the camera's
// depth range, are not hit. Lives on the persistent "GUI System" object.
class EventSystem : public engine::Component {
public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* Current();
    static EventSystem& Get();

    // Movement (screen pixels) after which a press becomes a drag, and up to which a release
    // still clicks; mouse and touch have their own.
    float mouseDragThreshold = 4;
    float mouseClickThreshold = 10;
    float touchDragThreshold = 40;
    float touchClickThreshold = 40;
    float doubleClickTime = 0.25f;  // seconds of real time

    // The touch whose event is being sent (null outside event handlers).
    static Touch* CurrentTouch();
    static int CurrentTouchID();
    // The object under the pointer at the latest pointer event.
    static engine::GameObject* HoveredObject();
    static engine::GameObject* SelectedObject();
    static void SetSelectedObject(engine::GameObject* go);
    static Vector2 LastEventPosition();
    static KeyCode CurrentKey();
    // The touch with this id while it is down, or null.
    static Touch* GetTouch(int id);
    static bool IsDragging(engine::GameObject* go);
    // The touch being handled has moved no further than a release may move and still click:
    // false once a press has turned into a drag or a scroll.
    static bool CurrentTouchMayClick();

    // The top-most hit at a screen point, or null.
    engine::GameObject* Raycast(Vector2 screen) const;
    // Every hit at a screen point, top-most first.
    std::vector<engine::GameObject*> RaycastAll(Vector2 screen) const;

    // Makes the current touch a drag of `go` even though it has not moved (a press-and-hold
    // pick-up): its release then ends the drag and drops.
    static void BeginDrag(engine::GameObject* go);
    // The same for the touch with this id (from an update, outside event handlers).
    static void BeginDrag(int touchId, engine::GameObject* go);
    // Sends an event to every enabled EventReceiver on `go`.
    enum class EventType {
        Press,
        Click,
        DoubleClick,
        Hover,
        Select,
        DragStart,
        Drag,
        DragEnd,
        DragOver,
        DragOut,
        Drop,
        Scroll,
        Key,
        Input
    };
    struct Event {
        EventType type = EventType::Click;
        bool state = false;
        Vector2 delta;
        engine::GameObject* other = nullptr;
        float scroll = 0;
        KeyCode key = KeyCode::None;
        std::string text;
        Event(EventType t, bool s = false) : type(t), state(s) {}
        static Event WithOther(EventType t, engine::GameObject* other) {
            Event e(t);
            e.other = other;
            return e;
        }
        static Event WithDelta(Vector2 delta) {
            Event e(EventType::Drag);
            e.delta = delta;
            return e;
        }
    };
    static void Notify(engine::GameObject* go, const Event& e);

    // Frame state the Input queries read.
    bool KeyDown(KeyCode k) const { return keysDown_.count(k) != 0; }
    bool KeyUp(KeyCode k) const { return keysUp_.count(k) != 0; }
    bool KeyHeld(KeyCode k) const { return keysHeld_.count(k) != 0; }
    bool ButtonDown(int button) const;
    bool ButtonUp(int button) const;
    bool ButtonHeld(int button) const;
    int TouchCount() const;

    // Queued events (Input puts them here).
    struct QueuedEvent {
        enum class Kind { Press, Move, Release, Cancel, KeyDown, KeyUp, Text, Scroll } kind;
        QueuedEvent(Kind k, int touchId = 0, Vector2 p = {}) : kind(k), id(touchId), pos(p) {}
        int id = 0;
        Vector2 pos;
        KeyCode key = KeyCode::None;
        std::string text;
        float amount = 0;
    };
    void Enqueue(QueuedEvent e) { queue_.push_back(std::move(e)); }
    // Runs the queued events now (the input step does this every frame).
    void ProcessInput();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class BoxCollider;
    void AddCollider(BoxCollider* c);
    void RemoveCollider(BoxCollider* c);
    struct Hit {
        engine::GameObject* go;
        int panelDepth;
        int widgetDepth;
        int rank;
    };
    std::vector<Hit> Hits(Vector2 screen) const;
    void Press(const QueuedEvent& e);
    void Move(const QueuedEvent& e);
    void Release(const QueuedEvent& e, bool cancelled);
    void UpdateMouseHover(Vector2 pos);
    float DragThreshold(const Touch& t) const {
        return t.IsMouse() ? mouseDragThreshold : touchDragThreshold;
    }
    float ClickThreshold(const Touch& t) const {
        return t.IsMouse() ? mouseClickThreshold : touchClickThreshold;
    }

    engine::Engine* engine_ = nullptr;
    int hook_ = 0;
    std::vector<engine::Ref<BoxCollider>> colliders_;
    std::vector<QueuedEvent> queue_;
    std::map<int, Touch> touches_;
    Touch* current_ = nullptr;
    engine::Ref<engine::GameObject> hovered_;
    engine::Ref<engine::GameObject> mouseHover_;
    engine::Ref<engine::GameObject> selected_;
    engine::Ref<engine::GameObject> lastClick_;
    double lastClickTime_ = -1;
    Vector2 lastPos_;
    KeyCode currentKey_ = KeyCode::None;
    std::set<KeyCode> keysDown_, keysUp_, keysHeld_;
    bool buttonDown_[3] = {}, buttonUp_[3] = {}, buttonHeld_[3] = {};
};

}  // namespace gui
