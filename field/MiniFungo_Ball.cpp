/*
 * Drives a ball through flight, landing and roll with a few flags that Update reads on every call.
 * A throw or hit resets the curve and the clock and sets _isMoving; MoveBall then advances along
 * the curve and, past its end, turns a hit into a roll. RollBall slows the ball to a stop, and a
 * wall contact reverses or ends the roll. A catch clears the motion flags and hides the ball.
 */
#include "field/MiniFungo_Ball.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "field/FieldMath.h"
#include "field/FieldWall.h"
#include "ui/CustomizeUISpriteAnimation.h"

using engine::Vector3;
using field::SpeedFactor;

MiniFungo_Ball::MiniFungo_Ball(const Scene& s)
    : _CurveManager(s.curveManager),
      _ballSpeed(s.ballSpeed),
      _rollingSpeed(s.rollingSpeed),
      _scaleFactor(s.scaleFactor),
      _goSprIdle(s.sprIdle),
      _goSprShadow(s.sprShadow),
      _isBounce(s.isBounce) {}

CustomizeUISpriteAnimation* MiniFungo_Ball::Anim() const {
    return _goSprIdle ? _goSprIdle->GetComponent<CustomizeUISpriteAnimation>() : nullptr;
}

void MiniFungo_Ball::OnThrown(CurveManager::Curve_Type curveType) {
    if (_CurveManager) _CurveManager->ResetCurve(curveType);
    // A hit may have left the sprite enlarged by SetScale, so this throw starts from unit size.
    if (_goSprIdle) _goSprIdle->transform().SetLocalScale({1, 1, 1});
    _progress = 0;
    _timeCollaped = 0;
    _ballSpeed = 0.45f;
    _isMoving = true;
    // A wild pitch is flagged as a hit so that MoveBall lets it roll on once its flight is over.
    _isHit = curveType == CurveManager::Curve_Type::PITCH_WILD;
    _isCatched = false;
    SetActive(true);
}

void MiniFungo_Ball::OnThrown(CurveManager::Curve_Type type, float ballSpeed) {
    if (_CurveManager) _CurveManager->ResetCurve(type);
    _progress = 0;
    _timeCollaped = 0;
    _ballSpeed = ballSpeed;
    _isMoving = true;
    _isHit = type == CurveManager::Curve_Type::PITCH_WILD;
    _isCatched = false;
    if (auto* a = Anim()) a->SetFramesPerSecond(field::ScaledFps(60));
    SetActive(true);
}

void MiniFungo_Ball::OnHit(CurveManager::Curve_Type curveType, float ballSpeed) {
    if (_CurveManager) _CurveManager->ResetCurve(curveType);
    _ballSpeed = ballSpeed;
    _progress = 0;
    _timeCollaped = 0;
    _isMoving = true;
    _isHit = true;
    _isCatched = false;
    SetActive(true);
}

void MiniFungo_Ball::MoveBall() {
    if (auto* a = Anim()) a->Play();
    SetShadow();
    _timeCollaped += engine::Time::DeltaTime();
    // _ballSpeed acts as the flight time in seconds, so a larger value is slower: with 0.45 and a
    // speed factor of 1, 0.225 s gives progress 0.5.
    _progress = _timeCollaped / _ballSpeed * SpeedFactor();
    if (_CurveManager) transform().SetPosition(_CurveManager->GetPoint(_progress));
    if (_progress > 1) {
        if (_isHit) {
            if (_CurveManager) _rollingVelocity = field::Normalized(_CurveManager->GetVelocity(_progress));
            // Dropped after normalising, so a steep descent rolls slower: (0.6, 0, 0.8) keeps a
            // length of 0.6.
            _rollingVelocity.z = 0;
            _isRolling = true;
            _currentRollingSpeed = _rollingSpeed;
        }
        _isMoving = false;
        _isHit = false;
        SetActive(false);
    }
}

void MiniFungo_Ball::RollBall() {
    auto* a = Anim();
    if (a) a->Play();
    SetShadow();
    float dt = engine::Time::DeltaTime();
    transform().SetPosition(transform().Position() +
                            _rollingVelocity * (dt * _currentRollingSpeed * SpeedFactor()));
    // The factor scales both step and slowdown, so it changes how long the roll takes but hardly
    // its length: from speed 1 the ball stops after 10 s at factor 1.
    _currentRollingSpeed += dt * -0.1f * SpeedFactor();
    float v = _currentRollingSpeed * 2 * 60;
    if (a) a->SetFramesPerSecond(v > 0 ? static_cast<int>(v) : 5);
    if (_currentRollingSpeed <= 0) {
        _currentRollingSpeed = 0;
        _isRolling = false;
        if (a) a->Pause();
    }
}

void MiniFungo_Ball::SetScale() {
    if (!_goSprIdle) return;
    // Height is negative z, and the sprite is never drawn below its base size: with a _scaleFactor
    // of 4, z = -0.08 doubles it, while z = -0.02 would give 0.5 and is held at 1.
    float f = std::max(-100 * transform().Position().z / _scaleFactor, 1.0f);
    _goSprIdle->transform().SetLocalScale(_initialScale * f);
}

void MiniFungo_Ball::SetShadow() {
    if (!_goSprShadow) return;
    auto& t = _goSprShadow->transform();
    Vector3 p = t.LocalPosition();
    p.y = transform().Position().z * 1500 - 15;
    t.SetLocalPosition(p);
    Vector3 w = t.Position();
    w.z = 0;
    t.SetPosition(w);
}

void MiniFungo_Ball::OnCatched() {
    _isMoving = _isHit = _isRolling = false;
    _isCatched = true;
    SetActive(false);
}

void MiniFungo_Ball::Init() {
    _isMoving = _isHit = _isRolling = _isCatched = false;
    SetActive(false);
}

void MiniFungo_Ball::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void MiniFungo_Ball::OnTriggerEnter(const std::string& otherTag) {
    if (otherTag != "wall" || !_isRolling) return;
    if (_isBounce) {
        _currentRollingSpeed /= 3;
        _rollingVelocity = -_rollingVelocity;
    } else {
        // The next RollBall finds no speed left, clears _isRolling and pauses the animation.
        _currentRollingSpeed = 0;
    }
}

void MiniFungo_Ball::Update() {
    // The flight's last step hides the ball; the rest of this frame's steps still run.
    if (_isMoving) MoveBall();
    if (_isHit) SetScale();
    if (_isRolling) RollBall();
    FieldWall::Touch(transform().Position(), touching_,
                     [this](const std::string& tag) { OnTriggerEnter(tag); });
}
