/*
 * Provides two in-process ad services: one hands ads to a presenter, the other records requests
 * and answers them from a script. In the first, `showing_` is set before Present and cleared by
 * its close callback, which keeps a second full-screen ad from starting meanwhile; show calls have
 * no effect before Initialize(). In the second, a ready ad's callback waits in `pending_` until
 * Deliver() drains the queue.
 */
#include "platform/Ads.h"

namespace platform {

PlaceholderAds::PlaceholderAds(std::shared_ptr<AdPresenter> presenter, std::chrono::seconds countdown)
    : presenter_(std::move(presenter)), countdown_(countdown) {}

void PlaceholderAds::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // A listener registered before initialization learns here that rewarded videos are ready; one
    // registered later gets no call on registration.
    if (readyListener_ && IsRewardedReady()) readyListener_(true);
}

void PlaceholderAds::ShowBanner() {
    if (!CanShowAds()) return;
    bannerShown_ = true;
    presenter_->SetBannerVisible(true);
}

void PlaceholderAds::HideBanner() {
    if (!bannerShown_) return;
    bannerShown_ = false;
    if (presenter_) presenter_->SetBannerVisible(false);
}

void PlaceholderAds::SetRewardedReadyListener(std::function<void(bool ready)> listener) {
    readyListener_ = std::move(listener);
}

void PlaceholderAds::ShowInterstitial(std::function<void()> closed) {
    if (!IsInterstitialReady()) return;
    showing_ = true;
    presenter_->Present(AdKind::Interstitial, countdown_, [this, closed = std::move(closed)](bool) {
        // Cleared first, so that `closed` can start another ad.
        showing_ = false;
        if (closed) closed();
    });
}

void PlaceholderAds::ShowRewarded(std::function<void(bool rewarded)> closed) {
    if (!IsRewardedReady()) return;
    showing_ = true;
    if (readyListener_) readyListener_(false);
    presenter_->Present(AdKind::Rewarded, countdown_, [this, closed = std::move(closed)](bool watchedToEnd) {
        showing_ = false;
        if (closed) closed(watchedToEnd);
        if (readyListener_) readyListener_(true);
    });
}

void ScriptedAds::SetRewardedReadyListener(std::function<void(bool ready)> listener) {
    readyListener_ = std::move(listener);
}

void ScriptedAds::SetRewardedReady(bool ready) {
    if (ready == rewardedReady_) return;
    rewardedReady_ = ready;
    if (readyListener_) readyListener_(ready);
}

void ScriptedAds::ShowInterstitial(std::function<void()> closed) {
    shown_.push_back(AdKind::Interstitial);
    if (!interstitialReady_) return;
    pending_.push_back([closed = std::move(closed)] {
        if (closed) closed();
    });
}

void ScriptedAds::ShowRewarded(std::function<void(bool rewarded)> closed) {
    shown_.push_back(AdKind::Rewarded);
    // A refused video leaves `outcomes_` untouched, so the scripted result goes to the next ready
    // one.
    if (!rewardedReady_) return;
    bool rewarded = true;
    if (!outcomes_.empty()) {
        rewarded = outcomes_.front();
        outcomes_.pop_front();
    }
    pending_.push_back([closed = std::move(closed), rewarded] {
        if (closed) closed(rewarded);
    });
}

int ScriptedAds::Deliver() {
    int count = 0;
    while (!pending_.empty()) {
        // The callback leaves the queue before it runs; an ad it shows is queued behind the rest,
        // then delivered and counted in this same call.
        auto next = std::move(pending_.front());
        pending_.pop_front();
        next();
        ++count;
    }
    return count;
}

}  // namespace platform
