/*
 * Checks how the layout follows the screen size, how much room notches and banners get, how the
 * banner cadence brings the ads service in line with the wanted state, and how rewarded videos
 * report back. The ScreenFit fixture installs an ads service that counts calls and passes them on,
 * and it resets the static banner wish around each test. MakeScreen sets the size first and then
 * creates root and manager; the tests run a frame before they read the computed sizes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Advertisements.h"
#include "core/BannerManager.h"
#include "core/DataParser.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/LobbySceneManager.h"
#include "core/NotchRepositioner.h"
#include "core/ScreenManager.h"
#include "core/tests/CoreFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/gui/Root.h"
#include "platform/Ads.h"
#include "ui/DialogTemplates.h"
#include "ui/PopupManager.h"
#include "ui/UIPopup.h"

using engine::GameObject;

namespace {

// Counts what the banner cadence asks of the ads service; a rewarded video is ready when told.
class CountingAds : public platform::ScriptedAds {
public:
    // The overrides count and then call the base, so the scripted banner state stays true and the
    // cadence can react to it.
    void ShowBanner() override {
        ++shows;
        ScriptedAds::ShowBanner();
    }
    void HideBanner() override {
        ++hides;
        ScriptedAds::HideBanner();
    }
    bool IsBannerShown() const override {
        ++queries;
        return ScriptedAds::IsBannerShown();
    }
    void Initialize() override {
        ++initializations;
        ScriptedAds::Initialize();
    }
    int shows = 0, hides = 0, initializations = 0;
    // Mutable because IsBannerShown is const and still has to count.
    mutable int queries = 0;
};

class ScreenFit : public coretest::CoreTest {
protected:
    ScreenFit() {
        ads = std::make_shared<CountingAds>();
        Advertisements::SetService(ads);
        BannerManager::_BannerOn = false;
    }
    // The objects go first, while the service they may call is still installed; the static service
    // and wish are cleared afterwards so that they do not reach the next test.
    ~ScreenFit() override {
        engine.DestroyAll();
        Advertisements::SetService(nullptr);
        BannerManager::_BannerOn = false;
    }
    ScreenManager* MakeScreen(int width, int height) {
        // The second argument spans the whole screen and so tells of no cut-out; any notch room in
        // the results has to come from the size.
        engine::Application::SetScreen({float(width), float(height)}, {0, 0, float(width), float(height)});
        auto* root = GameObject::Create("UI Root")->AddComponent<gui::Root>();
        auto* screen = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
        // The root is assigned after AddComponent has returned, so work that needs it can only
        // happen later, which is why callers run a frame before reading the fit.
        screen->_uiRoot = root;
        return screen;
    }
    std::shared_ptr<CountingAds> ads;
};

// What counts is height divided by width. From 1.7 up the width is fitted, below it the height:
// 1224 / 720 is 1.7, 1223 / 720 is 1.699. Notch room starts above 2.16, so 2160 / 1000 gets none.
// Just past that the top room is 100, as for 2338 / 1080 = 2.165, and for taller screens it is 40,
// as for 2340 / 1080 = 2.167.
struct FitCase {
    int width, height;
    bool fitWidth;
    int top, bottom, dummy;
};

class ScreenSizes : public ScreenFit, public testing::WithParamInterface<FitCase> {};

TEST_P(ScreenSizes, FitAndNotchRoomBySize) {
    const auto& c = GetParam();
    auto* screen = MakeScreen(c.width, c.height);
    coretest::LogCapture log;
    engine.Step();
    EXPECT_TRUE(screen->isSetScreen);
    EXPECT_EQ(screen->_uiRoot->FitWidth(), c.fitWidth);
    EXPECT_EQ(screen->_uiRoot->FitHeight(), !c.fitWidth);
    EXPECT_EQ(screen->NotchTopSize, c.top);
    EXPECT_EQ(screen->NotchBottomSize, c.bottom);
    EXPECT_EQ(screen->NotchTopDummySize, c.dummy);
    EXPECT_EQ(screen->IsNotchScreen(), c.top > 0);
    EXPECT_TRUE(log.Contains("ScreenRatio : "));
    EXPECT_TRUE(log.Contains("Width : " + std::to_string(c.width)));
    EXPECT_TRUE(log.Contains("Height : " + std::to_string(c.height)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenSizes,
    testing::Values(FitCase{1080, 1920, true, 0, 0, 0},   // 1.78
                    FitCase{1536, 2048, false, 0, 0, 0},  // a tablet, 1.33
                    FitCase{720, 1224, true, 0, 0, 0},    // exactly 1.7
                    FitCase{720, 1223, false, 0, 0, 0},
                    FitCase{1000, 2160, true, 0, 0, 0},  // exactly 2.16: no room
                    FitCase{1080, 2340, true, 40, 50, 70}, FitCase{1080, 2338, true, 100, 50, 70},
                    FitCase{828, 1792, true, 100, 50, 70}, FitCase{1440, 3200, true, 40, 50, 70}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the sizes are
        // joined by an "x", as in 1080x1920.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// Records the top room that ScreenManager holds at the moment of the call. A value of -1 means
// that the call never came or that there was no manager.
class Bars : public engine::Component, public NotchRepositioner {
public:
    void RepositionUINotch() override {
        auto* screen = ScreenManager::Instance();
        topMovedBy = screen ? screen->NotchTopSize : -1;
    }
    int topMovedBy = -1;
};

TEST_F(ScreenFit, TheScreenMovesItsBarsOnceTheSizesAreKnown) {
    // The bars are never handed to the manager, so it has to find them itself. It must also call
    // them after working out the sizes, since a call made earlier would not see 40.
    auto* bars = GameObject::Create("Lobby")->AddComponent<Bars>();
    MakeScreen(1080, 2340);
    engine.Step();
    EXPECT_EQ(bars->topMovedBy, 40);
}

TEST_F(ScreenFit, ASecondScreenManagerInTheSceneRemovesItself) {
    auto* first = MakeScreen(1080, 1920);
    auto* second = GameObject::Create("Second")->AddComponent<ScreenManager>();
    // No frame has run yet, so the second manager has to notice the first and mark itself while it
    // is being added.
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(ScreenManager::Instance(), first);
}

TEST_F(ScreenFit, WithoutAWishTheCadenceOnlyAsks) {
    MakeScreen(1080, 1920);
    engine.Step(40, 0.125);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(ads->hides, 0);
    // After the first check at 0.25 s, one every 0.125 s.
    EXPECT_GE(ads->queries, 36);
}

TEST_F(ScreenFit, TheCadenceShowsAWantedBannerAndHidesAnUnwantedOne) {
    MakeScreen(1080, 1920);
    engine.Step();
    BannerManager::SetBanner(true);
    // SetBanner acts at once, with no frame in between; the cadence is there for differences that
    // arise later.
    EXPECT_EQ(ads->shows, 1);
    ads->HideBanner();  // the banner went away on its own
    // The direct call above was counted as well, so the count is cleared before the unwanted
    // banner is tested.
    ads->hides = 0;
    engine.Step(4, 0.125);  // checked within every 0.5 s: asked for again
    EXPECT_EQ(ads->shows, 2);
    engine.Step(16, 0.125);
    EXPECT_EQ(ads->shows, 2);  // shown: nothing more to do

    BannerManager::SetBanner(false);
    EXPECT_EQ(ads->hides, 1);
    ads->ShowBanner();  // shown from elsewhere while unwanted
    engine.Step(3, 0.125);
    EXPECT_EQ(ads->hides, 2);
}

TEST_F(ScreenFit, BannerSetUpBySceneClearsTheWish) {
    // Set beforehand so that the clearing can be seen. Init clears the wish in either scene, but
    // it starts the ads service and hides the banner only once a lobby manager exists.
    BannerManager::_BannerOn = true;
    BannerManager::Init();  // neither lobby nor match: nothing more
    EXPECT_FALSE(BannerManager::_BannerOn);
    EXPECT_EQ(ads->initializations, 0);
    EXPECT_EQ(ads->hides, 0);

    GameObject::Create("LobbySceneManager")->AddComponent<LobbySceneManager>();
    BannerManager::Init();
    EXPECT_EQ(ads->initializations, 1);
    EXPECT_EQ(ads->hides, 1);
}

// The room grows with the density divided by that of its bucket. 160, 240 and 480 match their
// buckets exactly, so the factor is 1 and the room 99. 100 falls in the 120 bucket: 99 x 100 / 120
// = 82.5, cut to 82. 700 has no bucket and is divided by 160, a factor of 4.375: 35.2 x 4.375 =
// 154.
struct DensityCase {
    float dpi;
    int extraTop;
};

class BannerRoom : public ScreenFit, public testing::WithParamInterface<DensityCase> {};

TEST_P(BannerRoom, AddsTheBannerHeightByDensity) {
    // At 1280 / 720 = 1.78 there is no notch room, so the top size read below is the banner height
    // alone.
    auto* screen = MakeScreen(720, 1280);
    engine.Step();
    // Set after the first frame, so that start-up cannot overwrite it, and before BannerAdOn,
    // whose result depends on it.
    screen->screenDpi = GetParam().dpi;
    screen->BannerAdOn();
    EXPECT_EQ(screen->NotchTopSize, GetParam().extraTop);
}

INSTANTIATE_TEST_SUITE_P(Table, BannerRoom,
                         testing::Values(DensityCase{160, 99},  // 1280 dp: the tall banner
                                         DensityCase{480, 99},  // x3 bucket: still 1280 dp
                                         DensityCase{100, 82},  // x0.75 bucket: 1536 dp, 99 x 100 / 120
                                         DensityCase{700,
                                                     154},  // beyond the buckets: 293 dp, 35.2 x 700 / 160
                                         DensityCase{240, 99}),
                         [](const auto& info) { return std::to_string(int(info.param.dpi)) + "dpi"; });

// ---- rewarded videos

class ShowAdTest : public ScreenFit {
protected:
    ShowAdTest() {
        GameObject::Create("GlobalData")->AddComponent<GlobalData>();
        GameObject::Create("DataParser")->AddComponent<DataParser>();
        RegisterDialogTemplates();
        manager = PopupManager::Create();
        engine.Step();
    }
    PopupManager* manager = nullptr;
};

// Without a video the callback stays silent and does not report false, so a caller cannot count on
// it to undo what it prepared before the call.
TEST_F(ShowAdTest, NoVideoReadyOpensTheAlertAndNeverCompletes) {
    ads->Initialize();
    ads->SetRewardedReady(false);
    int completions = 0;
    Advertisements::ShowAd([&](bool) { ++completions; }, "HOME_PLATE_X2", true);
    ads->Deliver();
    engine.Step();
    ASSERT_EQ(manager->Count(), 1);
    EXPECT_EQ(manager->GetTopMost()->gameObject()->Name(), "PopupCommonAlert");
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(GlobalData::Instance()->IsNowPlayingAd);

    Advertisements::SetService(nullptr);  // no service at all: the same
    Advertisements::ShowAd([&](bool) { ++completions; });
    // Still one popup: the second failed call stacks no further alert on the open one.
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(ShowAdTest, AReadyVideoMarksTheAdPlayingAndReportsTheReward) {
    ads->Initialize();
    std::vector<bool> results;
    // The queued outcome is used up by the first video. The second has none queued and reports
    // true, which is what the scripted service answers by default.
    ads->QueueRewardedOutcome(false);
    Advertisements::ShowAd([&](bool watched) {
        // The callback lowers the flag itself, so the check after Deliver shows that the callback
        // ran, not that ShowAd clears the flag.
        GlobalData::Instance()->IsNowPlayingAd = false;
        results.push_back(watched);
    });
    EXPECT_TRUE(GlobalData::Instance()->IsNowPlayingAd);
    EXPECT_TRUE(results.empty());  // the service answers later
    ads->Deliver();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(GlobalData::Instance()->IsNowPlayingAd);
    Advertisements::ShowAd([&](bool watched) { results.push_back(watched); });
    ads->Deliver();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(manager->Count(), 0);
}

}  // namespace
