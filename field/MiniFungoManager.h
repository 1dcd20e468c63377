#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "field/BezierCurve.h"
#include "field/MiniFungo_Ball.h"
#include "field/NewHitter.h"
#include "field/NewPitcher.h"

// A small batting game: the pitcher pitches on a random rhythm, one button swings, and a swing
// timed inside a fixed window sends the ball out on the home-run path, pulled or pushed by how
// early or late it came. It has no score and no end.
class MiniFungoManager : public engine::Component {
public:
    struct Scene {
        NewPitcher* pitcher = nullptr;
        NewHitter* batter = nullptr;
        MiniFungo_Ball* ball = nullptr;
        // Must be the curve in the home-run slot of the ball's curve set.
        BezierCurve* homerunCurve = nullptr;
    };
    explicit MiniFungoManager(const Scene& scene);

    // The swing button.
    void OnClickBatting();

    // A swing checked `d` seconds before the perfect moment is a hit.
    static bool IsHit(float d);
    // The direction of a hit, in degrees (90 straight out), for timing `d` and the spread `r`.
    static float HitAngle(float d, int r);

    bool IsSwing() const { return _IsSwing; }
    float BattingElapsedTimer() const { return _BattingElapsedTimer; }
    float PitchDelayTime() const { return _PitchDelayTime; }

    void Start() override;
    void Update() override;

private:
    void Pitching();
    void CheckTiming();
    engine::Routine SetBallEnable();
    engine::Routine PitcherSetDefault();
    engine::Routine BatterMotionDelay();
    engine::Routine BatterSetDefault();

    engine::Ref<NewPitcher> _Pitcher;
    engine::Ref<NewHitter> _Batter;
    engine::Ref<MiniFungo_Ball> _Ball;
    engine::Ref<BezierCurve> _BezierCurve_Homerun;
    float _BattindDelay = 0.3f;
    float _BattingElapsedTimer = 0;
    float _PerfectTiming = 0.3335f;
    float _ElapsedTime = 0;
    float _PitchDelayTime = 4;
    bool _GameStarted = false;
    bool _IsSwing = false;
};
