#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Input.h"
#include "engine/gui/TweenScale.h"
#include "ui/Indicator.h"
#include "ui/SimpleNotification.h"

namespace {

using engine::GameObject;

class FeedbackTest : public uitest::UITest {
protected:
    // A tappable control at `x` with its bubble above it; the bubble's own area is its collider.
    SimpleNotification* Bubble(const std::string& name, float x) {
        auto* control = GameObject::Create(name, uiRoot);
        control->transform().SetLocalPosition({x, 0, 0});
        auto* sprite = control->AddComponent<gui::Sprite>();
        sprite->SetDimensions(100, 100);
        control->AddComponent<gui::BoxCollider>();
        sprite->SetAutoResizeBoxCollider(true);
        sprite->ResizeCollider();
        auto* bubble = GameObject::Create("Bubble", control);
        bubble->transform().SetLocalPosition({0, 200, 0});
        auto* bubbleSprite = bubble->AddComponent<gui::Sprite>();
        bubbleSprite->SetDimensions(160, 100);
        auto* area = bubble->AddComponent<gui::BoxCollider>();
        bubbleSprite->SetAutoResizeBoxCollider(true);
        bubbleSprite->ResizeCollider();
        bubble->AddComponent<gui::TweenScale>();
        auto* noti = control->AddComponent<SimpleNotification>();
        noti->_goNoti = bubble;
        noti->_collider = area;
        return noti;
    }
    // Screen point of a UI position (the screen is 720 x 1280 with its centre at the origin).
    static gui::Vector2 Screen(float x, float y) { return {360 + x, 640 + y}; }
    void Tap(float x, float y) {
        gui::Input::Tap(0, Screen(x, y));
        engine.Step();
    }
};

TEST_F(FeedbackTest, ABubbleClosesOnTheFirstReleaseOffItsOwnArea) {
    auto* left = Bubble("Left", -200);
    auto* right = Bubble("Right", 200);
    engine.Step();
    auto shown = [](SimpleNotification* n) { return n->_goNoti->ActiveSelf(); };
    EXPECT_FALSE(shown(left));
    Tap(-200, 0);  // the opening tap's own release keeps it open
    EXPECT_TRUE(shown(left));
    Tap(-200, 200);  // on the bubble
    EXPECT_TRUE(shown(left));
    Tap(200, 0);  // the other control: that bubble opens, this one closes
    EXPECT_FALSE(shown(left));
    EXPECT_TRUE(shown(right));
    Tap(0, -400);  // nowhere
    EXPECT_FALSE(shown(right));
}

TEST_F(FeedbackTest, TheBusyIndicatorIgnoresTheBackKeyFromShowToHide) {
    auto* go = GameObject::Create("Indicator", uiRoot);
    auto* spinner = GameObject::Create("Spinner", go);
    auto* indicator = go->AddComponent<Indicator>();
    indicator->_goIndicator = spinner;
    uitest::UITest::manager->CreatePopup("TestA", false, true);
    engine.Step();
    ASSERT_FALSE(indicator->IsVisible());

    // Hidden again within the delay: the spinner never shows, the back key is taken meanwhile.
    indicator->Show();
    indicator->Show();  // no new delay
    engine.Step(2, 0.125);
    EXPECT_TRUE(indicator->IsVisible());
    EXPECT_FALSE(spinner->ActiveSelf());
    BackKey();
    EXPECT_EQ(Names().size(), 1u);
    indicator->Hide();
    engine.Step(4, 0.125);
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_FALSE(indicator->IsVisible());

    indicator->Show();
    engine.Step(3, 0.125);
    EXPECT_TRUE(spinner->ActiveSelf());
    indicator->Hide();
    BackKey();  // hidden: the key reaches the popup
    EXPECT_TRUE(Names().empty());
}

TEST_F(FeedbackTest, TheIndicatorTemplateKeepsTapsOffTheScreenBelow) {
    auto* button = Bubble("Control", 0);  // a control whose tap opens its bubble
    Indicator* indicator = Indicator::Create(uiRoot);
    ASSERT_TRUE(indicator);
    engine.Step();
    EXPECT_FALSE(indicator->IsVisible());
    indicator->Show();
    engine.Step();
    Tap(0, 0);
    EXPECT_FALSE(button->_goNoti->ActiveSelf());
    indicator->Hide();
    Tap(0, 0);
    EXPECT_TRUE(button->_goNoti->ActiveSelf());
}

}  // namespace
