/*
 * Steps a test engine frame by frame and compares the positions, widths and alphas that tweens
 * have written after each frame. A frame lasts 0.125 s, so a move of 100 units over 0.5 s advances
 * 25 units a frame, and the expected positions come from such sums. The time scale is shared by
 * the whole engine, so a test that changes it sets it back to 1 before later tests run.
 */
#include "GuiFixture.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/TweenScale.h"
#include "engine/gui/TweenValue.h"
#include "engine/gui/TweenWidth.h"

using namespace gui;
using namespace guitest;

namespace {
TweenPosition* MakeMove(GameObject* go, float duration, bool realTime = false) {
    auto* t = go->AddComponent<TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {100, 0, 0};
    t->duration = duration;
    t->ignoreTimeScale = realTime;
    return t;
}
}  // namespace

TEST_F(GuiTest, TweenRunsItsDurationOnScaledOrRealTime) {
    struct Case {
        const char* name;
        float timeScale;
        bool realTime;
        float delay;
        // At half speed a frame is worth 0.0625 s of the 0.5 s, hence 12.5 units. A delay of 0.25
        // s uses up two frames, so the third is the first to show movement.
        std::vector<float> xs;  // x after each 0.125 s frame
        int finishedAt;         // frame of onFinished (1-based), 0 never
    } cases[] = {
        {"scaled", 1, false, 0, {25, 50, 75, 100, 100}, 4},
        {"half speed", 0.5f, false, 0, {12.5f, 25, 37.5f, 50, 62.5f}, 0},
        {"paused", 0, false, 0, {0, 0, 0, 0, 0}, 0},
        {"paused real time", 0, true, 0, {25, 50, 75, 100, 100}, 4},
        {"delayed", 1, false, 0.25f, {0, 0, 25, 50, 75}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        auto* go = GameObject::Create(c.name);
        auto* t = MakeMove(go, 0.5f, c.realTime);
        t->delay = c.delay;
        t->ResetToBeginning();
        int finished = 0, frame = 0;
        // The handler captures the frame counter by reference, so it stores the frame in which the
        // tween ended, not the value at the time of adding.
        t->onFinished.Add([&] { finished = frame; });
        for (float x : c.xs) {
            ++frame;
            engine.Step();
            EXPECT_FLOAT_EQ(go->transform().LocalPosition().x, x) << "frame " << frame;
        }
        EXPECT_EQ(finished, c.finishedAt);
        engine::Destroy(go);
    }
    engine::Time::SetTimeScale(1);
}

namespace {
// Plays its tweens from its Update, once asked.
class PlayOnUpdate : public engine::Component {
public:
    std::vector<Tweener*> tweens;
    bool play = false;
    void Update() override {
        if (!play) return;
        play = false;
        for (auto* t : tweens) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    }
};
}  // namespace

TEST_F(GuiTest, TweenTimeStartsWhenPlayedWhateverTheUpdateOrder) {
    // One tween updates before the component that plays it, the other after.
    auto* early = MakeMove(GameObject::Create("early"), 1);
    auto* player = GameObject::Create("player")->AddComponent<PlayOnUpdate>();
    auto* late = MakeMove(GameObject::Create("late"), 1);
    // Both tweens start disabled, so the first step leaves them alone; PlayForward is what sets
    // them going from the player's Update.
    early->SetEnabled(false);
    late->SetEnabled(false);
    player->tweens = {early, late};
    engine.Step();
    player->play = true;
    // The late tween still updates in the frame that plays it, the early one has already had its
    // turn. Both must read 0 here and 12.5 a frame later, so the playing frame itself counts for
    // no time.
    engine.Step();
    EXPECT_FLOAT_EQ(early->transform().LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(late->transform().LocalPosition().x, 0);
    engine.Step();
    EXPECT_FLOAT_EQ(early->transform().LocalPosition().x, 12.5f);
    EXPECT_FLOAT_EQ(late->transform().LocalPosition().x, 12.5f);
}

// A tween begun and then set to run on real time (as a button's tint is) starts at once, even when
// the game clock has run ahead of the real one.
TEST_F(GuiTest, ATweenSwitchedToRealTimeAfterItIsPlayedStartsAtOnce) {
    engine::Time::SetTimeScale(4);
    // Four frames are 0.5 s of real time and 2 s of game time. A start time kept from the game
    // clock would lie 1.5 s in the real clock's future and hold the tween still for 12 frames.
    engine.Step(4);  // the game clock 1.5 s ahead
    engine::Time::SetTimeScale(1);
    auto* go = GameObject::Create("moved");
    auto* t = MakeMove(go, 0.5f);
    t->ResetToBeginning();
    t->ignoreTimeScale = true;
    engine.Step();
    EXPECT_FLOAT_EQ(go->transform().LocalPosition().x, 25);
}

TEST_F(GuiTest, OnFinishedSetReplacesAndAddAppends) {
    auto* go = GameObject::Create("t");
    auto* t = MakeMove(go, 0.25f);
    std::vector<std::string> calls;
    t->AddOnFinished([&] { calls.push_back("a"); });
    t->AddOnFinished([&] { calls.push_back("b"); });
    t->AddOnFinished([&] { calls.push_back("once"); }, true);
    // The tween needs two frames; the third shows that the handlers are not called again once it
    // has ended and disabled itself.
    engine.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "once"}));
    EXPECT_FALSE(t->Enabled());
    calls.clear();
    t->SetOnFinished([&] { calls.push_back("only"); });
    t->ResetToBeginning();
    t->PlayForward();
    engine.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
    // A finish handler may play the tween back: it ends at the start and finishes again.
    calls.clear();
    // The direction is still forward while the first finish is reported. PlayReverse is called for
    // that case alone, so the second finish ends the exchange instead of starting another round.
    t->SetOnFinished([&] {
        calls.push_back(t->Direction() > 0 ? "forward" : "back");
        if (t->Direction() > 0) t->PlayReverse();
    });
    t->ResetToBeginning();
    t->PlayForward();
    // Two frames go forward and two go back; the last two would expose a third finish.
    engine.Step(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"forward", "back"}));
    EXPECT_FLOAT_EQ(go->transform().LocalPosition().x, 0);
}

