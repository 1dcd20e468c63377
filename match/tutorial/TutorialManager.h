#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "match/net/SCPlayResult.h"
#include "match/net/SCTurnStart.h"
#include "match/net/TacticCard.h"

namespace engine {
class GameObject;
}
namespace gui {
class BoxCollider;
class Label;
class Texture;
}  // namespace gui
class EmoticonSlot;
class TacticCardBtnSlot;
class TibLabelParser;

// The offline first match: it stands in for the game server, handing the match manager scripted
// turn starts and, for each decided card, a scripted result, and guides the player through the
// first three turns with texts, a pointing hand and highlighted objects over a dark background.
class TutorialManager : public engine::Singleton<TutorialManager> {
public:
    static constexpr int kScriptedTurns = 3;
    static constexpr int kMaxCost = 15;
    static constexpr int kCostPerFreeTurn = 3;
    static constexpr int kDepthRaise = 100;

    // The match-success record of the tutorial match, stored in GlobalData.
    static void FakeMatchSucess();
    // A tutorial card at level 10 from its table row.
    static match::net::TacticCard MakeTempTacticCard(const std::string& assetCode);

    void Init();
    void OnFinishResultShow();
    void PlayCard(const match::net::TacticCard& card);
    void FakeTurnStart();
    void FakePlayResult(const match::net::TacticCard& card);
    engine::Routine StopGame();
    engine::Routine ShowDescDelay(float delay);
    void ShowDescription();
    void HideDescription();
    void OnClickBlackBg();
    void SetBgClickEnabled(bool enabled);
    void HighlightObjects();
    void StopHighlight();
    void SetEmote(int index);
    void DisplayTouchHelp();
    void ResumeGame();
    static void FirebaseEvent(const std::string& descCode);

    // The tutorial match runs and its first turns hold the card showdown for a text.
    static bool HoldsShowdown();
    static TutorialManager* Running();

    bool IsGameStop() const { return _isGameStop; }
    int Turn() const { return turn; }
    bool IsPlayable() const { return _isPlayable; }
    const std::string& CurrentText() const;
    const std::vector<engine::Ref<engine::GameObject>>& NowHighlights() const { return nowHighlights; }
    const match::net::SCPlayResult& LastPlayResult() const { return _playResult; }

    engine::Ref<engine::GameObject> _desc;
    engine::Ref<TibLabelParser> _lbparserDesc;
    engine::Ref<engine::GameObject> _bgBlack;
    std::vector<engine::Ref<TacticCardBtnSlot>> _tacticCards;
    engine::Ref<engine::GameObject> _goTouchHelp;
    engine::Ref<gui::Texture> _texTouchHelpCard;
    engine::Ref<gui::Label> _lbTouchHelpCardCost;
    engine::Ref<TibLabelParser> _lbpTouchHelpCardName;
    std::vector<engine::Ref<engine::GameObject>> _highlightedObjects;
    std::vector<int> _highlightedObjectsCount;
    std::vector<engine::Ref<EmoticonSlot>> _emoticonSlots;

private:
    TacticCardBtnSlot* Slot(int index) const;

    std::vector<engine::Ref<engine::GameObject>> nowHighlights;
    int turn = -1;
    int _costBefore = 4;
    int _costBefore_Enemy = 5;
    bool _isPlayable = false;
    bool _isGameStop = false;
    std::deque<std::string> _nowDescs;
    std::vector<match::net::SCTurnStart> turnStarts;
    match::net::SCPlayResult _resultForInit;
    match::net::SCPlayResult _playResult;
    std::deque<engine::Ref<engine::GameObject>> _highlightedObjectsQueue;
    std::deque<int> _highlightedObjectsCountQueue;
    engine::Ref<gui::BoxCollider> _colliderBG;
    std::size_t _descGroup = 0;
    std::size_t _emoteCursor = 0;
};
