/*
 * Runs field tasks inside small behaviour trees written as JSON text and checks how they end and
 * what they change on the field. Tree puts such a tree on a new object, and TicksToEnd enables it
 * and steps frames until it stops; a test then reads the last status, the tree's variables or an
 * actor's position. The runner test uses the runner's own tree instead, and the last test gives
 * the loader broken text. Play results reach the tasks through the match manager, and the fake
 * screen counts what they report.
 */
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/bt/TreeLoader.h"
#include "field/FieldLayout.h"
#include "field/FieldMoveTasks.h"
#include "field/FieldTaskRegistry.h"
#include "field/tests/FieldFixture.h"

using namespace fieldtest;
using engine::GameObject;
using engine::Vector3;
using BP = Ground::BasePosition;

namespace {

class FieldTasksTest : public FieldTest {
protected:
    // A tree from its text on a new object at `at`; its "Target" variable, when it has one, is `target`.
    bt::BehaviorTree* Tree(const std::string& json, Vector3 at = {}, GameObject* target = nullptr) {
        auto* go = GameObject::Create("Owner");
        go->transform().SetPosition(at);
        auto* tree = go->AddComponent<bt::BehaviorTree>();
        std::string error;
        auto data = bt::TreeLoader::FromJson(json, "test", error);
        // An expectation, since gtest's ASSERT macros return without a value and this function has
        // to return a tree.
        EXPECT_TRUE(data) << error;
        tree->SetTree(std::move(data));
        // The variable is declared by the tree's data, so it is filled in after SetTree.
        if (target) tree->SetVariableValue("Target", bt::ObjectRef(target));
        return tree;
    }
    // Ticks until the tree ends; the number of ticks, or -1 past `limit`.
    int TicksToEnd(bt::BehaviorTree* tree, int limit = 640) {
        // Enabling is not counted; the first tick is the first frame after it. The default limit
        // of 640 frames at 1/64 s is 10 s of game time.
        tree->EnableBehavior();
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (!tree->IsRunning()) return i;
        }
        return -1;
    }
};

TEST_F(FieldTasksTest, MovesTakeTheirTimeAndArriveByTheirOwnReach) {
    auto* target = GameObject::Create("Target");
    target->transform().SetPosition({100, 0, 0});
    const char* move = R"({"variables": {"Target": "object"},
        "root": {"task": "ActionMoveTo", "params": {"target": {"var": "Target"}, "time": %TIME%}}})";
    struct Case {
        const char* time;
        int ticks;  // at 1/64 s a frame: the move takes time / 1.15 s, success on the next update
    };
    // A time of 1 lasts 1 / 1.15 s, or 55.7 frames, so the target is reached in frame 56 and the
    // tree has stopped by tick 58. Zero and negative times still make a short move of 8 ticks, not
    // a jump.
    for (Case c : {Case{"0", 8}, Case{"-1", 8}, Case{"1", 58}}) {
        std::string json = move;
        // The 6 is the length of the placeholder, percent signs included.
        json.replace(json.find("%TIME%"), 6, c.time);
        auto* tree = Tree(json, {}, target);
        EXPECT_EQ(TicksToEnd(tree), c.ticks) << c.time;
        EXPECT_FLOAT_EQ(tree->gameObject()->transform().Position().x, 100);
    }

    // 0.03 from the target is there for a runner's move, not for a fielder's.
    ActionMoveTo runner;
    runner.target.Set(bt::ObjectRef(target));
    // This tree is not run; it only gives the task an owner with a position, so that HasArrived
    // can be asked directly.
    auto* owner = Tree(R"({"root": {"task": "Wait", "params": {"waitTime": 0}}})", {100.03f, 0, 0});
    runner.Attach(owner);
    EXPECT_TRUE(runner.HasArrived());
    NewFielder* b1 = core().GetFielder(NewFielder::FielderCategory::B1);
    b1->transform().SetPosition(field::layout::Anchor(BP::FIRST_BASE) + Vector3{0.03f, 0, 0});
    auto* fielderMove = Tree(R"({"root": {"task": "ActionFielderMoveTo",
        "params": {"targetFielder": "B1", "targetPosition": "FIRST_BASE", "time": 0.5}}})");
    // More than one tick shows that the fielder did not count as arrived at 0.03, and the next
    // check shows how much closer it had to come.
    EXPECT_GT(TicksToEnd(fielderMove), 1);
    EXPECT_NEAR(b1->transform().Position().x, field::layout::Anchor(BP::FIRST_BASE).x, 0.0032f);
}