TEST_F(GuiTest, PingPongAndLoopKeepRunning) {
    auto* go = GameObject::Create("t");
    auto* t = MakeMove(go, 0.5f);
    t->style = Tweener::Style::PingPong;
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        engine.Step();
        xs.push_back(go->transform().LocalPosition().x);
    }
    // One way takes four frames, so eight frames make a full trip. Exact comparison of floats
    // works because steps of 0.125 s and these positions have exact binary values.
    EXPECT_EQ(xs, (std::vector<float>{25, 50, 75, 100, 75, 50, 25, 0}));
    EXPECT_TRUE(t->Enabled());
    t->style = Tweener::Style::Loop;
    t->ResetToBeginning();
    t->PlayForward();
    // Frame four completes the first pass, and frame five is one frame into the next, at 25 again.
    engine.Step(5);
    EXPECT_FLOAT_EQ(go->transform().LocalPosition().x, 25);
}

TEST_F(GuiTest, BeginGetsOrAddsAndZeroDurationLandsAtOnce) {
    auto* go = GameObject::Create("t");
    go->transform().SetLocalPosition({10, 0, 0});
    auto* a = TweenPosition::Begin(go, 0.5f, {50, 0, 0});
    auto* b = TweenPosition::Begin(go, 0.5f, {90, 0, 0});
    EXPECT_EQ(a, b);
    EXPECT_EQ(go->GetComponents<TweenPosition>().size(), 1u);
    // No frame has run since the first Begin, so the object still stands at 10 and the second call
    // takes its start from there.
    EXPECT_EQ(b->from, (Vector3{10, 0, 0}));
    auto* now = TweenScale::Begin(go, 0, {2, 2, 1});
    // With no duration the target is applied inside Begin: no step has been made yet, and the
    // tween is already disabled.
    EXPECT_EQ(go->transform().LocalScale(), (Vector3{2, 2, 1}));
    EXPECT_FALSE(now->Enabled());
    // Groups: a tween of another group is not taken.
    auto* grouped = go->AddComponent<TweenValue>();
    grouped->tweenGroup = 3;
    // Starts at a value outside the 0 to 8 range, so a callback that never ran cannot pass for a
    // result. One frame is half of 0.25 s, which gives 4.
    float seen = -1;
    auto* v = TweenValue::Begin(go, 0.25f, 0, 8);
    v->onValueChanged = [&](float x) { seen = x; };
    EXPECT_NE(v, grouped);
    engine.Step();
    EXPECT_FLOAT_EQ(seen, 4);
}

TEST_F(GuiTest, EasingShapesTheFactor) {
    auto* go = GameObject::Create("t");
    auto* t = MakeMove(go, 1);
    t->method = Tweener::Method::EaseIn;
    EXPECT_LT(t->Ease(0.5f), 0.5f);
    t->method = Tweener::Method::EaseOut;
    EXPECT_GT(t->Ease(0.5f), 0.5f);
    t->method = Tweener::Method::EaseInOut;
    EXPECT_NEAR(t->Ease(0.5f), 0.5f, 1e-5f);
    t->method = Tweener::Method::BounceOut;
    EXPECT_FLOAT_EQ(t->Ease(1), 1);
    t->method = Tweener::Method::Linear;
    // The curve reshapes the linear factor: it climbs to 1 at the midpoint and falls back to 0, so
    // 0.25 and 0.75 both give 0.5.
    t->animationCurve = AnimationCurve::Polyline({{0, 0}, {0.5f, 1}, {1, 0}});
    EXPECT_FLOAT_EQ(t->Ease(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(t->Ease(0.75f), 0.5f);
}

TEST_F(GuiTest, AlphaAndWidthTweensDriveWidgetsAndPanels) {
    auto* p = MakePanel("p", 0);
    auto* fade = TweenAlpha::Begin(p, 0.25f, 0);
    auto* s = MakeSprite(p, "s", 10, 10);
    TweenWidth::Begin(s->gameObject(), 0.25f, 30);
    engine.Step();
    // After one of two frames the panel is halfway from 1 to 0. The sprite has no fade of its own,
    // so its final alpha shows that the panel's alpha reaches it.
    EXPECT_FLOAT_EQ(p->GetComponent<Panel>()->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(s->FinalAlpha(), 0.5f);
    EXPECT_EQ(s->Width(), 20);
    engine.Step();
    EXPECT_FALSE(fade->Enabled());
    EXPECT_EQ(s->Width(), 30);
    // At alpha 0 the sprite has to drop out of the draw list altogether, not be drawn transparent.
    EXPECT_TRUE(gui::Renderer::Get().LastDrawList().calls.empty());
}
