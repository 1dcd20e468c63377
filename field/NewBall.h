#pragma once

#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "field/CurveManager.h"

class CustomizeUISpriteAnimation;

// The ball of the match field: flies the current path of the match's curve set as a pitched or
// thrown ball, or as a batted ball that shows its height (world z, negative above the ground) by
// its size and its shadow, then rolls, slowing, until it stops or meets a wall.
class NewBall : public engine::Component {
public:
    struct Settings {
        float rollingSpeed = 0.5f;
        float scaleFactor = 2.0f;
        bool isBounce = false;
    };
    NewBall(engine::GameObject* sprIdle, engine::GameObject* sprShadow, Settings settings);

    bool IsMoving() const { return _isMoving; }
    bool IsCatched() const { return _isCatched; }
    bool IsRolling() const { return _isRolling; }
    bool IsHit() const { return _isHit; }
    float Progress() const { return _progress; }
    float CurrentRollingSpeed() const { return _currentRollingSpeed; }
    engine::Vector3 RollingVelocity() const { return _rollingVelocity; }

    void Init();
    void SetActive(bool active);
    void OnThrown(CurveManager::Curve_Type curveType);
    void OnThrown(CurveManager::Curve_Type type, float ballSpeed);
    void OnHit(CurveManager::Curve_Type curveType, float ballSpeed);
    void OnCatched();
    void MoveBall();
    void RollBall();
    void SetScale();
    void SetShadow();
    // A contact with another object's trigger, by its tag.
    void OnTriggerEnter(const std::string& otherTag);

    void Awake() override;
    void Update() override;

private:
    CustomizeUISpriteAnimation* Anim() const;
    void CheckWalls();

    float _ballSpeed = 0.25f;
    float _rollingSpeed;
    float _scaleFactor;
    engine::Ref<engine::GameObject> _goSprIdle;
    engine::Ref<engine::GameObject> _goSprShadow;
    bool _isBounce;
    bool _isMoving = false;
    bool _isHit = false;
    bool _isRolling = false;
    bool _isCatched = false;
    float _progress = 0;
    float _timeCollaped = 0;
    engine::Vector3 _initialScale{1, 1, 1};
    engine::Vector3 _rollingVelocity{};
    float _currentRollingSpeed = 0;
    std::set<uint64_t> touching_;  // walls the ball is inside, so that a contact counts once
};