TEST_F(FieldTasksTest, AChaserHeadsForTheLandingSpotThenForTheBall) {
    NewFielder* cf = core().GetFielder(NewFielder::FielderCategory::CF);
    auto landing = field::layout::Paths()[static_cast<int>(CurveManager::Curve_Type::BAT_FLY_OUT)].p2;
    // This flight lasts 2 / 1.15, about 1.74 s, so the ball is still in the air after both chases
    // below.
    field.ball->OnHit(CurveManager::Curve_Type::BAT_FLY_OUT, 2);
    for (const char* mode : {R"("mode": "BY_TIME", "time": 0.5)", R"("mode": "BY_SPEED", "speed": 700)"}) {
        cf->transform().SetPosition(field::layout::Anchor(BP::CF_POSITION));
        auto* chase =
            Tree(std::string(
                     R"({"root": {"task": "ActionFielderBallChasing", "params": {"targetFielder": "CF", )") +
                 mode + "}}}");
        EXPECT_GT(TicksToEnd(chase), 0) << mode;
        Vector3 at = cf->transform().Position();
        EXPECT_FLOAT_EQ(at.x, landing.x) << mode;  // the ball is still in the air
        EXPECT_FLOAT_EQ(at.y, landing.y) << mode;
        EXPECT_TRUE(field.ball->IsMoving());
    }
    // Once the ball is down, the ball itself.
    field.ball->OnThrown(CurveManager::Curve_Type::PITCH_FAST);
    // Twenty frames are 0.31 s, longer than the 0.25 / 1.15 s of a throw, so the ball is down
    // before the next chase starts.
    Frame(20);
    ASSERT_FALSE(field.ball->IsMoving());
    auto* chase = Tree(
        R"({"root": {"task": "ActionFielderBallChasing", "params": {"targetFielder": "CF", "time": 0.25}}})");
    EXPECT_GT(TicksToEnd(chase), 0);
    EXPECT_FLOAT_EQ(cf->transform().Position().y, field.ball->transform().Position().y);
}

