#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace gui {

// The top of a screen's widgets: maps its design resolution onto the screen. World space is
// screen pixels (origin bottom-left, y up); the root sits at the screen's centre and scales its
// children by 1 / PixelSizeAdjustment(), so that ActiveHeight() units span the screen height.
class Root : public engine::Component {
public:
    enum class Scaling { Flexible, Constrained, ConstrainedOnMobiles };

    Scaling GetScaling() const { return scaling_; }
    void SetScaling(Scaling s) { scaling_ = s; }
    int ManualWidth() const { return manualWidth_; }
    int ManualHeight() const { return manualHeight_; }
    void SetManualSize(int width, int height);
    int MinimumHeight() const { return minimumHeight_; }
    int MaximumHeight() const { return maximumHeight_; }
    void SetHeightLimits(int minimum, int maximum);
    bool FitWidth() const { return fitWidth_; }
    bool FitHeight() const { return fitHeight_; }
    void SetFitWidth(bool fit) { fitWidth_ = fit; }
    void SetFitHeight(bool fit) { fitHeight_ = fit; }

    // UI units across the screen's height.
    int ActiveHeight() const;
    // UI units per screen pixel.
    float PixelSizeAdjustment() const;

    // The root at or above `go`, or null.
    static Root* Find(const engine::GameObject* go);
    // UI units per screen pixel of the root above `go` (1 without one).
    static float GetPixelSizeAdjustment(const engine::GameObject* go);
    static std::vector<Root*> List();
    // Puts every root where the current screen size asks (the input and draw steps do this).
    static void UpdateAll();
    void UpdateScale();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Scaling scaling_ = Scaling::Constrained;
    int manualWidth_ = 720;
    int manualHeight_ = 1280;
    int minimumHeight_ = 320;
    int maximumHeight_ = 1536;
    bool fitWidth_ = false;
    bool fitHeight_ = true;
};

}  // namespace gui
