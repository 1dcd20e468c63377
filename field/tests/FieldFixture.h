#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tests/EngineFixture.h"
#include "field/BTPlayManager.h"
#include "field/CoreResourceManager.h"
#include "field/FieldBuilder.h"
#include "field/FieldMatch.h"
#include "field/FieldScreen.h"
#include "match/live/GamePlayManager.h"
#include "match/net/SCPlayResult.h"

namespace fieldtest {

using match::net::BaseType;
using match::net::PitchingResultType;
using match::net::RunnerInfo;
using match::net::SCPlayResult;

// A match screen that counts what the field asks of it.
class FakeScreen : public FieldScreen {
public:
    void ShowResultFinal() override { ++results; }
    void ShowBaseOut(OutType t) override { outs.push_back(t); }
    void ShowBaseSafe() override { ++safes; }
    void AddScore() override { ++scores; }
    void OnFinishResultFinal() override { ++finished; }
    bool IsTwoOut() const override { return twoOut; }

    int results = 0, safes = 0, scores = 0, finished = 0;
    bool twoOut = false;
    std::vector<OutType> outs;
};

inline RunnerInfo R(BaseType from, BaseType to, bool out = false) {
    RunnerInfo r;
    r.CurrentBase = from;
    r.DestinationBase = to;
    r.IsOut = out;
    return r;
}

// A fresh engine on the manual clock with a match manager (live, local side home, top half:
// the local side fields unless a result says otherwise), the fake screen and the whole field,
// stepped until the actors are set up.
class FieldTest : public enginetest::EngineTest {
protected:
    FieldTest() {
        match = engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        FieldMatch::SetScreen(&screen);
        field = BuildField(nullptr);
        Frame(2);  // the holder creates the actors in its first frame; they set up in the next
    }
    ~FieldTest() override {
        engine.DestroyAll();
        FieldMatch::SetScreen(nullptr);
        FieldMatch::SetCurves(nullptr);
    }

    static constexpr double kDt = 1.0 / 64;  // exactly representable
    void Frame(int n = 1) { engine.Step(n, kDt); }
    // Steps until the screen has seen the end of the play, at most `seconds`; false on a stall.
    bool RunPlay(double seconds = 10) {
        for (int i = 0; i < seconds / kDt; ++i) {
            if (screen.finished) return true;
            Frame();
        }
        return screen.finished > 0;
    }
    void SetResult(PitchingResultType type, std::vector<RunnerInfo> runners, bool bottom = false) {
        SCPlayResult r;
        r.PitchingResult = type;
        r.Runners = std::move(runners);
        r.InningMode = bottom ? match::net::InningMode::BOTTOM : match::net::InningMode::TOP;
        match->OnPlayResult(r);
    }
    CoreResourceManager& core() { return *field.core; }

    FakeScreen screen;
    GamePlayManager* match = nullptr;
    FieldObjects field;
};

}  // namespace fieldtest
