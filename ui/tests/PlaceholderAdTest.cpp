/*
 * Tests the placeholder ads end to end: the service, its presenter and the view are run together,
 * and an ad is closed by a tap on its real button. The fixture builds the service around one
 * presenter, and the ad callbacks push into a shared results list, so a test sees both what was
 * reported and how often. Time moves only through engine steps, which makes the countdown exact.
 * The table test covers closing at different moments; the others cover popups under the ad, the
 * banner, a scene load and destruction from outside.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/gui/Input.h"
#include "engine/gui/Label.h"
#include "ui/PlaceholderAdPresenter.h"
#include "ui/PlaceholderAdView.h"
#include "ui/tests/UIFixture.h"

using engine::GameObject;
using platform::AdKind;
using uitest::UITest;

namespace {

constexpr int kCountdown = 3;
constexpr int kStepsPerSecond = 8;  // the fixture's steps are 0.125 s

class PlaceholderAd : public UITest {
protected:
    PlaceholderAd() { ads.Initialize(); }

    // An interstitial's callback carries no flag, so it records true. The one step taken here
    // already belongs to the ad's time on screen and counts in the sums below.
    void Show(AdKind kind) {
        if (kind == AdKind::Rewarded)
            ads.ShowRewarded([this](bool watched) { results.push_back(watched); });
        else
            ads.ShowInterstitial([this] { results.push_back(true); });
        engine.Step();
    }
    PlaceholderAdView* View() const { return presenter->View(); }
    // A real tap on the close button's centre (where it was, once the ad is gone).
    void TapClose() {
        // The position is stored while the view exists, so a later call without a view still taps
        // the same spot.
        if (View()) closeAt = View()->_goClose->FindChild("BtnClose")->transform().Position();
        gui::Input::Tap(0, {closeAt.x, closeAt.y});
        engine.Step();
    }

    // Must stay declared above ads: members are initialised in declaration order, and ads is built
    // from this pointer.
    std::shared_ptr<PlaceholderAdPresenter> presenter = std::make_shared<PlaceholderAdPresenter>();
    platform::PlaceholderAds ads{presenter, std::chrono::seconds(kCountdown)};
    std::vector<bool> results;
    engine::Vector3 closeAt{};
};

struct CloseCase {
    const char* name;
    AdKind kind;
    int stepsBeforeClose;
    bool closeShownAtStart;
    std::vector<bool> results;  // the callback's calls; an interstitial records true
};

class PlaceholderAdClose : public PlaceholderAd, public testing::WithParamInterface<CloseCase> {};

TEST_P(PlaceholderAdClose, CountsDownAndCallsBackOnce) {
    const auto& c = GetParam();
    Show(c.kind);
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(ads.IsRewardedReady());
    EXPECT_EQ(View()->SecondsLeft(), kCountdown);
    EXPECT_EQ(View()->CloseShown(), c.closeShownAtStart);
    engine.Step(kStepsPerSecond);
    EXPECT_EQ(View()->SecondsLeft(), kCountdown - 1);
    EXPECT_EQ(View()->_lbCountdown->Text(), std::to_string(kCountdown - 1));  // the fixture has no format
    engine.Step(c.stepsBeforeClose);
    ASSERT_TRUE(View()->CloseShown());
    TapClose();
    TapClose();  // the view is gone: nothing more
    // Another whole countdown passes after the close, so a callback fired late by a leftover timer
    // would show up as an extra result.
    engine.Step(kStepsPerSecond * kCountdown);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(ads.IsRewardedReady());
}

// Show takes 1 step and the test body 8 before stepsBeforeClose is added. Closing early is thus at
// 11 steps (1.375 s). The last-frame case waits 16 - 2 = 14 more, 23 steps or 2.875 s, and the
// tap's own step is the 24th; that must still count as not watched.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceholderAdClose,
    testing::Values(CloseCase{"RewardedWatched", AdKind::Rewarded, kStepsPerSecond * kCountdown, true, {true}},
                    CloseCase{"RewardedClosedEarly", AdKind::Rewarded, 2, true, {false}},
                    CloseCase{"RewardedClosedInTheLastFrame", AdKind::Rewarded, kStepsPerSecond * 2 - 2, true,
                              {false}},
                    CloseCase{"Interstitial", AdKind::Interstitial, kStepsPerSecond * kCountdown, false, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaceholderAd, CoversThePopupsAndTheirBackground) {
    manager->CreatePopup("TestA", false, true);
    engine.Step();
    Show(AdKind::Rewarded);
    TapBackground();  // would close the dimmed popup without the ad over it
    EXPECT_EQ(Names(), std::vector<std::string>{"TestA"});
    EXPECT_TRUE(results.empty());
    EXPECT_GT(PlaceholderAdPresenter::kAdDepth, manager->_panelBG->Depth());
}

TEST_F(PlaceholderAd, BannerStripFollowsTheService) {
    EXPECT_EQ(presenter->Banner(), nullptr);
    ads.HideBanner();
    EXPECT_EQ(presenter->Banner(), nullptr);  // nothing built to hide
    // The second round checks that the strip can come back after it has been hidden once.
    for (bool shown : {true, false, true, false}) {
        shown ? ads.ShowBanner() : ads.HideBanner();
        engine.Step();
        EXPECT_EQ(presenter->BannerVisible(), shown);
        EXPECT_EQ(ads.IsBannerShown(), shown);
    }
}

TEST_F(PlaceholderAd, SurvivesASceneLoadAndItsOwnDestruction) {
    int built = 0;
    engine.Scenes().Register(7, "Other", [&] { ++built; });
    ads.ShowBanner();
    Show(AdKind::Rewarded);
    engine::SceneManager::LoadScene(7);
    engine.Step(2);
    ASSERT_EQ(built, 1);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(presenter->BannerVisible());
    engine.Step(kStepsPerSecond * kCountdown);
    TapClose();
    EXPECT_EQ(results, std::vector<bool>{true});

    // Destroyed by something else: the caller hears "not watched" once, and the next ad can show.
    Show(AdKind::Rewarded);
    engine::Destroy(View()->gameObject());
    engine.Step(3);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ads.IsRewardedReady());
    Show(AdKind::Rewarded);
    EXPECT_NE(View(), nullptr);
}

}  // namespace
