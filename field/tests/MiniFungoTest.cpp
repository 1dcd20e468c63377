#include <cmath>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "field/MiniFungoBuilder.h"
#include "field/MiniFungoManager.h"

namespace {

using Anim = NewPitcher::ANIM_TYPE;

TEST(MiniFungoTest, TheSwingWindowAndTheHitDirection) {
    struct Window {
        float d;
        bool hit;
    };
    for (Window w : {Window{0, true}, Window{0.13f, true}, Window{0.3335f - 0.2035f, true},
                     Window{-0.0001f, false}, Window{0.1301f, false}, Window{0.0835f, true}})
        EXPECT_EQ(MiniFungoManager::IsHit(w.d), w.hit) << w.d;
    struct Angle {
        float d;
        int r;
        float a;
    };
    for (Angle a : {Angle{0, 0, 49.5f}, Angle{0.03f, 0, 90}, Angle{0.031f, 0, 121.05f}, Angle{0.1f, 0, 90},
                    Angle{0.13f, 0, 76.5f}, Angle{0.03f, -15, 75}, Angle{0.03f, 14, 104}})
        EXPECT_NEAR(MiniFungoManager::HitAngle(a.d, a.r), a.a, 1e-3f) << a.d << " " << a.r;
}

class MiniFungoGame : public enginetest::EngineTest {
protected:
    MiniFungoGame() {
        engine::Random::Seed(7);
        game = BuildMiniFungo(nullptr);
        root = game->gameObject();
        ball = root->GetComponentInChildren<MiniFungo_Ball>(true);
        pitcher = root->GetComponentInChildren<NewPitcher>();
        batter = root->GetComponentInChildren<NewHitter>();
    }
    static constexpr double kDt = 1.0 / 64;
    // Steps until the next pitch starts; false when none comes within 6 s.
    bool NextPitch() {
        for (int i = 0; i < 6 / kDt; ++i) {
            bool before = pitcher->AnimType() == Anim::PITCH;
            engine.Step(1, kDt);
            if (!before && pitcher->AnimType() == Anim::PITCH) return true;
        }
        return false;
    }
    void Seconds(double s) { engine.Step(static_cast<int>(s / kDt + 0.5), kDt); }

    MiniFungoManager* game = nullptr;
    engine::GameObject* root = nullptr;
    MiniFungo_Ball* ball = nullptr;
    NewPitcher* pitcher = nullptr;
    NewHitter* batter = nullptr;
};

TEST_F(MiniFungoGame, APitchComesOnItsRhythmAndAGoodSwingHitsItOut) {
    ASSERT_TRUE(ball && pitcher && batter);
    ASSERT_TRUE(NextPitch());
    EXPECT_FLOAT_EQ(game->BattingElapsedTimer(), -0.3f);
    EXPECT_FALSE(ball->gameObject()->ActiveSelf());
    Seconds(0.3125);  // the throw is out at 0.3 s
    EXPECT_TRUE(ball->gameObject()->ActiveSelf());
    EXPECT_TRUE(ball->IsMoving());
    Seconds(0.4375);  // 0.75 s: the pitch has flown its 0.45 / 1.15 s and the ball is gone
    EXPECT_FALSE(ball->gameObject()->ActiveSelf());
    Seconds(0.3125);  // past 1 s: the pitcher is back at rest
    EXPECT_EQ(pitcher->AnimType(), Anim::IDLE);

    // A tap 0.25 s into the next pitch is a hit; a second tap in the same pitch does nothing.
    float delay = game->PitchDelayTime();
    EXPECT_GE(delay, 3);
    EXPECT_LE(delay, 5);
    ASSERT_TRUE(NextPitch());
    Seconds(0.25);
    game->OnClickBatting();
    EXPECT_EQ(batter->AnimType(), NewHitter::ANIM_TYPE::HIT);
    game->OnClickBatting();
    Seconds(0.3125);
    EXPECT_TRUE(ball->IsMoving());
    EXPECT_TRUE(ball->IsHit());
    auto* homerun = root->FindChild("Curves/BAT_HIT_HOMERUN")->GetComponent<BezierCurve>();
    engine::Vector3 end = (*homerun->ListPoint())[2];
    EXPECT_NEAR(std::hypot(end.x, end.y), 450, 0.01f);
    float angle = std::atan2(end.y, end.x) / 0.017453292f;
    EXPECT_GE(angle, 90 + 7.4f - 15 - 0.5f);  // a tap 0.0835 s early: 97.4 degrees, give or take the spread
    EXPECT_LE(angle, 90 + 7.4f + 14 + 0.5f);
    Seconds(1);  // the hit ball is out of sight at the end of its flight
    EXPECT_FALSE(ball->gameObject()->ActiveSelf());
    EXPECT_EQ(batter->AnimType(), NewHitter::ANIM_TYPE::IDLE);

    // An early tap misses: the pitch flies on.
    ASSERT_TRUE(NextPitch());
    game->OnClickBatting();
    Seconds(0.3125);
    EXPECT_FALSE(ball->IsHit());
}

}  // namespace
