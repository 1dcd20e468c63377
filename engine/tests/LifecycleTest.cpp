/*
 * Checks when component callbacks run, and how destruction, scene loads, application events and
 * hierarchy changes behave, one frame at a time. Recorder components append entries such as
 * "a.Awake" to the journal j, and each test compares that journal with the expected order. Work
 * done between steps is either visible at once, like Awake, or waits for engine.Step() to run a
 * frame, like Start, destruction and scene loads. Tests clear j, or filter it with Only, to look
 * at one frame or one callback.
 */
#include <functional>

#include "EngineFixture.h"
#include "engine/Singleton.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

namespace {
// Keeps the entries whose callback name is exactly the suffix, in their original order. The dot
// check matters because "a.LateUpdate" also ends in "Update"; the character before the match is
// 'e' there, so it is left out. Requiring a longer string first keeps that index from wrapping
// below zero.
std::vector<std::string> Only(const Journal& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            s[s.size() - suffix.size() - 1] == '.')
            out.push_back(s);
    return out;
}
}  // namespace

TEST_F(EngineTest, AwakeAndOnEnableRunAtCreationStartBeforeFirstUpdateNextFrame) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    auto* b = GameObject::Create("b");
    b->AddComponent<Recorder>(&j, "b");
    // Drops the creation entries so the next comparison holds one frame only.
    j.clear();
    engine.Step();
    // The frame runs in phases across all components: every Start, then every Update, then every
    // LateUpdate, each in creation order.
    EXPECT_EQ(j, (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

namespace {
// Creates a recorder on a new object during its own Update.
class Spawner : public Component {
public:
    explicit Spawner(Journal* j) : j_(j) {}
    void Update() override {
        if (done_) return;
        done_ = true;
        GameObject::Create("late")->AddComponent<Recorder>(j_, "late");
    }

private:
    Journal* j_;
    // Limits the spawner to one object; without it each further frame would add another "late"
    // recorder.
    bool done_ = false;
};
}  // namespace

TEST_F(EngineTest, ComponentCreatedDuringAFrameStartsInTheNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>(&j);
    engine.Step();
    // Awake and OnEnable come at once, even in the middle of a frame, but the newcomer gets
    // neither Start nor LateUpdate in the frame that made it.
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
    j.clear();
    engine.Step();
    EXPECT_EQ(j, (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivation) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child is itself active; it is inactive only through its parent, and that alone holds
    // back Awake.
    auto* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>(&j, "c");
    engine.Step(2);
    EXPECT_TRUE(j.empty());
    // Activating the parent wakes the child inside this call, without waiting for a frame.
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Only(j, "Start"), (Journal{"c.Start"}));
    parent->SetActive(false);
    EXPECT_EQ(j.back(), "c.OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(j.back(), "c.OnEnable");
    // Later activations repeat OnEnable only; Awake has happened once for good.
    EXPECT_EQ(Only(j, "Awake").size(), 1u);
}

// A component waits for its Start while disabled or inactive; it starts the frame after it is
// enabled or activated, however many frames it waited, and those readied together start in the
// order they were made.
TEST_F(EngineTest, WaitingComponentsStartTheFrameAfterTheyAreReadyInCreationOrder) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    off->AddComponent<Recorder>(&j, "inactive");
    auto* disabled = GameObject::Create("d")->AddComponent<Recorder>(&j, "disabled");
    disabled->SetEnabled(false);
    auto* later = GameObject::Create("l")->AddComponent<Recorder>(&j, "later");
    later->SetEnabled(false);
    // Several frames pass with nothing ready, to show that waiting neither starts a component nor
    // loses it.
    engine.Step(3);
    EXPECT_EQ(Only(j, "Start"), (Journal{}));
    later->SetEnabled(true);
    engine.Step(2);
    EXPECT_EQ(Only(j, "Start"), (Journal{"later.Start"}));
    j.clear();
    // Readied in the reverse of their creation order, so the expected result can only come from
    // sorting by creation and not by time of enabling.
    disabled->SetEnabled(true);
    off->SetActive(true);
    engine.Step();
    EXPECT_EQ(Only(j, "Start"), (Journal{"inactive.Start", "disabled.Start"}));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNullAfter) {
    auto* g = GameObject::Create("g");
    auto* child = GameObject::Create("child", g);
    child->AddComponent<Recorder>(&j, "child");
    // One reference to the object itself and one to a component on its child, to show that
    // destroying the parent clears both.
    Ref<GameObject> ref(g);
    Ref<Recorder> rec(child->GetComponent<Recorder>());
    bool afterDestroyRan = false;
    // Runs a callable supplied by the test inside Update, so Destroy is called in mid-frame.
    struct Killer : Component {
        std::function<void()> f;
        void Update() override { f(); }
    };
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    killer->f = [&] {
        // The callable runs again on the second step, when the reference already reads null.
        if (!ref) return;
        Destroy(ref.get());
        afterDestroyRan = true;
        EXPECT_TRUE(ref);  // still there until the destruction pass
    };
    engine.Step();
    EXPECT_TRUE(afterDestroyRan);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    EXPECT_EQ(Only(j, "OnDestroy"), (Journal{"child.OnDestroy"}));
    // No Update for an object destroyed earlier in the same frame: the killer ran before it?
    // The recorder was created first, so it updated once before the kill; never again after.
    engine.Step();
    EXPECT_EQ(Only(j, "Update").size(), 1u);
}

// The killer is created first, so its Update runs before the victim's. Although the object exists
// until the end of the frame, it must get no Update or LateUpdate once marked, only OnDestroy.
TEST_F(EngineTest, ObjectDestroyedEarlierInAFrameGetsNoFurtherCallbacks) {
    struct Killer : Component {
        Ref<GameObject> target;
        void Update() override {
            if (target) Destroy(target.get());
        }
    };
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    auto* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>(&j, "v");
    killer->target = victim;
    engine.Step();
    EXPECT_EQ(Only(j, "Update"), Journal{});
    EXPECT_EQ(Only(j, "LateUpdate"), Journal{});
    EXPECT_EQ(Only(j, "OnDestroy"), (Journal{"v.OnDestroy"}));
}

namespace {
// Passes itself to Singleton, which gives it a static Instance() of its own type.
class Manager : public Singleton<Manager> {
public:
    int value = 0;
};
}  // namespace

TEST_F(EngineTest, SecondSingletonDestroysItsWholeObject) {
    auto* first = GameObject::Create("first")->AddComponent<Manager>();
    auto* second = GameObject::Create("second");
    GameObject::Create("second-child", second);
    // The first instance keeps its place, and the duplicate's object is marked for destruction,
    // which takes effect in the next step.
    second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    Ref<GameObject> secondRef(second);
    engine.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Manager::Instance(), first);
    Destroy(first->gameObject());
    engine.Step();
    // Destroying the registered instance clears the static pointer instead of leaving it dangling.
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(EngineTest, SceneLoadDestroysNonPersistentBeforeBuildingAndKeepsPersistentRoots) {
    engine.Scenes().Register(0, "A",
                             [&] { GameObject::Create("a-object")->AddComponent<Recorder>(&j, "a"); });
    engine.Scenes().Register(1, "B", [&] {
        // Looks up the old scene's object while scene B is being built, which records whether
        // destruction came before building.
        j.push_back(std::string("build B, a alive=") + (GameObject::Find("a-object") ? "yes" : "no"));
    });
    auto* keep = GameObject::Create("keep");
    GameObject::Create("keep-child", keep);
    // Marks only the root; its child must survive the load along with it.
    DontDestroyOnLoad(keep);
    auto op = SceneManager::LoadScene(0);
    // LoadScene only queues the load. The returned operation stays open until a step carries it
    // out.
    EXPECT_FALSE(op->isDone);
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 0);
    SceneManager::LoadScene(1);
    EXPECT_NE(GameObject::Find("a-object"), nullptr);  // not before a later frame
    engine.Step();
    EXPECT_EQ(j.back(), "build B, a alive=no");
    // The old object was destroyed in the regular way, with OnDestroy, and didn't just drop out of
    // lookup.
    EXPECT_NE(std::find(j.begin(), j.end(), "a.OnDestroy"), j.end());
    ASSERT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(keep->FindChild("keep-child"), nullptr);
}

TEST_F(EngineTest, HeldSceneActivationReportsProgressUntilAllowed) {
    int built = 0;
    engine.Scenes().Register(5, "held", [&] { ++built; });
    auto op = SceneManager::LoadScene(5);
    // Set before the first step, since an ordinary load would finish in that step.
    op->allowSceneActivation = false;
    engine.Step(3);
    EXPECT_EQ(built, 0);
    // While held, progress stops at 0.9 and the builder isn't called, however many frames pass.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(op->isDone);
}

TEST_F(EngineTest, ExceptionInUpdateIsContainedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the good object, so its exception comes earlier in the frame than the Update
    // that must still run.
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>(&j, "good");
    std::vector<std::string> errors;
    int id = Log::AddListener([&](LogLevel l, const std::string& t) {
        if (l == LogLevel::Error) errors.push_back(t);
    });
    engine.Step(2);
    // The listener captures errors by reference, so it has to go before this function returns.
    Log::RemoveListener(id);
    EXPECT_EQ(Only(j, "Update").size(), 2u);
    // Two steps give two errors: a component that throws stays in use and is called again in the
    // next frame.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'bad'"), std::string::npos);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(EngineTest, ApplicationEventsReachEveryLiveComponentNextFrame) {
    GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
    GameObject::Create("b")->AddComponent<Recorder>(&j, "b");
    // The event is queued; components see it when the next frame runs, in creation order.
    Application::SendEvent(ApplicationEvent::Pause);
    EXPECT_TRUE(Only(j, "Pause").empty());
    engine.Step();
    EXPECT_EQ(Only(j, "Pause"), (Journal{"a.Pause", "b.Pause"}));
    EXPECT_TRUE(Application::IsPaused());
    Application::Quit();
    engine.Step();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(EngineTest, TransformKeepsWorldPositionWhenReparented) {
    auto* a = GameObject::Create("a");
    a->transform().SetLocalPosition({10, 20, 0});
    a->transform().SetLocalScale({2, 2, 1});
    auto* b = GameObject::Create("b");
    b->transform().SetLocalPosition({30, 40, 0});
    b->SetParent(a, true);
    // The parent sits at (10, 20) with scale 2, so world (30, 40) becomes local ((30-10)/2,
    // (40-20)/2) = (10, 10).
    EXPECT_NEAR(b->transform().LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(b->transform().LocalPosition().y, 10, 1e-4);
    EXPECT_NEAR(b->transform().Position().x, 30, 1e-4);
    // Converting a point to world space and back must return it, which exercises the parent's
    // offset and scale in both directions.
    Vector3 back = b->transform().InverseTransformPoint(b->transform().TransformPoint({1, 2, 0}));
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
    a->transform().SetLocalEulerAngles({0, 0, 90});
    // Local (10, 10) scales to (20, 20), a quarter turn makes it (-20, 20), and the parent's
    // position moves it to (-10, 40).
    EXPECT_NEAR(b->transform().Position().x, 10 - 20, 1e-3);
    EXPECT_NEAR(b->transform().Position().y, 20 + 20, 1e-3);
}

TEST_F(EngineTest, GetComponentInChildrenSearchesOwnObjectFirstThenHierarchyOrder) {
    struct Tag : Component {
        explicit Tag(int v) : v(v) {}
        int v;
    };
    auto* root = GameObject::Create("root");
    auto* c1 = GameObject::Create("c1", root);
    auto* c2 = GameObject::Create("c2", root);
    // Makes the first child in hierarchy order the inactive one, so the default search has to pass
    // over it and return 2, while passing true returns 1.
    c1->SetActive(false);
    c1->AddComponent<Tag>(1);
    c2->AddComponent<Tag>(2);
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->v, 2);
    EXPECT_EQ(root->GetComponentInChildren<Tag>(true)->v, 1);
    root->AddComponent<Tag>(0);
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->v, 0);
    // The search upwards begins at the object itself, so c2's own 2 wins over the root's 0.
    EXPECT_EQ(c2->GetComponentInParent<Tag>()->v, 2);
    EXPECT_EQ(root->GetComponentsInChildren<Tag>(true).size(), 3u);
    EXPECT_EQ(root->FindChild("c2"), c2);
}
