#pragma once

namespace engine {
class GameObject;
}
class CardDeckBoard;
class CardDeckBoardLiveMine;
class CardDeckBoardLiveOther;
class CardDeckBoardReplay;
class UIMainGameReplay;
class CostIcon;
class TacticCardBtnSlot;
class TacticCardSimpleSlot;
class UIMainGame;
class UIMainGameLive;
class TutorialManager;

// Builders of the card boards and their card views, laid out as the match screens place them.
namespace cardboards {

TacticCardBtnSlot* BuildHandCard(engine::GameObject* parent, engine::GameObject* dropZone, float x);
TacticCardSimpleSlot* BuildSimpleCard(engine::GameObject* parent, float x);
CostIcon* BuildCostIcon(engine::GameObject* parent, float x);
// The result card at height `y` over the board, its tweens, badge and light sweep, and the board's
// card clips with `prefix`.
void BuildResultCard(CardDeckBoard* board, const char* prefix, float y);
CardDeckBoardLiveMine* BuildLiveMine(engine::GameObject* parent);
CardDeckBoardLiveOther* BuildLiveOther(engine::GameObject* parent);
// The live screen's two boards, the batting bar, the two win cards and the tutorial's guide.
void BuildLiveBoards(UIMainGameLive* screen, engine::GameObject* top, engine::GameObject* bottom);
// The tutorial's guide over the live screen: speech box, dark background, guide emoticons,
// pointing hand, and the objects each guide step highlights.
TutorialManager* BuildTutorial(UIMainGameLive* screen, CardDeckBoardLiveMine* home,
                               CardDeckBoardLiveOther* away);
// One team's replay board: the home team's at the bottom, the away team's at the top.
CardDeckBoardReplay* BuildReplayBoard(engine::GameObject* parent, bool home);
// The replay screen's two boards, batting bar, win cards and playback buttons.
void BuildReplayControls(UIMainGameReplay* screen, engine::GameObject* topLeft, engine::GameObject* top,
                         engine::GameObject* bottom);

}  // namespace cardboards
