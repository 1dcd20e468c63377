/*
 * Shows the opponent's half of a live match: team name, flag, result card and showdown. It reads
 * the same play result as the player's board with the two cards swapped, and runs the same steps
 * from filling the card to returning its cost. It keeps no hand, timer or cost count, and it
 * leaves starting the play to the player's board.
 */
#include "match/boards/CardDeckBoardLiveOther.h"

#include <cctype>
#include <cmath>

#include "core/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Texture.h"
#include "match/boards/TacticCardSimpleSlot.h"
#include "match/live/GamePlayManager.h"
#include "match/net/SCMatchSucess.h"
#include "match/tutorial/TutorialManager.h"
#include "ui/PopupObtainer.h"

// Rounds up, so a returned 0.5 makes 2.5 and sends three tokens.
int CardDeckBoardLiveOther::ReturnTokenCount(float returnCost) {
    if (returnCost <= 0.01f) return 0;
    return static_cast<int>(std::ceil(returnCost * costIconPerCost));
}

// Accepts exactly two letters and lowers them, so "KR" gives "kr". Other input gives an empty
// name, which Init takes as no flag. The unsigned cast is needed because std::isalpha is undefined
// for negative values.
std::string CardDeckBoardLiveOther::FlagTextureOf(const std::string& countryCode) {
    if (countryCode.size() != 2) return {};
    std::string code;
    for (char c : countryCode) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

void CardDeckBoardLiveOther::Init() {
    CardDeckBoard::Init();
    auto* data = GlobalData::Instance();
    const auto* success = data ? data->MatchSuccess().get() : nullptr;
    // Without match data the name is blank and the flag hidden, so nothing of an earlier opponent
    // stays on screen.
    if (auto* name = _lbTeamName.get()) name->SetText(success ? success->OpponentTeamName : std::string());
    if (auto* flag = _texFlag.get()) {
        const std::string texture =
            success && success->OpponentCountry ? FlagTextureOf(*success->OpponentCountry) : std::string();
        flag->gameObject()->SetActive(!texture.empty());
        if (!texture.empty()) flag->SetTexture(texture);
    }
    for (auto& view : _listTacticCardSimpleSlot)
        if (auto* v = view.get()) v->gameObject()->SetActive(false);
}

void CardDeckBoardLiveOther::SetResultTacticCard() {
    if (auto* match = GamePlayManager::Instance())
        FillResultCard(match->PlayResultMsg().OpponentUseTacticCard);
}

void CardDeckBoardLiveOther::MoveResultCard() {
    ShowResultCard(true);
    PlayAnimation(CARD_ANIM::CARD_IN);
    auto* match = GamePlayManager::Instance();
    const bool sweep = match && match->PlayResultMsg().OpponentUseTacticCard.IsActivateEffect &&
                       !match->PlayResultMsg().MyUseTacticCard.IsActivateEffect;
    StartRoutine(FinishDelay(sweep));
}

void CardDeckBoardLiveOther::OnFinishMoveTacticCard() {
    auto* match = GamePlayManager::Instance();
    // During a tutorial hold this board just waits; the player's board starts the guide.
    if (!match || TutorialManager::HoldsShowdown()) return;
    const auto& result = match->PlayResultMsg();
    const Showdown showdown = ShowdownOf(result.OpponentUseTacticCard, result.MyUseTacticCard);
    if (showdown.anim) PlayAnimation(*showdown.anim);
    OnReturnResultCard(showdown.hasDelay);
}

void CardDeckBoardLiveOther::OnReturnResultCard(bool hasDelay) {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const auto& result = match->PlayResultMsg();
    const auto& card = result.OpponentUseTacticCard;
    if (!card.IsDestroy) return;
    if (card.IsActivateEffect) {
        // The opponent bats when the player is not on offense, hence the negation.
        HandOffWinCard(card, !match->IsOffense(), hasDelay);
        return;
    }
    const int count = ReturnTokenCount(result.ReturnCost);
    if (count <= 0) return;
    // These tokens fly without a callback, so no gauge or icon changes as they land.
    if (auto* fly = PopupObtainer::Create(PopupObtainer::GOOD_TYPE::COST, ResultCardObject(),
                                          _goResultCardFrom.get(), count))
        fly->StartMove();
}
