#pragma once

#include <string>
#include <vector>

#include "match/boards/CardDeckBoard.h"

class TacticCardSimpleSlot;

// The opponent's board in a live match: the opponent's name and flag, a hand kept hidden, and
// each turn the card the opponent played, its side of the showdown and its win card or returned
// cost tokens. It takes no input, sends nothing and leaves the field play to the player's board.
class CardDeckBoardLiveOther : public CardDeckBoard {
public:
    static constexpr const char* kPrefix = "away";

    // Tokens for the returned cost as this board shows them: ceil(cost x 5), none at 0.01 or less.
    static int ReturnTokenCount(float returnCost);
    // The flag texture of a country code: the code in lower case when it is two letters, else
    // nothing (the code comes from the other side and names a packaged file).
    static std::string FlagTextureOf(const std::string& countryCode);

    void Init() override;
    void SetResultTacticCard() override;
    void MoveResultCard() override;
    void OnFinishMoveTacticCard() override;
    void OnReturnResultCard(bool hasDelay) override;
    void PlayAnimation(CARD_ANIM anim) { PlayClip(kPrefix, anim); }

    engine::Ref<gui::Label> _lbTeamName;
    std::vector<engine::Ref<TacticCardSimpleSlot>> _listTacticCardSimpleSlot;
    engine::Ref<engine::GameObject> _goResultCardFrom;
    engine::Ref<gui::Texture> _texFlag;
};
