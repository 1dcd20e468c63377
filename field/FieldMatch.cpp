/*
 * Answers the field's questions about the running match and passes play events on to the match
 * screen. The queries go through Manager, and without one they fall back to fixed answers: batting
 * is true, live and away are false, and the play result and runners are default-constructed.
 * Curves returns null in that case even though the stored set is kept. Screen calls need both a
 * manager and a screen and are otherwise dropped.
 */
#include "field/FieldMatch.h"

#include "core/GlobalData.h"
#include "engine/Object.h"
#include "field/CurveManager.h"
#include "match/live/GamePlayManager.h"
#include "match/net/SCMatchSucess.h"

namespace {
engine::Ref<CurveManager> gCurves;
}

GamePlayManager* FieldMatch::Manager() {
    auto* m = GamePlayManager::Instance();
    // A manager that is being destroyed counts as absent, so the field switches to its defaults
    // during teardown.
    return m && !m->IsDestroying() ? m : nullptr;
}

bool FieldMatch::IsLive() {
    auto* m = Manager();
    return m && m->PlayType() == GamePlayManager::PLAY_TYPE::LIVE;
}

bool FieldMatch::IsLocalAway() {
    if (!IsLive()) return false;
    auto* g = GlobalData::Instance();
    // A live field without a match-success message plays as the home side.
    return g && g->MatchSuccess() && g->MatchSuccess()->HomeAway == match::net::TeamType::AWAY;
}

bool FieldMatch::IsOffense() {
    auto* m = Manager();
    return m ? m->IsOffense() : true;
}

const match::net::SCPlayResult& FieldMatch::PlayResult() {
    // Static, because the function returns a reference that must outlive the call.
    static const match::net::SCPlayResult none;
    auto* m = Manager();
    return m ? m->PlayResultMsg() : none;
}

const std::vector<match::net::RunnerInfo>& FieldMatch::Runners() {
    static const std::vector<match::net::RunnerInfo> none;
    auto* m = Manager();
    return m ? m->ListRunnerInfo() : none;
}

CurveManager* FieldMatch::Curves() {
    return HasManager() ? gCurves.get() : nullptr;
}
void FieldMatch::SetCurves(CurveManager* curves) {
    gCurves = curves;
}

void FieldMatch::ShowResultFinal() {
    if (HasManager() && screen_) screen_->ShowResultFinal();
}
void FieldMatch::ShowBaseOut(FieldScreen::OutType outType) {
    if (HasManager() && screen_) screen_->ShowBaseOut(outType);
}
void FieldMatch::ShowBaseSafe() {
    if (HasManager() && screen_) screen_->ShowBaseSafe();
}
void FieldMatch::AddScore() {
    if (HasManager() && screen_) screen_->AddScore();
}
void FieldMatch::OnFinishResultFinal() {
    if (HasManager() && screen_) screen_->OnFinishResultFinal();
}
bool FieldMatch::IsTwoOut() {
    return HasManager() && screen_ && screen_->IsTwoOut();
}

void FieldMatch::OnRunnerOut(match::net::BaseType base) {
    using B = match::net::BaseType;
    using O = FieldScreen::OutType;
    ShowBaseOut(base == B::B1 ? O::B1 : base == B::B2 ? O::B2 : base == B::B3 ? O::B3 : O::HOME);
}