TEST_F(FieldTasksTest, ConditionsReadTheCardsTheScoreboardAndTheBases) {
    struct Case {
        const char* my;
        const char* other;
        bool waiting;
    };
    // A waiting card on either side is enough; another card or no card makes the condition fail.
    for (Case c : {Case{"CARD_WAITING", "", true}, Case{"", "CARD_WAITING", true},
                   Case{"CARD_HIT", "", false}, Case{"", "", false}}) {
        SCPlayResult r;
        r.MyUseTacticCard.Name = c.my;
        r.OpponentUseTacticCard.Name = c.other;
        match->OnPlayResult(r);
        auto* tree = Tree(R"({"root": {"task": "ConditionallsWating"}})");
        TicksToEnd(tree);
        EXPECT_EQ(tree->LastStatus(), c.waiting ? bt::TaskStatus::Success : bt::TaskStatus::Failure)
            << c.my << c.other;
    }
    for (bool twoOut : {true, false}) {
        screen.twoOut = twoOut;
        auto* tree = Tree(R"({"root": {"task": "ConditionallsDoublePlayOneOut"}})");
        TicksToEnd(tree);
        EXPECT_EQ(tree->LastStatus(), twoOut ? bt::TaskStatus::Success : bt::TaskStatus::Failure);
    }
    struct Bases {
        int current, destination;
        bool finished, none;
    };
    // The first branch runs when both bases are equal and then moves C on by one; the second only
    // asks whether D is 0. So 2 and 2 leave C at 3, 2 and 0 succeed with C still 2, 0 and 0 take
    // the first branch and leave 1, and 1 and 3 fail in both.
    for (Bases b : {Bases{2, 2, true, false}, Bases{2, 0, false, true}, Bases{0, 0, true, true},
                    Bases{1, 3, false, false}}) {
        auto* tree =
            Tree(R"({"variables": {"C": "int", "D": "int"}, "root": {"task": "Selector", "children": [
            {"task": "Sequence", "children": [{"task": "ConditionalIsBaseRunningFinished",
                "params": {"CurrentBase": {"var": "C"}, "DestinationBase": {"var": "D"}}},
                {"task": "ActionMoveBaseFinished", "params": {"CurrentBase": {"var": "C"}}}]},
            {"task": "ConditionalIsDestinationBaseNone", "params": {"DestinationBase": {"var": "D"}}}]}})");
        tree->SetVariableValue("C", b.current);
        tree->SetVariableValue("D", b.destination);
        TicksToEnd(tree);
        // Both branches end in success, so it is the value of C that tells which one ran.
        EXPECT_EQ(std::get<int>(tree->GetVariable("C")->value), b.current + (b.finished ? 1 : 0));
        EXPECT_EQ(tree->LastStatus(),
                  (b.finished || b.none) ? bt::TaskStatus::Success : bt::TaskStatus::Failure);
    }
}

TEST_F(FieldTasksTest, ARunnerSettlesAndCountsItsRunOnce) {
    using B = BaseType;
    struct Case {
        RunnerInfo record;
        bool gameEnd, sideChange, batting, myEffect, otherEffect;
        bool shown, ran;
        int runs;
    };
    // Reaching home counts a run, but not when the sides change. At the end of the game it counts
    // only if the batting side's card took effect: the opponent's while the local side fields, the
    // local one while it bats. A record that is out with no bases does not even start the tree,
    // and only the runner that stays on B1 remains visible.
    const Case cases[] = {
        {R(B::NONE, B::NONE), false, false, false, false, false, false, true, 0},
        {R(B::NONE, B::HOME), false, false, false, false, false, false, true, 1},
        {R(B::B2, B::HOME), false, true, false, false, false, false, true, 0},
        {R(B::B3, B::HOME), true, false, false, false, true, false, true,
         1},  // fielding: the opponent's card
        {R(B::B3, B::HOME), true, false, false, true, false, false, true, 0},
        {R(B::B3, B::HOME), true, false, true, true, false, false, true, 1},  // batting: the local card
        {R(B::B1, B::B2, true), false, false, false, false, false, false, true, 0},
        {R(B::NONE, B::NONE, true), false, false, false, false, false, false, false, 0},
        {R(B::B1, B::B1), false, false, false, false, false, true, true, 0},
    };
    for (const Case& c : cases) {
        // The same field serves all cases, so the counters must start from zero each time.
        screen = FakeScreen{};
        SCPlayResult r;
        r.IsGameEnd = c.gameEnd;
        r.IsOffensiveDefensiveChange = c.sideChange;
        r.InningMode = c.batting ? match::net::InningMode::BOTTOM : match::net::InningMode::TOP;
        r.MyUseTacticCard.IsActivateEffect = c.myEffect;
        r.OpponentUseTacticCard.IsActivateEffect = c.otherEffect;
        r.Runners = {c.record};
        // Must come before OnRun: the game end, the side change and the cards are not in the
        // runner's record and reach it only through the match.
        match->OnPlayResult(r);
        NewRunner* runner = core().ListRunner()[0].get();
        runner->OnRun(c.record);
        EXPECT_EQ(runner->Tree()->IsRunning(), c.ran);
        // The limit of 320 frames, or 5 s, turns a tree that hangs into a failed check instead of
        // an endless loop.
        for (int i = 0; i < 320 && runner->Tree()->IsRunning(); ++i) Frame();
        EXPECT_FALSE(runner->Tree()->IsRunning());
        EXPECT_EQ(runner->gameObject()->ActiveSelf(), c.shown)
            << int(c.record.CurrentBase) << int(c.record.DestinationBase);
        EXPECT_EQ(screen.scores, c.runs)
            << int(c.record.CurrentBase) << int(c.record.DestinationBase) << c.gameEnd;
        // A runner put out after running has its final destination cleared. The case whose tree
        // did not start is left out.
        if (c.record.IsOut && c.ran) {
            EXPECT_EQ(runner->FinalDestinationBase(), B::NONE);
        }
    }
}

