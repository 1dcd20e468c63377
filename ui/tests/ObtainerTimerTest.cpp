/*
 * Checks a run of tokens that scatter and fly to a counter, and a timer that writes its time left
 * to a label and a bar. Time moves on in frames of 0.125 s, and the callbacks are recorded so that
 * their number and order can be compared. A run reports its tokens' creation, then their arrivals,
 * then its end, which waits for the last arrival. The timer follows the clock of the GameContext
 * its fixture creates, so a test can also advance it by changing the server time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameContext.h"
#include "engine/Resources.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/Tweener.h"
#include "ui/ObtainerGood.h"
#include "ui/ObtainerTemplates.h"
#include "ui/PopupObtainer.h"
#include "ui/TibColorChanger.h"
#include "ui/TibTimer.h"
#include "ui/tests/UIFixture.h"

using engine::GameObject;
using engine::Vector3;
using uitest::UITest;

namespace {

class ObtainerTest : public UITest {
protected:
    ObtainerTest() {
        RegisterObtainerTemplates();
        start = GameObject::Create("button");
        start->transform().SetPosition({100, 100, 0});
        end = GameObject::Create("counter");
        end->transform().SetPosition({600, 1000, 0});
    }
    GameObject *start = nullptr, *end = nullptr;
};

TEST_F(ObtainerTest, TokensReachTheCounterWhereItIsWhenTheirFlightStartsAndTheRunEndsWithTheLast) {
    std::vector<std::string> log;
    std::vector<Vector3> arrivedAt;
    PopupObtainer* obtainer = PopupObtainer::Create(PopupObtainer::GOOD_TYPE::COST, start, end, 3);
    ASSERT_NE(obtainer, nullptr);
    // The reference turns false once the obtainer is destroyed, which the raw pointer cannot tell.
    engine::Ref<PopupObtainer> alive(obtainer);
    obtainer->SetRange(20, 40, 0.5f, 0.5f)
        ->SetCallback([&] { log.push_back("create"); },
                      [&] {
                          log.push_back("arrive");
                          arrivedAt.push_back(gui::Tweener::current->transform().Position());
                      },
                      [&] { log.push_back("end"); })
        ->StartMove();
    EXPECT_EQ(log, (std::vector<std::string>{"create", "create", "create"}));  // all at once
    engine.Step(2);                                                            // 0.25 s: scattering
    // The counter moves while the tokens still scatter, so arrivals at (650, 900) show that the
    // target is read when the flight begins, not when the obtainer is created.
    end->transform().SetPosition({650, 900, 0});
    manager->CreatePopup("TestA");  // popups come and go without touching the run
    manager->RemoveAll();
    engine.Step(5);  // 0.875 s: in flight
    EXPECT_EQ(log.size(), 3u);
    engine.Step();  // 1.0 s: the last token and the end arrive together
    EXPECT_EQ(log,
              (std::vector<std::string>{"create", "create", "create", "arrive", "arrive", "arrive", "end"}));
    for (const Vector3& p : arrivedAt) EXPECT_EQ(p, (Vector3{650, 900, 0}));
    engine.Step();
    EXPECT_FALSE(alive);
}

TEST_F(ObtainerTest, TokensLandingAfterTheIntervalStillReportBeforeTheEnd) {
    // 0.8 s flights on 0.125 s frames: each leg ends between two frames, so the tokens land a
    // frame or two after the run's interval.
    std::vector<std::string> log;
    PopupObtainer* obtainer = PopupObtainer::Create(PopupObtainer::GOOD_TYPE::COST, start, end, 3);
    ASSERT_NE(obtainer, nullptr);
    obtainer->SetRange(20, 40, 0.8f, 0.8f)
        ->SetCallback(
            {}, [&] { log.push_back("arrive"); }, [&] { log.push_back("end"); })
        ->StartMove();
    // The interval is 0.8 + 0.8 = 1.6 s, but a leg of 6.4 frames needs seven, so two legs take at
    // least 1.75 s. The 3 s stepped here leave room for the late landings, and the end must still
    // come last.
    engine.Step(24);
    EXPECT_EQ(log, (std::vector<std::string>{"arrive", "arrive", "arrive", "end"}));
}

TEST_F(ObtainerTest, WithoutTokensTheEndStillComesAfterTheWholeInterval) {
    struct Case {
        bool reuse;
    };
    for (Case c : {Case{false}, Case{true}}) {
        int ends = 0;
        PopupObtainer* obtainer = PopupObtainer::Create(PopupObtainer::GOOD_TYPE::COIN, start, end, 0);
        engine::Ref<PopupObtainer> alive(obtainer);
        // 0.25 + 0.5 x (0.5 + 1) = 1.0 s
        obtainer->SetRange(0, 100, 0.5f, 0.5f)->SetPauseDelay(0.25f)->SetCollectSpeed(2)->SetReuse(c.reuse);
        obtainer->SetCallback({}, {}, [&] { ++ends; })->SetCallback([] {});  // the second call clears the end
        obtainer->SetOnFinishCallback([&] { ++ends; });
        obtainer->StartMove();
        // At speed 2 the flight takes half of its 0.5 s, so pause, scatter and flight add up to
        // 0.25 + 0.5 + 0.25 = 1.0 s. Seven frames stop short of it at 0.875 s, and the eighth
        // reaches it.
        engine.Step(7);
        EXPECT_EQ(ends, 0);
        engine.Step();
        EXPECT_EQ(ends, 1);
        engine.Step();
        // Without reuse the obtainer is gone a frame after its end; with reuse it stays alive.
        EXPECT_EQ(static_cast<bool>(alive), c.reuse);
    }
}

TEST_F(ObtainerTest, ATokenThatNeverLandsStillGetsItsArrivalAndTheRunItsEnd) {
    // A token template with a scatter and no flight: its tokens never reach the counter.
    engine::Templates::Register("ObtainerGood_Stuck", [](GameObject* parent) {
        auto* go = GameObject::Create("ObtainerGood_Stuck", parent);
        go->AddComponent<gui::TweenPosition>()->tweenGroup = ObtainerGood::kSpreadGroup;
        go->AddComponent<ObtainerGood>();
        return go;
    });
    std::vector<std::string> log;
    PopupObtainer* obtainer = PopupObtainer::Create(PopupObtainer::GOOD_TYPE::COIN, start, end, 2);
    ASSERT_NE(obtainer, nullptr);
    engine::Ref<PopupObtainer> alive(obtainer);
    // The list is indexed by the good type, and the entry has to change before StartMove, which
    // creates the tokens.
    obtainer->_listGoGoodType[static_cast<int>(PopupObtainer::GOOD_TYPE::COIN)] = "ObtainerGood_Stuck";
    obtainer->SetRange(20, 40, 0.5f, 0.5f)
        ->SetCallback(
            {}, [&] { log.push_back("arrive"); }, [&] { log.push_back("end"); })
        ->StartMove();
    engine.Step(8);  // the run's interval (1 s)
    EXPECT_TRUE(log.empty());
    // Within these further 2 s the run gives up waiting. It reports an arrival for each token
    // still out and only then its end, so a caller that counts arrivals gets one per token even
    // here.
    engine.Step(16);  // and its grace
    EXPECT_EQ(log, (std::vector<std::string>{"arrive", "arrive", "end"}));
    engine.Step(8);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(alive);
}

// A timer on a label and a bar, counting against the session's run clock.
class TimerTest : public UITest {
protected:
    TimerTest() {
        context = GameObject::Create("GameContext")->AddComponent<GameContext>();
        auto* go = GameObject::Create("Timer");
        label = go->AddComponent<gui::Label>();
        bar = GameObject::Create("Bar", go)->AddComponent<gui::Sprite>();
        bar->SetType(gui::BasicSprite::Type::Filled);
        colors = bar->gameObject()->AddComponent<TibColorChanger>(
            std::vector<engine::Color>{engine::Color::White(), {1, 0, 0, 1}});
        timer = go->AddComponent<TibTimer>();
        timer->_lbRemainTime = label;
        timer->_sprTimeBar = bar;
        timer->_ccTimeBar = colors;
        timer->_colorChangeRemainTime = 4;
        const char* rows = R"([
          {"ID": "common_timer_002", "KO": "{0}일 {1}시간", "TW": "{0}天{1}時", "JP": "{0}日{1}時間", "ES": "{0}d {1}h", "EN": "{0}d {1}h"},
          {"ID": "common_timer_006", "KO": "{0}분 {1}초", "TW": "{0}分{1}秒", "JP": "{0}分{1}秒", "ES": "{0}m {1}s", "EN": "{0}m {1}s"}
        ])";
        // The two rows cover days with hours and minutes with seconds; the other combinations of
        // the localised form have no text here.
        table->LoadBytes({rows, rows + std::char_traits<char>::length(rows)}, "timer");
    }
    std::string Text() const { return label->Text(); }

    GameContext* context = nullptr;
    gui::Label* label = nullptr;
    gui::Sprite* bar = nullptr;
    TibColorChanger* colors = nullptr;
    TibTimer* timer = nullptr;
};

TEST_F(TimerTest, EachFormWritesTheTimeLeft) {
    using T = TibTimer::TIMER_TYPE;
    struct Case {
        T type;
        float seconds;
        const char* text;
    };
    // 90061 s is 1 day, 1 hour, 1 minute and 1 second, of which TIMER_ORG shows the two largest
    // units. If the smaller of the two is zero it is left out, so 3600 and 60 both read " 01 ".
    // TIMER_HMS drops leading units that are zero, and fractions are cut: 9.7 gives 9.
    const Case cases[] = {
        {T::TIMER_HMS, 3725, " 01:02:05 "},  {T::TIMER_HMS, 125, " 02:05 "},  {T::TIMER_HMS, 9, " 09sec "},
        {T::TIMER_ORG, 90061, " 1d 01h "},  // localised
        {T::TIMER_ORG, 86400, " 1 "},       // ids the table lacks: plain numbers
        {T::TIMER_ORG, 3600, " 01 "},        {T::TIMER_ORG, 3660, " 01:01 "}, {T::TIMER_ORG, 61, " 01m 01s "},
        {T::TIMER_ORG, 60, " 01 "},          {T::TIMER_ORG, 59, " 59 "},      {T::TIMER_S, 9.7f, " 9 sec "},
        {T::TIMER_S_NUMBER_ONLY, 9.7f, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // SetTimer writes the text itself, so no frame is stepped before the check.
        timer->SetTimer(c.seconds, {}, false, c.type);
        EXPECT_EQ(Text(), c.text);
    }
}

TEST_F(TimerTest, CountsDownOnTheRunClockCallsBackOnceAtZeroAndColoursTheBarNearTheEnd) {
    int calls = 0;
    std::string textAtCall;
    timer->SetTimer(
        5,
        [&] {
            ++calls;
            textAtCall = Text();
        },
        true, TibTimer::TIMER_TYPE::TIMER_S_NUMBER_ONLY);
    engine.Step(8);  // 1.0 s
    EXPECT_FLOAT_EQ(timer->GetRemainTime(), 4);
    // The limit is inclusive: the second colour is already set with exactly 4 s left. The bar then
    // shows 4 / 5 = 0.8.
    EXPECT_EQ(colors->gameObject()->GetComponent<gui::Sprite>()->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.8f);
    engine.Step(24);  // 4.0 s
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Text(), "1");
    // One second is left here, and the jump of the clock uses it up in a single step. The
    // remaining time must stop at 0 and not turn negative.
    context->SetServerTime(context->ServerTime() + 1000);  // one long frame
    engine.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(textAtCall, "1");  // called back before the label shows zero
    EXPECT_EQ(Text(), "0");
    EXPECT_EQ(timer->GetRemainTime(), 0);
    EXPECT_FALSE(timer->IsCounting());

    // A timer of zero seconds still calls back by the next frame, which takes the count from 1 to
    // 2.
    timer->SetTimer(
        0, [&] { ++calls; }, true);  // an empty bar, no division by zero
    engine.Step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bar->FillAmount(), 0);
}

}  // namespace
