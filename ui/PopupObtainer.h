#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/UIPopup.h"

class ObtainerGood;

// A reward fly-in: a handful of tokens burst out of the control that granted something, scatter
// and fly to the counter that receives it, which is updated token by token through callbacks.
// It lives under the popup manager's object but is never stacked: popups opening or closing
// leave it alone, and the back key never reaches it. It ends itself after its run.
class PopupObtainer : public UIPopup {
public:
    enum class GOOD_TYPE { COIN = 0, GEM = 1, COST = 2, HOMEPLATE = 3 };
    using Callback = std::function<void()>;

    static constexpr const char* kTemplate = "PopupObtainer";
    // The shortest wait, in seconds of game time, for tokens still flying once the run's interval
    // has passed.
    static constexpr float kLandingGrace = 1.0f;

    // Made under the popup manager's object; nothing moves until StartMove.
    static PopupObtainer* Create(GOOD_TYPE goodType, engine::GameObject* goStartPoint,
                                 engine::GameObject* goEndPoint, int goodNum);

    PopupObtainer* SetRange(float minSpreadRange, float maxSpreadRange, float minSpreadTime,
                            float maxSpreadTime);
    // Sets all three: one left out is cleared.
    PopupObtainer* SetCallback(Callback onCreateEachCallback = {}, Callback onFinishEachCallback = {},
                               Callback onFinishCallback = {});
    PopupObtainer* SetDelay(float createDelay);
    PopupObtainer* SetPauseDelay(float pauseDelay);
    // A speed of 2 halves the flight; a speed that is not positive is refused.
    PopupObtainer* SetCollectSpeed(float collectSpeed);
    PopupObtainer* SetReuse(bool reusable);

    void SetInfo(GOOD_TYPE goodType, engine::GameObject* goStartPoint, engine::GameObject* goEndPoint,
                 int goodNum);
    void SetOnCreateEachCallback(Callback callback) { _onCreateEachCallback = std::move(callback); }
    void SetOnFinishEachCallback(Callback callback) { _onFinishEachCallback = std::move(callback); }
    void SetOnFinishCallback(Callback callback) { _onFinishCallback = std::move(callback); }

    void StartMove();

    // One token template name per GOOD_TYPE, in its order.
    std::array<std::string, 4> _listGoGoodType;
    std::vector<engine::Ref<ObtainerGood>> _listObtainGood;

    float _minSpreadRange = 0;
    float _maxSpreadRange = 100;
    float _minSpreadTime = 0.8f;
    float _maxSpreadTime = 0.8f;
    float _pauseDelay = 0;
    float _collectSpeedFactor = 1;
    bool _isReusable = false;
    float _createDelay = 0;

private:
    engine::Routine SpawnRoutine();
    engine::Routine EndRoutine(float interval);
    void Spawn();

    Callback _onCreateEachCallback;
    Callback _onFinishEachCallback;
    Callback _onFinishCallback;
    GOOD_TYPE _goodType = GOOD_TYPE::COIN;
    engine::Ref<engine::GameObject> _goStartPoint;
    engine::Ref<engine::GameObject> _goEndPoint;
    int _goodNum = 0;
    int _arrivedCount = 0;
};
