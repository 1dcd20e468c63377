/*
 * Checks clip playback frame by frame: curves writing to objects found by path, events firing in
 * time order, looping, and replay from inside an event. Each engine step advances 0.125 s, so the
 * expected values follow from the step counts. Events and callbacks write to the journal j or to
 * counters, which are compared afterwards.
 */
#include "GuiFixture.h"
#include "engine/gui/ClipPlayer.h"

using namespace gui;
using namespace guitest;

namespace {
// Receives the events that were added by name and writes them to the shared journal, so their
// order can be checked against events added as callbacks. The log pointer must be set before a
// clip plays.
class Listener : public engine::Component, public ClipEventReceiver {
public:
    std::vector<std::string>* log = nullptr;
    void OnClipEvent(const std::string& name) override { log->push_back(name); }
};
}  // namespace

TEST_F(GuiTest, ClipPlayerDrivesPropertiesByPathAndRunsEventsInOrder) {
    auto* go = GameObject::Create("actor");
    auto* child = GameObject::Create("body", go);
    auto* sprite = MakeSprite(child, "glow", 10, 10);
    auto* player = go->AddComponent<ClipPlayer>();
    auto* listener = go->AddComponent<Listener>();
    listener->log = &j;
    AnimationClip clip("appear");
    clip.AddCurve("body", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 100))
        .AddCurve("body/glow", ClipProperty::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1))
        .AddEvent(0, "begin")
        .AddEvent(0.5f, [&] { j.push_back("half"); })
        .AddEvent(1, "end");
    player->AddClip(clip);
    int finished = 0;
    player->onFinished.Add([&] { ++finished; });
    EXPECT_TRUE(player->Play("appear"));
    // The position curve is a quarter through, giving 25, while the alpha curve ends at 0.5 s and
    // is already half done. Only the event at 0 has been passed.
    engine.Step(2);  // 0.25 s
    EXPECT_FLOAT_EQ(child->transform().LocalPosition().x, 25);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.5f);
    EXPECT_EQ(j, (std::vector<std::string>{"begin"}));
    engine.Step(8);
    EXPECT_EQ(j, (std::vector<std::string>{"begin", "half", "end"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(child->transform().LocalPosition().x, 100);
    // A jump to a normalised time samples there and skips the events before it.
    j.clear();
    player->Play("appear");
    player->SetNormalizedTime("appear", 0.8f);
    EXPECT_FLOAT_EQ(child->transform().LocalPosition().x, 80);
    // Two frames carry the clip from 0.8 past its end at 1, so only the last event is still ahead
    // of the jump.
    engine.Step(2);
    EXPECT_EQ(j, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(player->Play("missing"));
}

TEST_F(GuiTest, LoopingClipWrapsAndCustomPropertiesReachTheirSetters) {
    auto* go = GameObject::Create("g");
    auto* player = go->AddComponent<ClipPlayer>();
    float seen = -1;
    ClipPlayer::RegisterProperty("test.value", [&](GameObject* target, float v) {
        EXPECT_EQ(target, go);
        seen = v;
    });
    AnimationClip loop("spin", AnimationClip::WrapMode::Loop);
    // The empty path addresses the player's own object, which the setter checks. The curve's last
    // key makes the loop 0.5 s long.
    loop.AddCustomCurve("", "test.value", AnimationCurve::Linear(0, 0, 0.5f, 1)).AddEvent(0.25f, [&] {
        j.push_back("tick");
    });
    player->AddClip(loop);
    player->Play("spin", 2);  // twice as fast: 0.25 s of the clip per frame, one loop per two frames
    // Three frames cover 0.75 s of clip time, which wraps to 0.25 and samples 0.5. The event at
    // 0.25 is passed in the first and the third frame, hence two ticks.
    engine.Step(3);
    EXPECT_FLOAT_EQ(seen, 0.5f);
    EXPECT_EQ(j.size(), 2u);
    EXPECT_TRUE(player->IsPlaying("spin"));
}

TEST_F(GuiTest, AClipThatReplaysItselfFromItsEndEventPlaysAgain) {
    auto* go = GameObject::Create("g");
    auto* player = go->AddComponent<ClipPlayer>();
    int ends = 0;
    AnimationClip clip("again");
    clip.SetLength(0.25f);
    clip.AddEvent(0.25f, [&] {
        // Play is called while the player is still handling the end of the same clip, so finishing
        // that run must not stop the new one. The third end does not replay, which lets the player
        // come to rest.
        if (++ends < 3) {
            player->Rewind("again");
            player->Play("again");
        }
    });
    player->AddClip(clip);
    player->Play("again");
    // Three runs of two frames each need six steps; the rest would expose a further replay.
    engine.Step(12);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(player->IsPlaying());
}
