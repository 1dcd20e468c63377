/*
 * Checks how the engine runs routines, timed calls and the main-thread queue. The tests step a
 * manual clock in whole frames of 0.125 s, an exact binary fraction, so the frame on which a wait
 * ends can be worked out beforehand. The routines of a Waiter append a name and the frame number
 * to its log, and the tests compare that log with the expected frames. StartRoutine runs a routine
 * up to its first wait; the rest happens inside Step.
 */
#include <atomic>
#include <thread>

#include "EngineFixture.h"
#include "engine/MainThread.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Records the frame at which each step of its routines happens.
class Waiter : public Component {
public:
    std::vector<std::string> log;
    Routine Scaled(double s) {
        co_await Wait(s);
        log.push_back("scaled@" + std::to_string(Time::FrameCount()));
    }
    Routine Real(double s) {
        co_await WaitRealtime(s);
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    Routine Inner() {
        log.push_back("inner-start");
        co_await NextFrame();
        log.push_back("inner-end@" + std::to_string(Time::FrameCount()));
    }
    Routine Outer() {
        log.push_back("outer-start");
        co_await Inner();
        log.push_back("outer-end@" + std::to_string(Time::FrameCount()));
    }
    Routine Until(bool* flag) {
        // The lambda copies the pointer, not the bool, so each check reads the caller's current
        // value; the bool must outlive the wait.
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until@" + std::to_string(Time::FrameCount()));
    }
};
}  // namespace

TEST_F(EngineTest, RoutinesRunToTheirFirstWaitAtOnceAndResumeOnTheManualClock) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    engine.Step();  // frame 1, time 0.125
    w->StartRoutine(w->Outer());
    EXPECT_EQ(w->log, (std::vector<std::string>{"outer-start", "inner-start"}));
    w->StartRoutine(w->Scaled(0.5));
    // Both waits start at 0.125 s: the realtime one ends at 0.375 s, frame 3, and the scaled one
    // at 0.625 s, frame 5.
    w->StartRoutine(w->Real(0.25));
    engine.Step(4);  // frames 2..5
    EXPECT_EQ(w->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end@2", "outer-end@2", "real@3",
                                                "scaled@5"}));
}

TEST_F(EngineTest, TimeScaleZeroHoldsScaledWaitsOnly) {
    struct Case {
        float scale;
        int frames;
        bool scaledDone;
        bool realDone;
    };
    // Scaled time is frames * 0.125 * scale: at 0.5, four frames give 0.25 s, short of the 0.5 s
    // wait, and eight give 0.5 s. Real time reaches 0.5 s in four frames whatever the scale.
    for (Case c : {Case{1, 4, true, true}, Case{0, 8, false, true}, Case{0.5f, 4, false, true}, Case{0.5f, 8, true, true}}) {
        Engine local(std::make_unique<ManualClock>());
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        Time::SetTimeScale(c.scale);
        w->StartRoutine(w->Scaled(0.5));
        w->StartRoutine(w->Real(0.5));
        local.Step(c.frames);
        bool scaled = false, real = false;
        for (auto& s : w->log) {
            scaled |= s.rfind("scaled", 0) == 0;
            real |= s.rfind("real", 0) == 0;
        }
        EXPECT_EQ(scaled, c.scaledDone) << "scale " << c.scale << " frames " << c.frames;
        EXPECT_EQ(real, c.realDone) << "scale " << c.scale << " frames " << c.frames;
    }
}

TEST_F(EngineTest, RoutinesStopWhenTheOwnerIsDestroyedDeactivatedOrStopped) {
    auto* a = GameObject::Create("a")->AddComponent<Waiter>();
    auto* b = GameObject::Create("b")->AddComponent<Waiter>();
    auto* c = GameObject::Create("c")->AddComponent<Waiter>();
    a->StartRoutine(a->Scaled(0.25));
    b->StartRoutine(b->Scaled(0.25));
    RoutineHandle h = c->StartRoutine(c->Scaled(0.25));
    EXPECT_TRUE(h.IsRunning());
    Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    engine.Step(4);
    EXPECT_TRUE(b->log.empty());
    EXPECT_TRUE(c->log.empty());
    b->gameObject()->SetActive(true);
    engine.Step(4);
    EXPECT_TRUE(b->log.empty());  // deactivation ended it for good
}

TEST_F(EngineTest, WaitUntilAndScheduledCalls) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    bool flag = false;
    w->StartRoutine(w->Until(&flag));
    int once = 0, repeats = 0;
    w->Invoke([&] { ++once; }, 0.25f);
    RoutineHandle rep = w->InvokeRepeating([&] { ++repeats; }, 0.25f, 0.25f);
    engine.Step(2);  // t = 0.25
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 1);
    // Set after frame 2, so the waiting routine sees it in frame 3.
    flag = true;
    engine.Step(2);  // t = 0.5
    EXPECT_EQ(repeats, 2);
    // Without the stop, the next four frames would add the calls due at 0.75 s and 1.0 s.
    rep.Stop();
    engine.Step(4);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(once, 1);
    ASSERT_FALSE(w->log.empty());
    EXPECT_EQ(w->log.back(), "until@3");
}

TEST_F(EngineTest, RoutineThatThrowsIsEndedAndLogged) {
    struct Bad : Component {
        Routine R() {
            // The wait moves the throw into Step, out of StartRoutine.
            co_await NextFrame();
            throw std::runtime_error("routine failed");
        }
    };
    auto* b = GameObject::Create("bad")->AddComponent<Bad>();
    RoutineHandle h = b->StartRoutine(b->R());
    int errors = 0;
    int id = Log::AddListener([&](LogLevel l, const std::string&) { errors += l == LogLevel::Error; });
    engine.Step(3);
    Log::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(EngineTest, MainThreadQueueKeepsPostingOrderAcrossThreadsAndDrainsNestedPosts) {
    std::vector<int> seen;
    std::thread worker([&] {
        // i is captured by value, since the calls run after the loop is over. They run in Step on
        // this thread, so seen needs no lock.
        for (int i = 0; i < 100; ++i) MainThread::Post([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    // The inner post is made while the queue is being drained, yet must run in the same Step: 100
    // + 1 entries.
    MainThread::Post([&] { MainThread::Post([&] { seen.push_back(1000); }); });
    engine.Step();
    ASSERT_EQ(seen.size(), 101u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
    EXPECT_EQ(seen.back(), 1000);
}
