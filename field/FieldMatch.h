#pragma once

#include <vector>

#include "field/FieldScreen.h"
#include "match/net/RunnerInfo.h"
#include "match/net/SCPlayResult.h"

class GamePlayManager;
class CurveManager;

// The field's one way into the running match: the match manager of the scene, its side, its
// play result and runners, its curve set, and the match screen's callbacks. Every call is safe
// without a match manager or a screen (it then answers the defaults the field falls back on).
class FieldMatch {
public:
    static GamePlayManager* Manager();
    static bool HasManager() { return Manager() != nullptr; }
    static bool IsLive();
    // The local side bats in the half of the last play result: live, the home side in the bottom
    // half or the away side in the top half; replay, the bottom half. True without a manager.
    static bool IsOffense();
    // The local player's side is AWAY in a live match.
    static bool IsLocalAway();
    static const match::net::SCPlayResult& PlayResult();
    static const std::vector<match::net::RunnerInfo>& Runners();

    static CurveManager* Curves();
    static void SetCurves(CurveManager* curves);

    static void SetScreen(FieldScreen* screen) { screen_ = screen; }
    static FieldScreen* Screen() { return screen_; }
    static void ShowResultFinal();
    static void ShowBaseOut(FieldScreen::OutType outType);
    static void ShowBaseSafe();
    static void AddScore();
    static void OnFinishResultFinal();
    static bool IsTwoOut();
    // The out mark of a runner's base: B1, B2 and B3 their own, any other the home mark.
    static void OnRunnerOut(match::net::BaseType base);

private:
    static inline FieldScreen* screen_ = nullptr;
};
