/*
 * Runs behaviour trees built from JSON on an engine with a manual clock and checks the order of
 * task calls, the final status and the loader's refusals. Small test tasks write to one journal
 * through a global pointer, which the fixture sets for the length of a test. A run test makes a
 * tree, enables it, steps frames and compares the journal; the loader test stops at FromJson.
 * Several tests count exact frames, so a change in when tasks start or resume shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TaskRegistry.h"

namespace {

// Tasks are built from JSON by class name, so a test holds no pointer to them; this global is how
// their notes reach it. While it is null, notes are dropped.
std::vector<std::string>* gJournal = nullptr;
void Note(const std::string& s) {
    if (gJournal) gJournal->push_back(s);
}

// Succeeds or fails after `ticks` updates, noting each call under its tag.
class TestStep : public bt::Action {
public:
    void DescribeParams(bt::Params& p) override {
        p.Field("tag", tag);
        p.Field("ticks", ticks);
        p.Field("fail", fail);
        p.Enum("mode", mode, kModes);
    }
    void OnStart() override {
        left_ = ticks;
        Note(tag + ".start");
    }
    bt::TaskStatus OnUpdate() override {
        Note(tag + ".update");
        // The old value is compared: with ticks 1 the first update sees 1 and returns Running, the
        // second sees 0 and finishes. A step thus takes ticks + 1 updates, and ticks 0 finishes in
        // its first.
        if (left_-- > 0) return bt::TaskStatus::Running;
        return fail ? bt::TaskStatus::Failure : bt::TaskStatus::Success;
    }
    void OnEnd() override { Note(tag + ".end"); }
    // Follows the parameter, so only a step set to fail is declared able to.
    bool CanFail() const override { return fail; }
    enum class Mode { SLOW, FAST };
    // Names stand in the order of Mode's values; the refusal of "MEDIUM" below expects them listed
    // in this order.
    static constexpr const char* kModes[] = {"SLOW", "FAST"};
    std::string tag;
    int ticks = 0;
    bool fail = false;
    Mode mode = Mode::SLOW;

private:
    int left_ = 0;
};

// An unbound flag holds false, so a bare TestIsSet fails. The loader cases also use it as a step
// that is able to fail.
class TestIsSet : public bt::Conditional {
public:
    void DescribeParams(bt::Params& p) override { p.Field("flag", flag); }
    bt::TaskStatus OnUpdate() override {
        return flag.Get() ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
    }
    bt::SharedBool flag;
};

class TestAdd : public bt::Action {
public:
    void DescribeParams(bt::Params& p) override { p.Field("counter", counter); }
    bt::TaskStatus OnUpdate() override {
        // Get and Set both go through the binding, so the sum lands in the tree's variable, where
        // a test can read it with GetVariable.
        counter.Set(counter.Get() + 1);
        Note("add");
        return bt::TaskStatus::Success;
    }
    bt::SharedInt counter;
};

// Disables the tree from inside its own update and still returns Success, so a test can check that
// this Success does not carry the sequence on to its next child.
class TestStopTree : public bt::Action {
public:
    bt::TaskStatus OnUpdate() override {
        Note("stop");
        Tree()->DisableBehavior();
        return bt::TaskStatus::Success;
    }
};

class TestEnd : public bt::Action {
public:
    bt::TaskStatus OnUpdate() override {
        Note("end");
        return bt::TaskStatus::Success;
    }
};

// The destructor body clears gJournal before the members are destroyed, so tasks ended while the
// engine is torn down note nothing. The journal is also declared before the engine and therefore
// outlives it.
class BtTest : public ::testing::Test {
protected:
    BtTest() : engine(std::make_unique<engine::ManualClock>()) {
        engine::Log::SetEcho(false);
        bt::TaskRegistry::Register<TestStep>("TestStep");
        bt::TaskRegistry::Register<TestIsSet>("TestIsSet");
        bt::TaskRegistry::Register<TestAdd>("TestAdd");
        bt::TaskRegistry::Register<TestStopTree>("TestStopTree");
        bt::TaskRegistry::Register<TestEnd>("TestEnd");
        gJournal = &j;
    }
    ~BtTest() override {
        gJournal = nullptr;
        engine::Log::SetEcho(true);
    }

    // Loads the JSON and puts the tree on a new object, without enabling it; each test picks that
    // moment itself. The check is an EXPECT because gtest's fatal ASSERT needs a function
    // returning void.
    bt::BehaviorTree* Make(const std::string& json, const std::string& name = "owner") {
        std::string error;
        auto data = bt::TreeLoader::FromJson(json, "test", error);
        EXPECT_TRUE(data) << error;
        auto* go = engine::GameObject::Create(name);
        auto* tree = go->AddComponent<bt::BehaviorTree>();
        tree->SetTree(std::move(data));
        return tree;
    }
    // Gives no "end", so the loader's rules about the last task do not apply to these trees.
    static std::string Tree(const std::string& root, const std::string& vars = "{}") {
        return R"({"variables": )" + vars + R"(, "root": )" + root + "}";
    }
    std::string Joined() const {
        std::string s;
        for (auto& e : j) s += (s.empty() ? "" : " ") + e;
        return s;
    }

    std::vector<std::string> j;
    engine::Engine engine;
};

// The tag goes into the JSON unescaped, so it must hold no quote or backslash.
std::string Step(const std::string& tag, int ticks = 0, bool fail = false) {
    return R"({"task":"TestStep","params":{"tag":")" + tag + R"(","ticks":)" + std::to_string(ticks) +
           R"(,"fail":)" + (fail ? "true" : "false") + "}}";
}

TEST_F(BtTest, CompositesFinishAsTheirChildrenSay) {
    struct Case {
        const char* name;
        std::string root;
        bt::TaskStatus status;
        std::string journal;
    };
    // In the parallel case, a returns Running on its first update, b then fails, and a gets its
    // end call without finishing: hence "b.end a.end". The until and repeater cases run a failing
    // child twice, but reaching the limit is Failure for the first and reaching the count is
    // Success for the second.
    const Case cases[] = {
        {"sequence runs all", R"({"task":"Sequence","children":[)" + Step("a") + "," + Step("b") + "]}",
         bt::TaskStatus::Success, "a.start a.update a.end b.start b.update b.end"},
        {"sequence stops at failure",
         R"({"task":"Sequence","children":[)" + Step("a", 0, true) + "," + Step("b") + "]}",
         bt::TaskStatus::Failure, "a.start a.update a.end"},
        {"selector stops at success",
         R"({"task":"Selector","children":[)" + Step("a", 0, true) + "," + Step("b") + "," + Step("c") + "]}",
         bt::TaskStatus::Success, "a.start a.update a.end b.start b.update b.end"},
        {"inverter", R"({"task":"Inverter","children":[)" + Step("a") + "]}", bt::TaskStatus::Failure,
         "a.start a.update a.end"},
        {"return success", R"({"task":"ReturnSuccess","children":[)" + Step("a", 0, true) + "]}",
         bt::TaskStatus::Success, "a.start a.update a.end"},
        {"until success with limit",
         R"({"task":"UntilSuccess","params":{"limit":2},"children":[)" + Step("a", 0, true) + "]}",
         bt::TaskStatus::Failure, "a.start a.update a.end a.start a.update a.end"},
        {"repeater", R"({"task":"Repeater","params":{"count":2},"children":[)" + Step("a", 0, true) + "]}",
         bt::TaskStatus::Success, "a.start a.update a.end a.start a.update a.end"},
        {"parallel fails and aborts",
         R"({"task":"Parallel","children":[)" + Step("a", 3) + "," + Step("b", 0, true) + "]}",
         bt::TaskStatus::Failure, "a.start a.update b.start b.update b.end a.end"},
    };
    for (auto& c : cases) {
        // All cases share one fixture, so notes of the previous case must go first.
        j.clear();
        auto* tree = Make(Tree(c.root));
        tree->EnableBehavior();
        engine.Step(6);
        EXPECT_FALSE(tree->IsRunning()) << c.name;
        EXPECT_EQ(tree->LastStatus(), c.status) << c.name;
        EXPECT_EQ(Joined(), c.journal) << c.name;
    }
}

// Each frame is 0.125 s, so a wait of 0.25 s ends two frames after the one it starts in.
TEST_F(BtTest, RunningResumesNextFrameAndWaitCountsScaledTime) {
    auto* tree = Make(Tree(R"({"task":"Sequence","children":[)" + Step("a", 1) +
                           R"(,{"task":"Wait","params":{"waitTime":0.25}},)" + Step("b") + "]}"));
    tree->EnableBehavior();
    engine.Step(1);  // first tick: a starts, runs
    EXPECT_EQ(Joined(), "a.start a.update");
    engine.Step(1);  // a ends, wait starts at this frame's time
    // The four notes are a.start, a.update, a.update and a.end; Wait writes none, so the count
    // stays at 4 until b runs.
    EXPECT_EQ(j.size(), 4u);
    engine.Step(1);  // 0.125 s waited
    EXPECT_EQ(j.size(), 4u);
    engine.Step(1);  // 0.25 s: wait done, b runs in the same tick
    EXPECT_EQ(j.back(), "b.end");
    EXPECT_EQ(tree->LastStatus(), bt::TaskStatus::Success);
}

// N goes from 10 to 11 in the first run and to 12 in the second, which shows that enabling again
// does not reset variables. The second enable ends the running a at once, so "a.end" comes before
// the second "add".
TEST_F(BtTest, ReenableAbortsAndRerunsEveryStartKeepingVariables) {
    auto* tree =
        Make(Tree(R"({"task":"Sequence","children":[{"task":"TestAdd","params":{"counter":{"var":"N"}}},)" +
                      Step("a", 5) + "]}",
                  R"({"N":"int"})"));
    ASSERT_TRUE(tree->SetVariableValue("N", 10));
    // Must leave N alone: were true stored as 1, the final count would be 3, not 12.
    EXPECT_FALSE(tree->SetVariableValue("N", true));  // wrong type
    tree->EnableBehavior();
    engine.Step(2);
    tree->EnableBehavior();
    engine.Step(1);
    EXPECT_EQ(Joined(), "add a.start a.update a.update a.end add a.start a.update");
    EXPECT_EQ(std::get<int>(tree->GetVariable("N")->value), 12);
}

// Three frames are stepped to show both that the next child never starts and that the tree does
// not start over.
TEST_F(BtTest, TaskDisablingItsOwnTreeStopsItAtOnce) {
    auto* tree =
        Make(Tree(R"({"task":"Sequence","children":[{"task":"TestStopTree"},)" + Step("never") + "]}"));
    tree->EnableBehavior();
    engine.Step(3);
    EXPECT_EQ(Joined(), "stop");
    EXPECT_FALSE(tree->IsRunning());
}

// Ten ticks keep both trees running throughout. The objects are made in one order and enabled in
// the other, so the journal tells the two apart.
TEST_F(BtTest, DestroyedOwnerStopsItsTreeAndOrderIsEnableOrder) {
    auto* first = Make(Tree(Step("first", 10)), "first");
    auto* second = Make(Tree(Step("second", 10)), "second");
    second->EnableBehavior();
    first->EnableBehavior();
    engine.Step(1);
    EXPECT_EQ(Joined(), "second.start second.update first.start first.update");
    j.clear();
    engine::Destroy(second->gameObject());
    engine.Step(2);
    EXPECT_EQ(Joined(), "first.update second.end first.update");  // no tick once marked destroyed
}

// The child fails at once while Go is false, and UntilSuccess has no limit here, so without a
// budget the first frame would never return. Setting Go lets the next frame finish the tree.
TEST_F(BtTest, InstantLoopIsCutAtTheFrameBudget) {
    auto* tree = Make(
        Tree(R"({"task":"UntilSuccess","children":[{"task":"TestIsSet","params":{"flag":{"var":"Go"}}}]})",
             R"({"Go":"bool"})"));
    tree->EnableBehavior();
    engine.Step(2);  // spins, but each frame returns
    EXPECT_TRUE(tree->IsRunning());
    tree->SetVariableValue("Go", true);
    engine.Step(1);
    EXPECT_FALSE(tree->IsRunning());
    EXPECT_EQ(tree->LastStatus(), bt::TaskStatus::Success);
}

// Each reason is only a part of the expected message, so wording around it may change; the file
// name must be in the message too. The endless loop is refused because Wait cannot fail, its
// Inverter therefore cannot succeed, and UntilSuccess has no limit.
TEST_F(BtTest, LoaderRefusesBadTrees) {
    struct Case {
        const char* name;
        std::string json;
        const char* reason;
    };
    // Asks for TestEnd as the last task, which turns on the rules about the root and the steps
    // before the end.
    auto withEnd = [](const std::string& root) { return R"({"end":"TestEnd","root":)" + root + "}"; };
    const Case cases[] = {
        {"malformed", "{", "not a JSON object"},
        {"unknown task", Tree(R"({"task":"NoSuchTask"})"), "unknown task 'NoSuchTask'"},
        {"unknown parameter", Tree(R"({"task":"TestStep","params":{"speed":1}})"),
         "unknown parameter 'speed'"},
        {"wrong type", Tree(R"({"task":"TestStep","params":{"ticks":"many"}})"),
         "'ticks' must be a whole number"},
        {"unknown enum name", Tree(R"({"task":"TestStep","params":{"mode":"MEDIUM"}})"), "one of SLOW, FAST"},
        {"unknown variable", Tree(R"({"task":"TestAdd","params":{"counter":{"var":"N"}}})"),
         "unknown variable 'N'"},
        {"variable of other type",
         Tree(R"({"task":"TestAdd","params":{"counter":{"var":"N"}}})", R"({"N":"bool"})"),
         "needs a variable of type int"},
        {"unknown key", Tree(R"({"task":"Wait","child":[]})"), "unknown key 'child'"},
        {"decorator without child", Tree(R"({"task":"Inverter"})"), "exactly one child"},
        {"leaf with children", Tree(R"({"task":"Wait","children":[{"task":"Wait"}]})"), "no children"},
        {"negative wait", Tree(R"({"task":"Wait","params":{"waitTime":-1}})"), "waitTime"},
        {"endless loop",
         Tree(R"({"task":"UntilSuccess","children":[{"task":"Inverter","children":[{"task":"Wait"}]}]})"),
         "never ends"},
        {"end not last", withEnd(R"({"task":"Sequence","children":[{"task":"TestEnd"},{"task":"Wait"}]})"),
         "cannot reach its end"},
        {"root not a sequence", withEnd(R"({"task":"TestEnd"})"), "root must be a Sequence"},
        {"step before end can fail",
         withEnd(R"({"task":"Sequence","children":[{"task":"TestIsSet"},{"task":"TestEnd"}]})"), "can fail"},
        {"unknown end task", R"({"end":"Nope","root":{"task":"Wait"}})", "\"end\" must name"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(bt::TreeLoader::FromJson(c.json, "bad.json", error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << c.name;
    }
    // A failing step guarded so that the sequence goes on is accepted.
    std::string error;
    // Here the Selector falls back on Wait, which cannot fail, so the Selector as a whole cannot
    // fail either, though its first child can.
    EXPECT_NE(
        bt::TreeLoader::FromJson(
            withEnd(R"({"task":"Sequence","children":[{"task":"Selector","children":[{"task":"TestIsSet"},)"
                    R"({"task":"Wait"}]},{"task":"TestEnd"}]})"),
            "good.json", error),
        nullptr)
        << error;
}

}  // namespace
