/*
 * Holds the settings, flight clock and state flags of the mini game ball. Callers start it with
 * OnThrown or OnHit, let Update advance it and follow it through the getters.
 */
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "field/CurveManager.h"

class CustomizeUISpriteAnimation;

// The batting mini game's own ball: it flies the current path of its curve set, pitched or hit,
// and disappears at the end of every flight; a hit ball rolls from where it came down.
class MiniFungo_Ball : public engine::Component {
public:
    // Any of the three pointers may stay null; the ball then skips the work that needs it.
    struct Scene {
        CurveManager* curveManager = nullptr;
        engine::GameObject* sprIdle = nullptr;
        engine::GameObject* sprShadow = nullptr;
        float ballSpeed = 0.45f;
        float rollingSpeed = 1;
        float scaleFactor = 4;
        bool isBounce = true;
    };
    explicit MiniFungo_Ball(const Scene& scene);

    bool IsMoving() const { return _isMoving; }
    bool IsRolling() const { return _isRolling; }
    bool IsCatched() const { return _isCatched; }
    bool IsHit() const { return _isHit; }
    float Progress() const { return _progress; }

    void OnThrown(CurveManager::Curve_Type curveType);
    void OnThrown(CurveManager::Curve_Type type, float ballSpeed);
    void OnHit(CurveManager::Curve_Type curveType, float ballSpeed);
    void MoveBall();
    void RollBall();
    void SetScale();
    void SetShadow();
    void OnCatched();
    void Init();
    void SetActive(bool active);
    void OnTriggerEnter(const std::string& otherTag);

    void Update() override;

private:
    CustomizeUISpriteAnimation* Anim() const;

    engine::Ref<CurveManager> _CurveManager;
    // Seconds per flight at speed factor 1; each throw or hit overwrites the value taken from
    // Scene.
    float _ballSpeed;
    float _rollingSpeed;
    float _scaleFactor;
    engine::Ref<engine::GameObject> _goSprIdle;
    engine::Ref<engine::GameObject> _goSprShadow;
    bool _isBounce;
    bool _isMoving = false;
    // Also set by a wild pitch, and cleared on landing, when _isRolling takes over.
    bool _isHit = false;
    bool _isRolling = false;
    bool _isCatched = false;
    float _progress = 0;
    float _timeCollaped = 0;
    // No method changes it, so SetScale works from unit size whatever scale the sprite had.
    engine::Vector3 _initialScale{1, 1, 1};
    engine::Vector3 _rollingVelocity{};
    float _currentRollingSpeed = 0;
    std::set<uint64_t> touching_;
};
