/*
 * Forwards static ad calls to one shared service and keeps GlobalData's playing mark in step with
 * full-screen ads. Each full-screen show checks readiness, raises the mark, then hands the service
 * a callback that lowers it before running the caller's own. With no service set, queries answer
 * false and commands do nothing, except that ShowAd still raises its alert.
 */
#include "core/Advertisements.h"

#include "core/GlobalData.h"
#include "core/PopupHooks.h"
#include "platform/Ads.h"

namespace {
// The slot is built on the first call and holds null until SetService fills it.
std::shared_ptr<platform::AdsService>& Current() {
    static std::shared_ptr<platform::AdsService> service;
    return service;
}

// Without a GlobalData instance the mark is dropped, and IsPlaying then answers false.
void SetPlaying(bool playing) {
    if (auto* data = GlobalData::Instance()) data->IsNowPlayingAd = playing;
}
}  // namespace

void Advertisements::SetService(std::shared_ptr<platform::AdsService> service) {
    Current() = std::move(service);
}

// The pointer is borrowed: the slot keeps its share of ownership, so don't hold the result across
// a SetService call.
platform::AdsService* Advertisements::Service() {
    return Current().get();
}

void Advertisements::ShowAd(std::function<void(bool)> CompleteMethod, const std::string& /*tag*/,
                            bool isAccumulate) {
    // ShowRewardedVideo makes the same check but returns silently, so the alert has to be raised
    // here.
    if (!IsRewardedVideoReady()) {
        if (PopupHooks::alert) PopupHooks::alert("UIShop_Ad_001", isAccumulate);
        return;
    }
    ShowRewardedVideo(std::move(CompleteMethod));
}

void Advertisements::Initialize() {
    if (auto* s = Service()) s->Initialize();
}

void Advertisements::ShowBanner() {
    if (auto* s = Service()) s->ShowBanner();
}

void Advertisements::HideBanner() {
    if (auto* s = Service()) s->HideBanner();
}

bool Advertisements::IsBannerShown() {
    auto* s = Service();
    return s && s->IsBannerShown();
}

bool Advertisements::CanShowAds() {
    auto* s = Service();
    return s && s->CanShowAds();
}

bool Advertisements::IsRewardedVideoReady() {
    auto* s = Service();
    return s && s->IsRewardedReady();
}

// Whatever became of the screen that asked for an ad, its close clears the playing mark first:
// a mark left set would keep the back key and the pause rule switched off.
void Advertisements::ShowInterstitial(std::function<void()> closed) {
    auto* s = Service();
    if (!s || !s->IsInterstitialReady()) return;
    // Raised before the call: if the service closed the ad within it, raising the mark afterwards
    // would leave it set.
    SetPlaying(true);
    s->ShowInterstitial([closed = std::move(closed)] {
        SetPlaying(false);
        if (closed) closed();
    });
}

void Advertisements::ShowRewardedVideo(std::function<void(bool)> completion) {
    auto* s = Service();
    if (!s || !s->IsRewardedReady()) return;
    SetPlaying(true);
    s->ShowRewarded([completion = std::move(completion)](bool rewarded) {
        SetPlaying(false);
        if (completion) completion(rewarded);
    });
}

bool Advertisements::IsPlaying() {
    auto* data = GlobalData::Instance();
    return data && data->IsNowPlayingAd;
}
