/*
 * Flies the hit ball along the match's curve. OnHit resets the curve and the progress and sets
 * both flags; Update then moves and scales the ball each frame until progress passes 1.
 */
#include "field/Ball.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "field/FieldMatch.h"
#include "field/FieldMath.h"

void Ball::Awake() {
    if (_rigidBody) _rigidBody->useGravity = false;
    // Kept once, so that SetScale multiplies the original size and does not compound.
    _initialScale = transform().LocalScale();
}

void Ball::Init() {
    if (auto* rb = _rigidBody.get()) {
        rb->useGravity = false;
        rb->freezePosition = rb->freezeRotation = true;
    }
    SetActive(false);
}

void Ball::SetGravity(bool on) {
    if (_rigidBody) _rigidBody->useGravity = on;
}

void Ball::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void Ball::OnHit(CurveManager::Curve_Type curveType) {
    if (auto* c = FieldMatch::Curves()) c->ResetCurve(curveType);
    _ballSpeed = 200;
    if (auto* rb = _rigidBody.get()) {
        rb->freezePosition = true;
        rb->freezeRotation = false;
        rb->maxAngularVelocity = 100;
        rb->AddTorque({10000, 0, 0});  // about its right axis
        rb->AddTorque({0, 10000, 0});  // and its up axis
    }
    transform().SetLocalEulerAngles({0, 0, 0});
    _progress = 0;
    _isMoving = true;
    _isHit = true;
    SetActive(true);
}

void Ball::MoveBall() {
    // At the speed of 200 set by OnHit, progress grows by 2 per second, so a flight lasts about
    // half a second.
    _progress += engine::Time::DeltaTime() * _ballSpeed / 100;
    // The path answers world points, so the ball is placed in world space.
    if (auto* c = FieldMatch::Curves()) transform().SetPosition(c->GetPoint(_progress));
    SetVelocity();
    if (_progress > 1) _isMoving = _isHit = false;
}

void Ball::SetVelocity() {
    auto* c = FieldMatch::Curves();
    if (_rigidBody && c) _rigidBody->velocity = field::Normalized(c->GetVelocity(_progress)) * _ballVelocity;
}

void Ball::SetScale() {
    // The factor never drops below 1. With z at -6 and _scaleFactor at 200, it is 600 / 200 = 3.
    transform().SetLocalScale(_initialScale * std::max(-100 * transform().Position().z / _scaleFactor, 1.0f));
}

void Ball::Update() {
    if (_isMoving) MoveBall();
    // On the frame that ends the flight MoveBall has cleared _isHit, so the scale stays as it was.
    if (_isHit) SetScale();
}
