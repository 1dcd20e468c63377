#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class AdKind { Banner, Interstitial, Rewarded };

// Banner, interstitial and rewarded video ads. Callbacks come on the main thread: from the
// presenter's close button (PlaceholderAds) or from Deliver() (ScriptedAds).
class AdsService {
public:
    virtual ~AdsService() = default;
    virtual void Initialize() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;
    virtual bool CanShowAds() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedReady() const = 0;
    // Called when a rewarded video becomes ready or stops being ready.
    virtual void SetRewardedReadyListener(std::function<void(bool ready)> listener) = 0;
    virtual void ShowInterstitial(std::function<void()> closed) = 0;
    // `closed(rewarded)`: rewarded is true when the video was watched to the end.
    virtual void ShowRewarded(std::function<void(bool rewarded)> closed) = 0;
};

// Shows a local placeholder ad: a full-screen view with a countdown and a close button, drawn by
// the UI layer. Closing it before the countdown ends earns no reward.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Shows the placeholder; calls `closed(watchedToEnd)` once, on the main thread.
    virtual void Present(AdKind kind, std::chrono::seconds countdown,
                         std::function<void(bool watchedToEnd)> closed) = 0;
    virtual void SetBannerVisible(bool visible) = 0;
};

class PlaceholderAds : public AdsService {
public:
    PlaceholderAds(std::shared_ptr<AdPresenter> presenter, std::chrono::seconds countdown);

    void Initialize() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override { return bannerShown_; }
    bool CanShowAds() const override { return initialized_ && presenter_ != nullptr; }
    bool IsInterstitialReady() const override { return CanShowAds() && !showing_; }
    bool IsRewardedReady() const override { return CanShowAds() && !showing_; }
    void SetRewardedReadyListener(std::function<void(bool ready)> listener) override;
    void ShowInterstitial(std::function<void()> closed) override;
    void ShowRewarded(std::function<void(bool rewarded)> closed) override;

private:
    std::shared_ptr<AdPresenter> presenter_;
    std::chrono::seconds countdown_;
    bool initialized_ = false;
    bool bannerShown_ = false;
    bool showing_ = false;
    std::function<void(bool)> readyListener_;
};

// Headless ads with scripted outcomes. Shows are recorded; their callbacks wait for Deliver(),
// which a test (or the headless frame) calls, so they arrive in a later frame as a real service's
// would. An ad asked for while not ready is recorded and never calls back.
class ScriptedAds : public AdsService {
public:
    void Initialize() override { initialized_ = true; }
    void ShowBanner() override { bannerShown_ = true; }
    void HideBanner() override { bannerShown_ = false; }
    bool IsBannerShown() const override { return bannerShown_; }
    bool CanShowAds() const override { return initialized_; }
    bool IsInterstitialReady() const override { return interstitialReady_; }
    bool IsRewardedReady() const override { return rewardedReady_; }
    void SetRewardedReadyListener(std::function<void(bool ready)> listener) override;
    void ShowInterstitial(std::function<void()> closed) override;
    void ShowRewarded(std::function<void(bool rewarded)> closed) override;

    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void SetRewardedReady(bool ready);
    // Outcomes of the next rewarded videos (true: watched to the end); when none is queued, the
    // video is watched.
    void QueueRewardedOutcome(bool rewarded) { outcomes_.push_back(rewarded); }
    // Runs the callbacks of the ads shown so far; returns how many ran.
    int Deliver();
    const std::vector<AdKind>& Shown() const { return shown_; }

private:
    bool initialized_ = false;
    bool bannerShown_ = false;
    bool interstitialReady_ = true;
    bool rewardedReady_ = true;
    std::deque<bool> outcomes_;
    std::vector<AdKind> shown_;
    std::deque<std::function<void()>> pending_;
    std::function<void(bool)> readyListener_;
};

}  // namespace platform
