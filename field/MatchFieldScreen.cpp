/*
 * Passes field events on to the match screen, which is looked up afresh on every call, so no
 * pointer outlives a scene change.
 */
#include "field/MatchFieldScreen.h"

#include "match/live/GamePlayManager.h"
#include "match/live/Scoreboard.h"
#include "match/live/UIMainGame.h"

namespace {
// A manager already being destroyed counts as absent.
UIMainGame* Screen() {
    auto* m = GamePlayManager::Instance();
    return m && !m->IsDestroying() ? m->UIMainGame() : nullptr;
}
}  // namespace

void MatchFieldScreen::ShowResultFinal() {
    if (auto* s = Screen()) s->ShowResultFinal();
}
void MatchFieldScreen::ShowBaseOut(OutType outType) {
    // The cast keeps the number, so both OutType enums must use equal values.
    if (auto* s = Screen()) s->ShowBaseOut(static_cast<UIMainGame::OutType>(outType));
}
void MatchFieldScreen::ShowBaseSafe() {
    if (auto* s = Screen()) s->ShowBaseSafe();
}
void MatchFieldScreen::AddScore() {
    if (auto* s = Screen()) s->AddScore();
}
void MatchFieldScreen::OnFinishResultFinal() {
    if (auto* s = Screen()) s->OnFinishResultFinal();
}
// Answers false when the screen or its scoreboard is missing.
bool MatchFieldScreen::IsTwoOut() const {
    auto* s = Screen();
    return s && s->Scoreboard() && s->Scoreboard()->IsTwoOut();
}
