#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/Ads.h"

namespace gui {
class Button;
class Label;
}  // namespace gui
class TibLabelParser;

// The full-screen local ad: a dim backdrop that takes every tap, a caption, a countdown of whole
// seconds on the engine's unscaled clock and a close button. An interstitial's close button appears
// when the countdown ends; a rewarded video's can be used at once, but closing it early earns
// nothing. The closed callback runs exactly once: on close, or (with watchedToEnd false) in the frame
// after the view was destroyed from outside.
class PlaceholderAdView : public engine::Component {
public:
    static constexpr const char* kTemplate = "PlaceholderAd";

    void Begin(platform::AdKind kind, int seconds, std::function<void(bool watchedToEnd)> closed);
    void Update() override;
    void OnDestroy() override;
    void OnClickClose();

    platform::AdKind Kind() const { return kind_; }
    // Whole seconds left, rounded up; 0 once the ad has run to its end.
    int SecondsLeft() const;
    bool CountdownDone() const { return remaining_ <= 0; }
    bool CloseShown() const;

    engine::Ref<gui::Label> _lbCountdown;
    engine::Ref<TibLabelParser> _lpCountdown;  // the countdown's format ("{0}" is the seconds)
    engine::Ref<TibLabelParser> _lpCaption;
    engine::Ref<engine::GameObject> _goClose;

private:
    void Refresh();

    platform::AdKind kind_ = platform::AdKind::Interstitial;
    double remaining_ = 0;
    int shownSeconds_ = -1;
    std::function<void(bool)> closed_;
};