TEST_F(FieldTasksTest, ABrokenTreeFileIsRefusedAndItsPlayEndsAtOnce) {
    // The loader has to know the field's tasks, or the later entries would be refused for an
    // unknown task and not for their parameters.
    RegisterFieldTasks();
    struct Broken {
        const char* json;
        const char* reason;
    };
    // In order: text that is not JSON, an unknown task, an end task that the tree does not
    // contain, a time of 0, an unknown curve name and a parameter the task does not have. A
    // fielder's move refuses the 0 that ActionMoveTo accepts.
    const Broken broken[] = {
        {"{ not json", "JSON"},
        {R"({"end": "ActionOnFinishResultFinal", "root": {"task": "Sequence", "children": [{"task": "ActionNoSuchThing"}]}})",
         "ActionNoSuchThing"},
        {R"({"end": "ActionOnFinishResultFinal", "root": {"task": "Sequence", "children": [{"task": "ActionShowSafe"}]}})",
         "ActionOnFinishResultFinal"},
        {R"({"root": {"task": "ActionFielderMoveTo", "params": {"targetFielder": "B1", "time": 0}}})",
         "time"},
        {R"({"root": {"task": "ActionBallHit", "params": {"CurveType": "BAT_SIDEWAYS"}}})", "CurveType"},
        {R"({"root": {"task": "ActionShowOut", "params": {"OutType": "B1", "speed": 2}}})", "speed"},
    };
    for (const Broken& b : broken) {
        std::string error;
        EXPECT_FALSE(bt::TreeLoader::FromJson(b.json, "trees/field/BT_HIT.json", error)) << b.json;
        // The message must name both the cause and the file, so that a bad tree can be found from
        // the log alone.
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.reason << ": " << error;
        EXPECT_NE(error.find("BT_HIT.json"), std::string::npos) << error;
    }

    // Every packaged play tree loads; a play whose tree was refused ends at once.
    for (int i = 0; i < BTPlayManager::kTreeCount; ++i)
        EXPECT_TRUE(field.director->Tree(static_cast<BTPlayManager::BT_TYPE>(i)))
            << BTPlayManager::kTypeNames[i];
    auto dir = std::filesystem::temp_directory_path() / "diamond_field_trees";
    std::filesystem::create_directories(dir / "trees" / "field");
    // The JSON breaks off after the key, so this file exists but cannot be parsed.
    std::ofstream(dir / "trees" / "field" / "BT_HIT.json") << "{ \"root\": ";
    std::string root = engine::Resources::Root();
    engine::Resources::SetRoot(dir.string());
    // The fixture's director goes first, and the frame after it lets the destruction take effect
    // before a second one is created.
    engine::Destroy(field.director->gameObject());
    Frame();
    // The director loads its trees while it is being created, so the root has to point at the
    // broken folder at this moment and can be put back straight after.
    auto* director = GameObject::Create("Director")->AddComponent<BTPlayManager>();
    engine::Resources::SetRoot(root);
    EXPECT_FALSE(director->Tree(BTPlayManager::BT_TYPE::BT_HIT));
    director->PlayBT(BTPlayManager::BT_TYPE::BT_HIT);
    // No frame is stepped after PlayBT: the end of the play must be reported within the call,
    // exactly once, or the match would wait for a play that does not run.
    EXPECT_EQ(screen.finished, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
