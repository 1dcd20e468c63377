#pragma once

#include <array>
#include <string>

#include "core/NotchRepositioner.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "match/boards/CardDeckBoard.h"
#include "match/live/Scoreboard.h"
#include "match/net/TacticCard.h"

namespace engine {
class GameObject;
}
namespace gui {
class ClipPlayer;
class Label;
class Sprite;
class TweenAlpha;
class TweenColor;
}  // namespace gui
class BattingBar;
class TacticCardBtnSlot;
class TibSpriteChanger;

enum class InGameErrorMessage {
    COST = 0,
    INSTANT = 1,
    CONDITION = 2,
    MERCYRULE_HOME = 3,
    MERCYRULE_AWAY = 4
};

// The match screen: the head-up display over the field. It holds the two card boards, the
// scoreboard and the batting bar, and shows the inning banner, the turn-start label, the result
// labels and out and safe marks of a play, and the fade between half innings. It keeps no match
// state: every decision reads the match manager's stored messages. It starts the field's play of
// each result and takes the field's callbacks during and at the end of it.
class UIMainGame : public engine::Component, public NotchRepositioner {
public:
    static constexpr int TacticCardNum = 5;
    static constexpr const char* kInningClip = "MainGame_inning";
    static constexpr const char* kTurnStartTrigger = "play";
    static constexpr float kInningClipSpeed = 0.7f;

    enum class ResultType {
        STRIKE = 0,
        BALL = 1,
        FULL_COUNT = 2,
        HIT = 3,
        DOUBLE = 4,
        TRIPLE = 5,
        HOMERUN = 6
    };
    enum class OutType { B1 = 0, B2 = 1, B3 = 2, HOME = 3, FIELD = 4 };
    static constexpr int kResultTypeCount = 7;
    static constexpr int kOutTypeCount = 5;

    // ---- operations each kind of match screen may override
    virtual void Init();
    virtual void HideUI();
    virtual void OnTurnReady();
    // The roulette of the stored result, a preview of one card, and the bar's fade-out; each
    // does nothing while the screen has no batting bar.
    virtual void SetBattingBar();
    virtual void SetBattingBar(const match::net::TacticCard& tacticCard);
    virtual void HideBattingBar(float tweenDuration);
    // Starts the field's play of the stored result. Without a field in the scene the play is
    // over at once: its runs are counted, its result label shows and the end-of-play step runs.
    virtual void PlayBall();
    // The end of a play, from the field's last task.
    virtual void OnFinishResultFinal();
    virtual void OnSendTurnReady() {}
    virtual void OnSendPlay() {}
    virtual void OnSendChat() {}
    virtual void KeyBackClicked() {}
    virtual void ShowErrorMessage(InGameErrorMessage /*message*/) {}

    // ---- accessors
    ::Scoreboard* Scoreboard() const { return _scoreboard.get(); }
    CardDeckBoard* DeckBoardHome() const { return _deckBoardHome.get(); }
    CardDeckBoard* DeckBoardAway() const { return _deckBoardAway.get(); }

    // Makes room for a display notch; the screen fit calls it once the notch sizes are known.
    void RepositionUINotch() override;
    void PlayFade();
    void OnFinishPlayFade();
    void ShowInningInfo();
    void SetScoreboard();
    void SetResultTacticCard();
    void MoveResultCard();
    // The result label of the play, with its narration; called by the field.
    void ShowResultFinal();
    void ShowState(const std::string& state);
    void ShowResult(ResultType type);
    void ShowBaseOut(OutType type);
    void ShowBaseSafe();
    // One more run on the batting side, up to the result's score; called by the field per run.
    void AddScore();
    void ShowEmoticonAway(int index);
    void ShowEmoticonHome(int index);
    // Hand card input, always for the home-side board.
    void OnClickCard(TacticCardBtnSlot* cardSlot);
    void OnDragCardStart(TacticCardBtnSlot* cardSlot);
    void OnDragCardSuccess(TacticCardBtnSlot* cardSlot);
    void OnDragUnabledCard(TacticCardBtnSlot* cardSlot);
    void OnDragCardRelease();

    // The field tree type of a pitching result (BT_NONE 0 for a value it does not know).
    static int BTTypeOf(int pitchingResult);

    // ---- set in the scene
    engine::Ref<engine::GameObject> _goInning;
    engine::Ref<TibSpriteChanger> _sprChangerInning;
    engine::Ref<gui::Sprite> _sprInningUp;
    engine::Ref<gui::Sprite> _sprInningDown;
    engine::Ref<gui::ClipPlayer> _TurnStartLabelAnimation;
    engine::Ref<gui::Label> _TurnStartLabel;
    engine::Ref<engine::GameObject> _goState;
    engine::Ref<gui::TweenAlpha> _taState;
    engine::Ref<gui::TweenAlpha> _taStateShadow;
    engine::Ref<TibSpriteChanger> _sprChangerState;
    std::array<engine::Ref<engine::GameObject>, kResultTypeCount> _listGoResult;
    std::array<engine::Ref<engine::GameObject>, kOutTypeCount> _listGoOut;
    engine::Ref<engine::GameObject> _goSafe;
    engine::Ref<gui::TweenColor> _tcFade;
    engine::Ref<engine::GameObject> _uiTop;
    engine::Ref<engine::GameObject> _uiTopLeft;
    engine::Ref<engine::GameObject> _uiBottom;
    engine::Ref<::Scoreboard> _scoreboard;
    engine::Ref<CardDeckBoard> _deckBoardHome;
    engine::Ref<CardDeckBoard> _deckBoardAway;
    engine::Ref<BattingBar> _battingBar;

protected:
    // The common end of a play; false when the game is over and nothing follows.
    bool FinishPlay(bool closeEmoticon);
    virtual void OnGameEnd();
};
