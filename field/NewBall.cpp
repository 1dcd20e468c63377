/*
 * Moves the match ball by flags that Update checks in a fixed order: flight, size, roll, walls.
 * OnThrown and OnHit choose a curve on the set shared through FieldMatch and restart the clock.
 * That set is looked up again at each use, and without it the flight runs out its time in place. A
 * landed ball stays visible, and only one flagged as hit goes on to roll.
 */
#include "field/NewBall.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "field/FieldMatch.h"
#include "field/FieldMath.h"
#include "field/FieldWall.h"
#include "ui/CustomizeUISpriteAnimation.h"

using engine::Vector3;
using field::SpeedFactor;

NewBall::NewBall(engine::GameObject* sprIdle, engine::GameObject* sprShadow, Settings settings)
    : _rollingSpeed(settings.rollingSpeed),
      _scaleFactor(settings.scaleFactor),
      _goSprIdle(sprIdle),
      _goSprShadow(sprShadow),
      _isBounce(settings.isBounce) {}

void NewBall::Awake() {
    // SetScale multiplies this value, so it has to be read before the first hit; it comes from the
    // ball's own transform but is applied to the sprite.
    _initialScale = transform().LocalScale();
}

CustomizeUISpriteAnimation* NewBall::Anim() const {
    return _goSprIdle ? _goSprIdle->GetComponent<CustomizeUISpriteAnimation>() : nullptr;
}

void NewBall::Init() {
    _isMoving = _isHit = _isRolling = _isCatched = false;
    SetActive(false);
}

void NewBall::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void NewBall::OnThrown(CurveManager::Curve_Type curveType) {
    if (auto* c = FieldMatch::Curves()) c->ResetCurve(curveType);
    _progress = 0;
    _timeCollaped = 0;
    _ballSpeed = 0.25f;
    _isMoving = true;
    _isHit = false;
    _isCatched = false;
    // Lets a pitch that gets away grow with height and roll on after landing, as a batted ball
    // does.
    if (curveType == CurveManager::Curve_Type::PITCH_WILD) _isHit = true;
    SetActive(true);
}

void NewBall::OnThrown(CurveManager::Curve_Type type, float ballSpeed) {
    OnThrown(type);
    // Must follow the call above, which sets the default of 0.25.
    _ballSpeed = ballSpeed;
    if (auto* a = Anim()) a->SetFramesPerSecond(field::ScaledFps(60));
}

void NewBall::OnHit(CurveManager::Curve_Type curveType, float ballSpeed) {
    if (auto* c = FieldMatch::Curves()) c->ResetCurve(curveType);
    _ballSpeed = ballSpeed;
    _progress = 0;
    _timeCollaped = 0;
    _isMoving = true;
    _isHit = true;
    _isCatched = false;
    SetActive(true);
}

void NewBall::OnCatched() {
    _isMoving = _isHit = _isRolling = false;
    _isCatched = true;
    SetActive(false);
}

void NewBall::MoveBall() {
    if (auto* a = Anim()) a->Play();
    SetShadow();
    _timeCollaped += engine::Time::DeltaTime();
    // Elapsed time over flight time: with _ballSpeed 0.5 and a factor of 2, the curve ends after
    // 0.25 s.
    _progress = _timeCollaped / _ballSpeed * SpeedFactor();
    auto* curves = FieldMatch::Curves();
    if (curves) transform().SetPosition(curves->GetPoint(_progress));
    if (_progress > 1) {
        if (_isHit) {
            if (curves) _rollingVelocity = field::Normalized(curves->GetVelocity(_progress));
            // Keeps the roll in the ground plane; the vertical share of the unit direction is
            // lost, not passed on to x and y.
            _rollingVelocity.z = 0;
            _isRolling = true;
            _currentRollingSpeed = _rollingSpeed;
        }
        _isMoving = false;
        _isHit = false;
    }
}

void NewBall::RollBall() {
    auto* a = Anim();
    if (a) a->Play();
    SetShadow();
    float dt = engine::Time::DeltaTime();
    Vector3 step = _rollingVelocity * (dt * _currentRollingSpeed * SpeedFactor());
    // The ball is never turned, so its own axes are the world's.
    transform().SetPosition(transform().Position() + step);
    _currentRollingSpeed += dt * -0.1f * SpeedFactor();
    float v = _currentRollingSpeed * 2 * 60;
    // The frame rate follows the speed: 0.5 gives 60. The 5 applies only on the step that ends the
    // roll.
    if (a) a->SetFramesPerSecond(v > 0 ? static_cast<int>(v) : 5);
    if (_currentRollingSpeed <= 0) {
        _currentRollingSpeed = 0;
        _isRolling = false;
        if (a) a->Pause();
    }
}

void NewBall::SetScale() {
    if (!_goSprIdle) return;
    float z = transform().Position().z;
    float f = std::max(-100 * z / _scaleFactor, 1.0f);
    _goSprIdle->transform().SetLocalScale(_initialScale * f);
}

void NewBall::SetShadow() {
    if (!_goSprShadow) return;
    auto& t = _goSprShadow->transform();
    Vector3 p = t.LocalPosition();
    p.y = transform().Position().z * 1500 - 15;
    t.SetLocalPosition(p);
    // Read back after the local y is written, so that setting z to 0 keeps the new offset.
    Vector3 w = t.Position();
    w.z = 0;
    t.SetPosition(w);
}

void NewBall::OnTriggerEnter(const std::string& otherTag) {
    // A ball in flight passes over walls; only a rolling one reacts.
    if (otherTag != "wall" || !_isRolling) return;
    if (_isBounce) {
        _currentRollingSpeed /= 3;
        _rollingVelocity = -_rollingVelocity;
    } else {
        _currentRollingSpeed = 0;
    }
}

void NewBall::CheckWalls() {
    FieldWall::Touch(transform().Position(), touching_,
                     [this](const std::string& tag) { OnTriggerEnter(tag); });
}

void NewBall::Update() {
    if (_isMoving) MoveBall();
    if (_isHit) SetScale();
    if (_isRolling) RollBall();
    CheckWalls();
}
