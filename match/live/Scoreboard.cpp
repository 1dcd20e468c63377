/*
 * Copies the match manager's last play result and turn start onto dots, labels and warning marks.
 * SetScoreBoard writes everything at once, while AddScore reads the number a run label shows and
 * raises it by one towards the result's score. A full refresh in the middle of a play therefore
 * jumps to the final score and leaves AddScore nothing to add. What is on screen also serves as
 * state: IsTwoOut and the mercy-rule message both ask which objects are active now.
 */
#include "match/live/Scoreboard.h"

#include <charconv>
#include <string>

#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "match/live/GamePlayManager.h"
#include "match/live/UIMainGame.h"

using match::net::InningMode;
using match::net::TeamType;

namespace {

// Shows the first `count` dots of a list and hides the rest; a count beyond the list shows all.
void ShowDots(const std::vector<engine::Ref<engine::GameObject>>& dots, int count) {
    // The cast keeps the comparison signed, so a negative count hides every dot, as 0 does. With
    // three dots and a count of 2, dots 0 and 1 show and dot 2 is hidden.
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (auto* dot = dots[i].get()) dot->SetActive(static_cast<int>(i) < count);
}

void SetNumber(const engine::Ref<gui::Label>& label, int value) {
    if (auto* l = label.get()) l->SetText(std::to_string(value));
}

bool Shown(const engine::Ref<gui::Sprite>& sprite) {
    auto* s = sprite.get();
    return s && s->gameObject()->ActiveSelf();
}

}  // namespace

void Scoreboard::SetScoreBoard() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const auto& result = match->PlayResultMsg();
    ShowDots(_listGoDotBall, result.BallCount);
    ShowDots(_listGoDotStrike, result.StrikeCount);
    ShowDots(_listGoDotOut, result.OutCount);
    SetNumber(_lbScoreHome, result.HomeScore);
    SetNumber(_lbScoreAway, result.AwayScore);
    SetNumber(_lbInning, result.Inning);
    const bool top = result.InningMode == InningMode::TOP;
    if (auto* up = _sprInningUp.get()) up->gameObject()->SetActive(top);
    if (auto* down = _sprInningDown.get()) down->gameObject()->SetActive(!top);

    const auto& turn = match->TurnStartMsg();
    // If both warnings are set, the home side wins. The HOME passed when switching off has no
    // effect, because SetMercyRule returns before it reads the team.
    if (turn.IsWarningMercyRuleAway || turn.IsWarningMercyRuleHome)
        SetMercyRule(true, turn.IsWarningMercyRuleHome ? TeamType::HOME : TeamType::AWAY);
    else
        SetMercyRule(false, TeamType::HOME);
}

void Scoreboard::AddScore() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const auto& result = match->PlayResultMsg();
    const bool bottom = result.InningMode == InningMode::BOTTOM;
    auto* label = (bottom ? _lbScoreHome : _lbScoreAway).get();
    if (!label) return;
    const int target = bottom ? result.HomeScore : result.AwayScore;
    const std::string& text = label->Text();
    // Stays 0 when the label holds no number, so the first run then shows 1. With "3" on the label
    // and a target of 5, successive calls show 4 and 5 and then change nothing.
    int shown = 0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    if (shown >= target) return;
    label->SetText(std::to_string(shown + 1));
}

void Scoreboard::SetMercyRule(bool enable, TeamType baseType) {
    auto* home = _sprHomeMercyRuleWarning.get();
    auto* away = _sprAwayMercyRuleWarning.get();
    if (!home || !away) return;
    if (!enable) {
        home->gameObject()->SetActive(false);
        away->gameObject()->SetActive(false);
        return;
    }
    // A message only when a mark comes up while none was shown.
    if (!Shown(_sprHomeMercyRuleWarning) && !Shown(_sprAwayMercyRuleWarning)) {
        // This runs before the marks change below; afterwards one would already be active and the
        // message would never appear. A warning that moves from one team to the other stays
        // silent, but one that was cleared and returns is announced again.
        if (auto* match = GamePlayManager::Instance()) {
            if (auto* screen = match->UIMainGame())
                screen->ShowErrorMessage(baseType == TeamType::AWAY ? InGameErrorMessage::MERCYRULE_AWAY
                                                                    : InGameErrorMessage::MERCYRULE_HOME);
        }
    }
    away->gameObject()->SetActive(baseType == TeamType::AWAY);
    home->gameObject()->SetActive(baseType == TeamType::HOME);
}

void Scoreboard::OnClickHomeMercyRuleWaring() {
    if (auto* match = GamePlayManager::Instance())
        if (auto* screen = match->UIMainGame()) screen->ShowErrorMessage(InGameErrorMessage::MERCYRULE_HOME);
}

void Scoreboard::OnClickAwayMercyRuleWaring() {
    if (auto* match = GamePlayManager::Instance())
        if (auto* screen = match->UIMainGame()) screen->ShowErrorMessage(InGameErrorMessage::MERCYRULE_AWAY);
}

bool Scoreboard::IsTwoOut() const {
    // ShowDots lights dots from the front, so dot 1 being active means at least two outs as last
    // drawn, not as last received.
    if (_listGoDotOut.size() < 2) return false;
    auto* dot = _listGoDotOut[1].get();
    return dot && dot->ActiveSelf();
}
