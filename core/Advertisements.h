#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class AdsService;
}

// The game's front to the ads service: banner, interstitial and rewarded videos. Until the client
// sets a service there is none, and no ad is ever ready.
class Advertisements {
public:
    static void SetService(std::shared_ptr<platform::AdsService> service);
    static platform::AdsService* Service();

    // A rewarded video when one is ready: marks the ad as playing (so the pause rule leaves the app
    // alone while it covers it) and calls `CompleteMethod(watched to the end)` when it closes. With
    // none ready the player sees the alert "UIShop_Ad_001" (stacked when `isAccumulate`) and the
    // completion is not called. `tag` is not used.
    static void ShowAd(std::function<void(bool)> CompleteMethod, const std::string& tag = "",
                       bool isAccumulate = false);

    static void Initialize();
    static void ShowBanner();
    static void HideBanner();
    static bool IsBannerShown();
    static bool CanShowAds();
    static bool IsRewardedVideoReady();
    // Both mark the ad as playing while it covers the app, and clear the mark when it closes,
    // before the caller's completion. An ad that is not ready does nothing.
    static void ShowInterstitial(std::function<void()> closed);
    static void ShowRewardedVideo(std::function<void(bool)> completion);
    // A full-screen ad covers the app.
    static bool IsPlaying();
};
