#pragma once

#include <chrono>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/Ads.h"

class PlaceholderAdView;

// Draws the local ads: the full-screen ad view and the banner strip along the bottom of the screen.
// Both live under one overlay root of their own, kept across scene loads and drawn above every
// popup; the overlay is made again should anything have destroyed it. Main thread only.
class PlaceholderAdPresenter : public platform::AdPresenter {
public:
    // Above the popup stack (whose popups sit 100 depths apart from 100 up) and its background.
    static constexpr int kBannerDepth = 9000;
    static constexpr int kAdDepth = 9500;

    void Present(platform::AdKind kind, std::chrono::seconds countdown,
                 std::function<void(bool watchedToEnd)> closed) override;
    void SetBannerVisible(bool visible) override;

    // The ad on screen, or null.
    PlaceholderAdView* View() const;
    // The banner strip (built on first show), or null.
    engine::GameObject* Banner() const { return banner_.get(); }
    bool BannerVisible() const;

private:
    engine::GameObject* Overlay();

    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<PlaceholderAdView> view_;
    engine::Ref<engine::GameObject> banner_;
};
