#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace gui {
class TweenPosition;
}

// One flying token of a reward fly-in: it appears on the start object, scatters a little (its
// position tweens of group 0), then flies to where the end object is at that moment (group 1),
// reports its arrival and goes away.
class ObtainerGood : public engine::Component {
public:
    static constexpr int kSpreadGroup = 0;
    static constexpr int kCollectGroup = 1;

    void Init(engine::GameObject* goStartPoint, engine::GameObject* goEndPoint, float minSpreadRange,
              float maxSpreadRange, std::function<void()> callback = {});
    void OnSpread(float spreadTime, float pauseDelay = 0, float collectSpeedFactor = 1);
    void OnCollect(float collectTime, float pauseDelay = 0, float collectSpeedFactor = 1);
    // Ends the token where it is: its arrival is reported, unless it already was, and it goes away.
    void Land();

private:
    // Reports the arrival once, however many flight tweens finish or a landing comes after them.
    void Arrive();

    std::vector<engine::Ref<gui::TweenPosition>> _tweenPositions;
    engine::Ref<engine::GameObject> _goStartPoint;
    engine::Ref<engine::GameObject> _goEndPoint;
    float _minSpreadRange = 0;
    float _maxSpreadRange = 0;
    std::function<void()> _callback;
};
