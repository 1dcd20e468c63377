/*
 * Spawns the requested number of tokens, sends each on its flight and ends the run when they have
 * landed. Create and the setters only store values; StartMove launches SpawnRoutine, which makes
 * tokens through Spawn and then hands over to EndRoutine. Every landing raises _arrivedCount, and
 * EndRoutine compares it with the number of tokens made to see whether one is still out. The
 * setters belong before StartMove, because the routines read the fields as they go.
 */
#include "ui/PopupObtainer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "ui/ObtainerGood.h"
#include "ui/PopupManager.h"

PopupObtainer* PopupObtainer::Create(GOOD_TYPE goodType, engine::GameObject* goStartPoint,
                                     engine::GameObject* goEndPoint, int goodNum) {
    PopupManager* manager = PopupManager::Instance();
    engine::GameObject* go =
        engine::Resources::Instantiate(kTemplate, manager ? manager->gameObject() : nullptr);
    PopupObtainer* obtainer = go ? go->GetComponent<PopupObtainer>() : nullptr;
    if (!obtainer) {
        engine::Log::Error("PopupObtainer : template missing");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    obtainer->SetInfo(goodType, goStartPoint, goEndPoint, goodNum);
    return obtainer;
}

PopupObtainer* PopupObtainer::SetRange(float minSpreadRange, float maxSpreadRange, float minSpreadTime,
                                       float maxSpreadTime) {
    _minSpreadRange = minSpreadRange;
    _maxSpreadRange = maxSpreadRange;
    _minSpreadTime = minSpreadTime;
    _maxSpreadTime = maxSpreadTime;
    return this;
}

PopupObtainer* PopupObtainer::SetCallback(Callback onCreateEachCallback, Callback onFinishEachCallback,
                                          Callback onFinishCallback) {
    // Each callback is tested before it is called, so an empty one is simply skipped.
    _onCreateEachCallback = std::move(onCreateEachCallback);
    _onFinishEachCallback = std::move(onFinishEachCallback);
    _onFinishCallback = std::move(onFinishCallback);
    return this;
}

PopupObtainer* PopupObtainer::SetDelay(float createDelay) {
    _createDelay = createDelay;
    return this;
}

PopupObtainer* PopupObtainer::SetPauseDelay(float pauseDelay) {
    _pauseDelay = pauseDelay;
    return this;
}

PopupObtainer* PopupObtainer::SetCollectSpeed(float collectSpeed) {
    // The reciprocal is kept because it multiplies a time: a speed of 4 is stored as 0.25. A
    // refused speed leaves the earlier factor in place.
    if (collectSpeed > 0)
        _collectSpeedFactor = 1 / collectSpeed;
    else
        engine::Log::Warning("PopupObtainer : collect speed must be positive");
    return this;
}

PopupObtainer* PopupObtainer::SetReuse(bool reusable) {
    _isReusable = reusable;
    return this;
}

void PopupObtainer::SetInfo(GOOD_TYPE goodType, engine::GameObject* goStartPoint,
                            engine::GameObject* goEndPoint, int goodNum) {
    _goodType = goodType;
    _goStartPoint = goStartPoint;
    _goEndPoint = goEndPoint;
    _goodNum = goodNum;
}

void PopupObtainer::StartMove() {
    // Token templates are builders, so every copy starts with its tweens idle.
    _listObtainGood.clear();
    // The count restarts together with the list, since EndRoutine compares the two.
    _arrivedCount = 0;
    StartRoutine(SpawnRoutine());
}

void PopupObtainer::Spawn() {
    // A negative value turns into a huge unsigned index, so the one size check below covers both
    // ends of the range.
    auto index = static_cast<std::size_t>(_goodType);
    engine::GameObject* go = index < _listGoGoodType.size()
                                 ? engine::Resources::Instantiate(_listGoGoodType[index], gameObject())
                                 : nullptr;
    ObtainerGood* good = go ? go->GetComponent<ObtainerGood>() : nullptr;
    // A token that could not be made never enters the list, so the end of the run does not wait
    // for its landing. The other tokens carry on.
    if (!good) {
        engine::Log::Error("PopupObtainer : no token template for its good type");
        if (go) engine::Destroy(go);
        return;
    }
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    _listObtainGood.emplace_back(good);
    // Called before the flight is set up, so a token's creation is reported ahead of its landing.
    if (_onCreateEachCallback) _onCreateEachCallback();
    float spreadTime = engine::Random::Range(_minSpreadTime, _maxSpreadTime);
    // The count rises before the callback runs, so the callback already finds this landing
    // counted.
    good->Init(_goStartPoint.get(), _goEndPoint.get(), _minSpreadRange, _maxSpreadRange, [this] {
        ++_arrivedCount;
        if (_onFinishEachCallback) _onFinishEachCallback();
    });
    good->OnSpread(spreadTime, _pauseDelay, _collectSpeedFactor);
}

// The delay comes before every token, the first included: three tokens at 0.1 s appear after about
// 0.1, 0.2 and 0.3 s. With no delay they are all made in one go. A count of zero makes none, yet
// the run still ends through EndRoutine.
engine::Routine PopupObtainer::SpawnRoutine() {
    for (int i = 0; i < _goodNum; ++i) {
        if (_createDelay > 0) co_await engine::Wait(_createDelay);
        Spawn();
    }
    // The longest possible spread time is used because each token draws its own. The defaults give
    // 0 + 0.8 * (1 + 1) = 1.6 s, and a collect speed of 2 gives 0.8 * 1.5 = 1.2 s, counted from
    // the last token made.
    StartRoutine(EndRoutine(_pauseDelay + _maxSpreadTime * (_collectSpeedFactor + 1)));
}

engine::Routine PopupObtainer::EndRoutine(float interval) {
    co_await engine::Wait(interval);
    // A token lands on the first frame after its flight's time, which can come after this wait
    // when the frames do not meet the flight's end: the run ends once every token still flying has
    // landed and reported, so no grant is lost with it. A token that cannot land (a template
    // without a flight) is not waited for longer than the run's interval again, at least a
    // second: it is landed where it is, so its grant and the run's end still come.
    auto flying = [this] {
        // A token destroyed without reporting keeps the count short for good; its empty reference
        // here stops the run from waiting on it.
        return std::any_of(_listObtainGood.begin(), _listObtainGood.end(),
                           [](const engine::Ref<ObtainerGood>& good) { return good.get() != nullptr; });
    };
    // An interval of 1.6 s allows another 1.6 s, while one of 0.4 s allows a full second.
    const double giveUpAt = engine::Time::GameTime() + std::max(interval, kLandingGrace);
    auto waiting = [&] { return _arrivedCount < static_cast<int>(_listObtainGood.size()) && flying(); };
    while (waiting() && engine::Time::GameTime() < giveUpAt) co_await engine::NextFrame();
    if (waiting()) {
        engine::Log::Warning("PopupObtainer : a token did not land in time and is landed where it is");
        for (auto& good : _listObtainGood)
            if (ObtainerGood* token = good.get()) token->Land();
    }
    if (_onFinishCallback) _onFinishCallback();
    // The finish callback has run by now, while the object was still there. A reusable obtainer
    // stays for another StartMove.
    if (!_isReusable) engine::Destroy(gameObject());
}
