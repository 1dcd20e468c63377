#pragma once

#include "engine/Singleton.h"

// The busy indicator: shown while the client waits for a service. The back key is ignored while
// it is shown; its graphic (a child named "Graphic", when the template has one) appears 0.3 s
// after Show so that quick answers do not flash it.
class Indicator : public engine::Singleton<Indicator> {
public:
    static constexpr float kGraphicDelaySeconds = 0.3f;

    void Awake() override;
    void Update() override;

    void Show();
    void Hide();
    bool IsShowing() const { return _showing; }

private:
    bool _showing = false;
    float _elapsed = 0;
};
