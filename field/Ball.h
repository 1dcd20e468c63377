/*
 * Keeps the tuning values and flight state of a ball that is driven through a rigid body. OnHit
 * receives the path to fly as a curve type, and the read-only accessors let other code follow the
 * flight. OnThrown and RollBall have empty bodies, so calling them changes nothing.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "field/CurveManager.h"
#include "field/FieldRigidBody.h"

// The older rigid-body ball: a batted ball spins and follows the current path at a fixed pace,
// its velocity along the path's tangent.
class Ball : public engine::Component {
public:
    struct Settings {
        float ballSpeed = 200;
        float ballVelocity = 1;
        float scaleFactor = 4;
    };
    // The settings are copied field by field, so a later change to the caller's struct does not
    // reach this ball.
    Ball(FieldRigidBody* rigidBody, Settings settings)
        : _rigidBody(rigidBody),
          _ballSpeed(settings.ballSpeed),
          _ballVelocity(settings.ballVelocity),
          _scaleFactor(settings.scaleFactor) {}

    bool IsMoving() const { return _isMoving; }
    bool IsHit() const { return _isHit; }
    float Progress() const { return _progress; }

    void Init();
    void SetGravity(bool on);
    void SetActive(bool active);
    void OnHit(CurveManager::Curve_Type curveType);
    void OnThrown() {}
    void RollBall() {}
    void MoveBall();
    void SetVelocity();
    void SetScale();

    void Awake() override;
    void Update() override;

private:
    engine::Ref<FieldRigidBody> _rigidBody;
    float _ballSpeed;
    float _ballVelocity;
    float _scaleFactor;
    bool _isMoving = false;
    float _progress = 0;
    bool _isHit = false;
    engine::Vector3 _initialScale{1, 1, 1};
};
