/*
 * Runs a repeating pitch cycle and judges one swing against it. Update counts towards the next
 * pitch and Pitching restarts the batting timer; a click starts a delayed check that compares that
 * timer with the perfect moment. On a hit the home-run curve is reshaped and the ball sent along
 * it.
 */
#include "field/MiniFungoManager.h"

#include <cmath>

#include "core/SoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

MiniFungoManager::MiniFungoManager(const Scene& s)
    : _Pitcher(s.pitcher), _Batter(s.batter), _Ball(s.ball), _BezierCurve_Homerun(s.homerunCurve) {}

// With the perfect moment at 0.3335, the timer must read between 0.2035 and 0.3335 at the check;
// later than perfect is a miss.
bool MiniFungoManager::IsHit(float d) {
    return d >= 0 && d <= 0.13f;
}

// With r = 0, d = 0 gives k = 40.5 and a direction of 49.5 degrees; d = 0.1 gives k = 0 and 90; d
// = 0.13 gives 76.5.
float MiniFungoManager::HitAngle(float d, int r) {
    float k = d <= 0.03f ? 30 * 45 * (0.03f - d) : 10 * 45 * (d - 0.1f);
    return static_cast<float>(r) - k + 90;
}

void MiniFungoManager::Start() {
    _GameStarted = true;
    _IsSwing = false;
}

void MiniFungoManager::Update() {
    if (!_GameStarted) return;
    float dt = engine::Time::SmoothDeltaTime();
    _ElapsedTime += dt;
    _BattingElapsedTimer += dt;
    if (_ElapsedTime >= _PitchDelayTime) {
        Pitching();
        _ElapsedTime = 0;
        _PitchDelayTime = engine::Random::Range(3.0f, 5.0f);
    }
}

void MiniFungoManager::Pitching() {
    _IsSwing = false;
    if (auto* b = _Ball.get()) {
        b->SetActive(false);
        b->transform().SetLocalEulerAngles({0, 0, 0});
    }
    if (auto* h = _Batter.get()) h->OnIdle();
    if (auto* p = _Pitcher.get()) p->OnPitch();
    // Offsets the 0.3 second wait in SetBallEnable, so the timer reads about zero when the ball is
    // thrown.
    _BattingElapsedTimer = -0.3f;
    StartRoutine(PitcherSetDefault());
    StartRoutine(SetBallEnable());
}

void MiniFungoManager::OnClickBatting() {
    // One swing per pitch: the flag stays set until Pitching clears it.
    if (_IsSwing) return;
    _IsSwing = true;
    if (auto* h = _Batter.get()) h->OnHit();
    StartRoutine(BatterSetDefault());
    StartRoutine(BatterMotionDelay());
}

void MiniFungoManager::CheckTiming() {
    float d = _PerfectTiming - _BattingElapsedTimer;
    if (!IsHit(d)) return;
    if (auto* s = SoundPlayer::Instance()) s->Play(SoundPlayer::SOUND::HOMERUN, 0, 1, false);
    // A hit restarts the wait for the next pitch, leaving the full delay for the flight.
    _ElapsedTime = 0;
    MiniFungo_Ball* ball = _Ball.get();
    BezierCurve* curve = _BezierCurve_Homerun.get();
    if (!ball || !curve) return;
    auto& points = *curve->ListPoint();
    if (points.size() == 3) {
        // Starts the flight where the ball is now. The end point is set 450 units from the origin,
        // and the middle point keeps its place.
        points[0] = ball->transform().LocalPosition();
        float a = HitAngle(d, engine::Random::Range(-15, 15)) * 0.017453292f;
        points[2] = engine::Vector3{std::cos(a), std::sin(a), 0} * 450;
    }
    ball->OnHit(CurveManager::Curve_Type::BAT_HIT_HOMERUN, 1);
    ball->MoveBall();
}

engine::Routine MiniFungoManager::SetBallEnable() {
    co_await engine::Wait(0.3);
    // Fetched after the wait, because the ball may have gone in the meantime.
    if (auto* b = _Ball.get()) {
        b->OnThrown(CurveManager::Curve_Type::PITCH_FAST);
        b->MoveBall();
    }
}

engine::Routine MiniFungoManager::PitcherSetDefault() {
    co_await engine::Wait(1);
    if (auto* p = _Pitcher.get()) p->OnIdle();
}

engine::Routine MiniFungoManager::BatterMotionDelay() {
    // The check follows the click by 0.3 seconds, so a hit needs a click while the timer reads
    // about -0.0965 to 0.0335.
    co_await engine::Wait(_BattindDelay);
    CheckTiming();
}

engine::Routine MiniFungoManager::BatterSetDefault() {
    co_await engine::Wait(1);
    if (auto* h = _Batter.get()) h->OnIdle();
}
