#include "ui/PlaceholderAdView.h"

#include <cmath>
#include <utility>

#include "engine/Format.h"
#include "engine/MainThread.h"
#include "engine/Time.h"
#include "engine/gui/Label.h"
#include "ui/TibLabelParser.h"

void PlaceholderAdView::Begin(platform::AdKind kind, int seconds, std::function<void(bool)> closed) {
    kind_ = kind;
    remaining_ = seconds > 0 ? seconds : 0;
    closed_ = std::move(closed);
    if (auto* caption = _lpCaption.get())
        caption->SetId(kind == platform::AdKind::Rewarded ? "UIAd_Rewarded" : "UIAd_Interstitial");
    shownSeconds_ = -1;
    Refresh();
}

int PlaceholderAdView::SecondsLeft() const {
    return remaining_ <= 0 ? 0 : static_cast<int>(std::ceil(remaining_));
}

bool PlaceholderAdView::CloseShown() const {
    auto* close = _goClose.get();
    return close && close->ActiveSelf();
}

void PlaceholderAdView::Update() {
    if (!closed_ || remaining_ <= 0) return;
    // Unscaled: a paused game (time scale 0) must not hold the ad on screen forever.
    remaining_ -= engine::Time::UnscaledDeltaTime();
    Refresh();
}

void PlaceholderAdView::Refresh() {
    const int seconds = SecondsLeft();
    if (auto* close = _goClose.get())
        close->SetActive(seconds == 0 || kind_ == platform::AdKind::Rewarded);
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    auto* label = _lbCountdown.get();
    if (!label) return;
    label->gameObject()->SetActive(seconds > 0);
    std::string format = _lpCountdown ? _lpCountdown->GetLabelFormat() : std::string();
    if (format.empty()) format = "{0}";
    label->SetText(engine::Format(format, seconds));
}

void PlaceholderAdView::OnClickClose() {
    if (!closed_) return;
    const bool watched = remaining_ <= 0;
    auto closed = std::move(closed_);
    closed_ = nullptr;
    engine::Destroy(gameObject());
    closed(watched);
}

void PlaceholderAdView::OnDestroy() {
    if (!closed_) return;
    // Destroyed from outside: the caller still hears of it, a frame later, outside the destruction
    // pass. An engine shutting down drops the queue, and with it callbacks nobody is left to hear.
    engine::MainThread::Post([closed = std::move(closed_)] { closed(false); });
    closed_ = nullptr;
}
