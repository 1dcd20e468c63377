/*
 * Drives the popup manager by direct calls, the back key and background taps, then checks which
 * popups are open, how deep they lie and where the shared background sits. Do turns a short text
 * into one action and ends with an engine step, so its checks see the stack after a frame; tests
 * that look at what happens inside a call use the manager directly. The table test fixes the basic
 * stacking rules, and the later ones cover panel depths, tint, odd removals, failed templates, a
 * second manager and the notch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScreenManager.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Widget.h"
#include "ui/PopupManager.h"
#include "ui/UIFullScreenPopup.h"
#include "ui/UIPopup.h"
#include "ui/tests/UIFixture.h"

using engine::GameObject;
using uitest::UITest;

namespace {

// One step of the stack table: what is done, then the stack as it must be.
struct StackStep {
    const char* what;  // "open <name>", "add <name>" (accumulated), "back", "tap", "close", "all"
    std::vector<std::string> names;
    // One entry for each name, in the same order, from the lowest popup to the top.
    std::vector<int> baseDepths;
    int backgroundDepth;  // -1: hidden
};

class PopupStack : public UITest {
protected:
    // The rfind calls with position 0 match only at the start of the text, and substr skips the
    // prefix, 5 characters for "open " and 4 for "add ". The dimmed flag matters only for these
    // two. Text that matches nothing just steps the engine.
    void Do(const std::string& what, bool dimmed = true) {
        if (what.rfind("open ", 0) == 0) manager->CreatePopup(what.substr(5), false, dimmed);
        if (what.rfind("add ", 0) == 0) manager->CreatePopup(what.substr(4), true, dimmed);
        if (what == "back") BackKey();
        if (what == "tap") TapBackground();
        if (what == "close") manager->RemovePopup();
        if (what == "all") manager->RemoveAll();
        engine.Step();
    }
};

// Depths count from the stack's own lowest depth, above every screen.
constexpr int S = PopupManager::kStackDepth;

// Depth goes in slots of 100, and the background takes the slot right under the top popup. With
// three popups the lower two are at S and S + 100, the background at S + 200 and the top one at S
// + 300. With a single popup the background is at S and the popup at S + 100.
TEST_F(PopupStack, OpensStacksAndClosesTheTopByTable) {
    // The rows run on one manager, each starting from the stack the row before it left, so a row
    // can't be moved or removed without checking those after it.
    const StackStep steps[] = {
        {"open TestA", {"TestA"}, {S + 100}, S},
        {"add TestB", {"TestA", "TestB"}, {S, S + 200}, S + 100},
        {"add TestC", {"TestA", "TestB", "TestC"}, {S, S + 100, S + 300}, S + 200},
        {"back", {"TestA", "TestB"}, {S, S + 200}, S + 100},
        {"tap", {"TestA"}, {S + 100}, S},
        {"add TestB", {"TestA", "TestB"}, {S, S + 200}, S + 100},
        {"open TestD", {"TestD"}, {S + 100}, S},  // not accumulated: everything else closes
        {"close", {}, {}, -1},
        {"close", {}, {}, -1},  // nothing open: nothing happens
        {"add TestA", {"TestA"}, {S + 100}, S},
        {"add TestB", {"TestA", "TestB"}, {S, S + 200}, S + 100},
        {"all", {}, {}, -1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Do(s.what);
        EXPECT_EQ(Names(), s.names);
        EXPECT_EQ(BaseDepths(), s.baseDepths);
        EXPECT_EQ(manager->Count(), static_cast<int>(s.names.size()));
        EXPECT_EQ(BackgroundShown(), s.backgroundDepth >= 0);
        // The background's depth has no meaning while it is hidden, so it is compared only when
        // shown.
        if (s.backgroundDepth >= 0) {
            EXPECT_EQ(BackgroundDepth(), s.backgroundDepth);
        }
        EXPECT_EQ(manager->GetTopMost() != nullptr, !s.names.empty());
    }
}

TEST_F(PopupStack, PanelsKeepTheirTemplateDepthAboveTheBase) {
    Do("open TestA");
    Do("add TestB");
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    // A null child name asks for the panel on the popup's own root object.
    auto depthOf = [](UIPopup* p, const char* child) {
        GameObject* g = child ? p->gameObject()->FindChild(child) : p->gameObject();
        return g->GetComponent<gui::Panel>()->Depth();
    };
    // The template depths are 1 for the root panel and 5 for SubPanel, added to the popup's base.
    // TestA's base is S while TestB is open, which gives S + 1 and S + 5. Once TestB closes,
    // TestA's base is S + 100 and its root panel moves to S + 101.
    EXPECT_EQ(depthOf(popups[0], nullptr), S + 1);
    EXPECT_EQ(depthOf(popups[0], "SubPanel"), S + 5);
    EXPECT_EQ(depthOf(popups[1], nullptr), S + 201);
    EXPECT_EQ(depthOf(popups[1], "SubPanel"), S + 205);
    Do("close");
    EXPECT_EQ(depthOf(popups[0], nullptr), S + 101);
}

// A panel on a hidden object is left where it is; later re-stacks move it by their own difference only.
TEST_F(PopupStack, AHiddenPanelKeepsItsDepthThroughARestack) {
    Do("open TestA");
    UIPopup* a = Popups()[0];
    GameObject* sub = a->gameObject()->FindChild("SubPanel");
    EXPECT_EQ(sub->GetComponent<gui::Panel>()->Depth(), S + 105);
    sub->SetActive(false);
    Do("add TestB");  // TestA goes down to the stack's lowest depth while its sub-panel is hidden
    sub->SetActive(true);
    EXPECT_EQ(sub->GetComponent<gui::Panel>()->Depth(), S + 105);
    Do("close");  // back up by 100
    // The popup's base is S + 100 again, but this panel missed the move down by 100 and got the
    // move up, so it ends 100 above its template place of S + 105.
    EXPECT_EQ(sub->GetComponent<gui::Panel>()->Depth(), S + 205);
}

struct TintCase {
    const char* name;
    bool firstDimmed, secondDimmed;
    float tintAfterClose;
    bool tapClosesAfterClose;
};

class PopupTint : public PopupStack, public testing::WithParamInterface<TintCase> {};

// The tint follows the popup created last, even after it closes; background taps follow the top popup.
TEST_P(PopupTint, TintStaysWithTheLastCreatedTapsFollowTheTop) {
    const auto& c = GetParam();
    manager->CreatePopup("TestA", true, c.firstDimmed);
    manager->CreatePopup("TestB", true, c.secondDimmed);
    engine.Step();
    // A dimmed popup gives the background an alpha of 166/255. An undimmed one leaves it at 1/255,
    // almost clear but not zero.
    EXPECT_FLOAT_EQ(manager->_sprBlackBg->GetColor().a, c.secondDimmed ? 166.0f / 255 : 1.0f / 255);
    EXPECT_EQ(manager->_shouldCloseOnBackBg, c.secondDimmed);
    Do("close");
    EXPECT_FLOAT_EQ(manager->_sprBlackBg->GetColor().a, c.tintAfterClose);
    EXPECT_EQ(manager->_shouldCloseOnBackBg, c.tapClosesAfterClose);
    TapBackground();
    engine.Step();
    // TestB is closed by now, so the tap either closes TestA, leaving 0, or is ignored, leaving 1.
    EXPECT_EQ(manager->Count(), c.tapClosesAfterClose ? 0 : 1);
}

// In the first case TestB's 166/255 stays although the undimmed TestA is on top and ignores taps.
// The second is the reverse: the background is nearly clear at 1/255, yet a tap closes the dimmed
// TestA.
INSTANTIATE_TEST_SUITE_P(Table, PopupTint,
                         testing::Values(TintCase{"DimmedOverUndimmed", false, true, 166.0f / 255, false},
                                         TintCase{"UndimmedOverDimmed", true, false, 1.0f / 255, true}),
                         [](const auto& info) { return info.param.name; });

// Opening without accumulation from inside a popup closes that popup too; the new one is made first.
TEST_F(PopupStack, NotAccumulatedFromInsideAPopupClosesTheCaller) {
    Do("open TestA");
    UIPopup* a = Popups()[0];
    std::vector<std::string> seen;
    manager->CreatePopup("TestB", false, true, [&](GameObject* go) {
        seen.push_back(go->Name());
        seen.push_back(a->IsDestroying() ? "A closing" : "A open");
    });
    // Checked before any step, so the callback must have run inside CreatePopup, at a time when
    // TestA was already marked as closing.
    EXPECT_EQ(seen, (std::vector<std::string>{"TestB", "A closing"}));
    engine.Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"TestB"}));
}

// The default close removes the top-most popup: a handler that opens an accumulated popup and then
// closes itself removes the popup it has just opened.
TEST_F(PopupStack, TheDefaultCloseRemovesTheTopMostPopup) {
    Do("open TestA");
    UIPopup* a = Popups()[0];
    manager->CreatePopup("TestB", true, true);
    a->OnClickClose();
    engine.Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"TestA"}));
}

TEST_F(PopupStack, RemovingAnUnlistedPopupChangesNothing) {
    Do("open TestA");
    Do("add TestB");
    UIPopup* a = Popups()[0];
    // TestA is removed from below the top. TestB becomes the only popup, so its base drops from S
    // + 200 to S + 100.
    manager->RemovePopup(a);
    engine.Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"TestB"}));
    EXPECT_EQ(BaseDepths(), (std::vector<int>{S + 100}));
    manager->RemovePopup(a);  // already gone
    // A live popup component made without the manager, so the manager has no entry for it.
    auto* stranger = GameObject::Create("Stranger")->AddComponent<UIPopup>();
    manager->RemovePopup(stranger);
    engine.Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"TestB"}));
}

TEST_F(PopupStack, AMissingTemplateOpensNothingAndKeepsTheStack) {
    Do("open TestA");
    EXPECT_EQ(manager->CreatePopup("NoSuchPopup", false, true), nullptr);
    // This template does build an object, but one without a popup component, which must count as a
    // failure too. Both calls ask not to accumulate, which on success would close TestA.
    engine::Templates::Register("NotAPopup",
                                [](GameObject* parent) { return GameObject::Create("Plain", parent); });
    EXPECT_EQ(manager->CreatePopup("NotAPopup", false, true), nullptr);
    engine.Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"TestA"}));
}

TEST_F(PopupStack, ASecondManagerInTheSceneRemovesItself) {
    // Create still returns the new manager, but already marked for destruction, and the first one
    // stays the instance.
    PopupManager* second = PopupManager::Create(uiRoot);
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(PopupManager::Instance(), manager);
    EXPECT_FALSE(BackgroundShown());
}

// ---- notch room of full-screen popups

class NotchPopup : public UIFullScreenPopup {};

TEST_F(PopupStack, FullScreenPopupsLeaveRoomForTheNotch) {
    // The notch sizes have to be set before the popup is created, because the checks follow
    // CreatePopup with no step in between.
    auto* screen = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
    screen->NotchTopSize = 40;
    screen->NotchBottomSize = 50;
    screen->NotchTopDummySize = 70;
    engine::Templates::Register("NotchPopup", [](GameObject* parent) {
        auto* root = GameObject::Create("NotchPopup", parent);
        root->AddComponent<gui::Panel>();
        auto* popup = root->AddComponent<NotchPopup>();
        auto* top = GameObject::Create("Top", root);
        top->transform().SetLocalPosition({0, 600, 0});
        auto* bottom = GameObject::Create("Bottom", root);
        bottom->transform().SetLocalPosition({0, -600, 0});
        auto* dummy = GameObject::Create("Dummy", root)->AddComponent<gui::Sprite>();
        dummy->SetDimensions(720, 10);
        // The parts are assigned at the end of the template, so the popup can move them only after
        // the template has returned.
        popup->_goTopUI = top;
        popup->_goBottomUI = bottom;
        popup->_sprDummyTop = dummy;
        return root;
    });
    auto* popup = dynamic_cast<NotchPopup*>(manager->CreatePopup("NotchPopup", false, true));
    ASSERT_NE(popup, nullptr);
    // The top part moves down by 40 (600 to 560), the bottom part up by 50 (-600 to -550), and the
    // dummy sprite grows by 70 (10 to 80).
    EXPECT_FLOAT_EQ(popup->_goTopUI->transform().LocalPosition().y, 560);
    EXPECT_FLOAT_EQ(popup->_goBottomUI->transform().LocalPosition().y, -550);
    EXPECT_EQ(popup->_sprDummyTop->Height(), 80);

    // A plain popup has nothing to move.
    auto* plain = manager->CreatePopup("TestA", true, true);
    EXPECT_FLOAT_EQ(plain->transform().LocalPosition().y, 0);
}

TEST_F(PopupStack, InitAndResetPositionMoveOutOfViewForOneFrame) {
    auto* popup = manager->CreatePopup("TestA", false, true);
    popup->InitPosition();
    EXPECT_FLOAT_EQ(popup->transform().LocalPosition().z, 10000);
    // Starting the routine does not bring the popup back by itself: z is still 10000 right after
    // it and returns to 0 in the next step.
    popup->StartRoutine(popup->ResetPosition());
    EXPECT_FLOAT_EQ(popup->transform().LocalPosition().z, 10000);
    engine.Step();
    EXPECT_FLOAT_EQ(popup->transform().LocalPosition().z, 0);
}

}  // namespace
