/*
 * Turns the match manager's stored play result into what the player sees. OnTurnReady clears the
 * last play, PlayBall hands the result to the field, and the field calls back for runs, labels and
 * the end of the play. FinishPlay then closes the play: it ends the game, or on a change of sides
 * resets the field and starts the fade, whose end brings up the inning banner. Scene references
 * are checked before use, so a screen without some widget skips that part and carries on.
 */
#include "match/live/UIMainGame.h"

#include <algorithm>

#include "core/DataParser.h"
#include "core/ScreenManager.h"
#include "core/SoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenColor.h"
#include "match/boards/CardDeckBoard.h"
#include "match/live/BattingBar.h"
#include "match/live/EmoticonManager.h"
#include "match/live/FieldLink.h"
#include "match/live/GameFinishResult.h"
#include "match/live/GamePlayManager.h"
#include "match/live/Scoreboard.h"
#include "match/popups/PopupGameOver.h"
#include "ui/TibSpriteChanger.h"

using match::net::PitchingResultType;
using SOUND = SoundPlayer::SOUND;

namespace {

// Field tree types by pitching result value.
constexpr std::array<int, match::net::kPitchingResultTypeCount> kBTTypeByPitchingResult = {
    0,   // NONE
    1,   // STRIKE: BT_THROW_STRIKE
    2,   // BALL: BT_THROW_BALL
    2,   // FOUR_BALL
    1,   // STRIKE_OUT
    8,   // OUT: BT_FLY_OUT
    3,   // HIT: BT_HIT
    4,   // DOUBLE_HIT: BT_DOUBLE_HIT
    5,   // TRIPLE_HIT: BT_TRIPLE_HIT
    6,   // HOMERUN: BT_HOMERUN
    9,   // DOUBLE_PLAY: BT_DOUBLE_PLAY
    2,   // INTENTIONAL_WALK
    10,  // PICK_OFF: BT_PICK_OFF
    11,  // PITCH_OUT: BT_PITCH_OUT
    12,  // SACRIFICE_BUNT: BT_BUNT
    3,   // HIT_RUN
    7,   // STEAL_BASE: BT_STEAL
    2,   // FULL_COUNT
    1,   // TWO_STRIKE
    16,  // DEAD_BALL: BT_PITCH_BEAN_BALL
    2,   // THREE_BALL
    13,  // WILD_PITCH: BT_WILD_PITCH
    14,  // PICK_OFF_FAIL: BT_PICK_OFF_FAIL
    15,  // PITCH_OUT_FAIL: BT_PITCH_OUT_FAIL
};

void PlaySound(SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (auto* object = go.get()) object->SetActive(active);
}

void SetActive(const engine::Ref<gui::Sprite>& sprite, bool active) {
    if (auto* s = sprite.get()) s->gameObject()->SetActive(active);
}

// Shows the object and plays its own clip from the start.
void ShowAnimated(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    // Stopping first makes a clip that is still running from an earlier play start over.
    if (auto* clips = go->GetComponent<gui::ClipPlayer>()) {
        clips->Stop();
        clips->Play();
    }
}

GamePlayManager* Match() {
    return GamePlayManager::Instance();
}

}  // namespace

int UIMainGame::BTTypeOf(int pitchingResult) {
    // Both bounds are checked before the cast to an unsigned index. Position 9, HOMERUN, gives 6,
    // while -1 or a value past the end of the table gives 0.
    if (pitchingResult < 0 || pitchingResult >= static_cast<int>(kBTTypeByPitchingResult.size())) return 0;
    return kBTTypeByPitchingResult[static_cast<std::size_t>(pitchingResult)];
}

void UIMainGame::Init() {
    // The fade stays off until PlayFade has set its finish handler and rewound it. Without a fade
    // tween, the PlayFade call at the end goes straight on to the inning banner before Init
    // returns.
    if (auto* fade = _tcFade.get()) fade->SetEnabled(false);
    HideUI();
    if (auto* board = DeckBoardHome()) board->Init();
    if (auto* board = DeckBoardAway()) board->Init();
    PlayFade();
}

// Clears what a single play put up: the state label, the result labels and the out and safe marks.
// The inning banner is not among them and stays as it is.
void UIMainGame::HideUI() {
    SetActive(_goState, false);
    for (auto& go : _listGoResult) SetActive(go, false);
    for (auto& go : _listGoOut) SetActive(go, false);
    SetActive(_goSafe, false);
}

void UIMainGame::SetBattingBar() {
    if (auto* bar = _battingBar.get()) {
        bar->SetInfo();
        bar->TurnRoulette();
    }
}

void UIMainGame::SetBattingBar(const match::net::TacticCard& tacticCard) {
    if (auto* bar = _battingBar.get()) bar->SetInfo(tacticCard, true);
}

void UIMainGame::HideBattingBar(float tweenDuration) {
    if (auto* bar = _battingBar.get()) bar->FadeOut(tweenDuration);
}

void UIMainGame::OnTurnReady() {
    HideUI();
    if (auto* board = DeckBoardHome()) board->OnTurnReady();
    if (auto* board = DeckBoardAway()) board->OnTurnReady();
    // A full refresh, which brings the run labels to the stored score whatever AddScore has
    // counted so far.
    SetScoreboard();
}

void UIMainGame::PlayBall() {
    auto* match = Match();
    if (!match) return;
    const int type = BTTypeOf(static_cast<int>(match->PlayResultMsg().PitchingResult));
    // True means the field has taken the play and makes the callbacks itself. Going on from here
    // as well would count its runs twice and end the play twice.
    if (FieldLink::PlayBT(type)) return;
    // What the field would report: each run that crosses home plate, then the result.
    for (const auto& runner : match->ListRunnerInfo())
        if (runner.DestinationBase == match::net::BaseType::HOME && !runner.IsOut) AddScore();
    // OnFinishResultFinal is virtual, so a derived screen continues with its own next step even
    // without a field.
    ShowResultFinal();
    OnFinishResultFinal();
}

void UIMainGame::OnFinishResultFinal() {
    FinishPlay(false);
}

bool UIMainGame::FinishPlay(bool closeEmoticon) {
    HideUI();
    auto* match = Match();
    if (!match) return false;
    const auto& result = match->PlayResultMsg();
    // Tested before the change of sides, so a last play that also closes a half inning starts no
    // fade and resets no runners. The false return tells the caller not to ask for another turn.
    if (result.IsGameEnd) {
        OnGameEnd();
        return false;
    }
    if (result.IsOffensiveDefensiveChange || result.IsInningChange) {
        FieldLink::SetGround();
        FieldLink::SetPlayers();
        if (auto* board = DeckBoardHome()) board->HideTacticCards();
        if (auto* board = DeckBoardAway()) board->HideTacticCards();
        // A reference to the manager's own records, so clearing the bases below changes the match
        // data and not a copy. Runners of the old half would otherwise still stand on base for the
        // side that now bats.
        auto& runners = match->ListRunnerInfo();
        // The field holds a fixed number of runner actors; records beyond them are reset but have
        // no actor to hand to.
        const std::size_t actors = FieldLink::RunnerCount();
        for (std::size_t i = 0; i < runners.size(); ++i) {
            runners[i].CurrentBase = match::net::BaseType::NONE;
            runners[i].DestinationBase = match::net::BaseType::NONE;
            if (i < actors) FieldLink::SetRunnerInfo(i, runners[i]);
        }
        // Only the home board is asked to close its emoticon, and only when the caller wants it;
        // the base screen passes false.
        if (closeEmoticon) {
            if (auto* board = DeckBoardHome()) board->CloseEmoticon();
        }
        PlayFade();
        SetScoreboard();
    }
    return true;
}

void UIMainGame::OnGameEnd() {
    // Watching a replay changes no saved data: the popup gets an empty result.
    auto* match = Match();
    PopupGameOver::Create(GameFinishResult(), false, false, true,
                          match && match->PlayResultMsg().IsMercyRule);
}

// Moves the top parts down and the bottom part up by the notch sizes. With sizes of 80 and 30, a
// top part at y 500 goes to 420 and a bottom part at -500 goes to -470. The offsets add to the
// current positions, so each further call moves the parts again.
void UIMainGame::RepositionUINotch() {
    auto* screen = ScreenManager::Instance();
    if (!screen) return;
    auto shift = [](const engine::Ref<engine::GameObject>& go, float dy) {
        if (auto* object = go.get()) {
            auto p = object->transform().LocalPosition();
            p.y += dy;
            object->transform().SetLocalPosition(p);
        }
    };
    shift(_uiTop, -static_cast<float>(screen->NotchTopSize));
    shift(_uiTopLeft, -static_cast<float>(screen->NotchTopSize));
    shift(_uiBottom, static_cast<float>(screen->NotchBottomSize));
}

void UIMainGame::PlayFade() {
    auto* match = Match();
    // Without a match manager this is false, and the defence text is chosen.
    const bool offense = match && match->IsOffense();
    if (auto* label = _TurnStartLabel.get()) {
        const char* id = offense ? "TurnStartLabel_001" : "TurnStartLabel_002";
        auto* strings = DataParser::Instance();
        // Without the string table the id itself is shown as the text.
        label->SetText(strings ? strings->GetStringById(id) : std::string(id));
    }
    if (auto* animation = _TurnStartLabelAnimation.get()) {
        animation->Stop();
        animation->Play(kTurnStartTrigger);
    }
    if (auto* fade = _tcFade.get()) {
        // The handler holds a Ref and asks it again when the fade ends, so a screen destroyed in
        // the meantime is not called.
        engine::Ref<UIMainGame> self(this);
        fade->SetOnFinished([self] {
            if (auto* screen = self.get()) screen->OnFinishPlayFade();
        });
        // Rewinding lets every later fade run from its first colour again, and enabling is needed
        // because Init switched the tween off. The handler is already set by then, so the end of
        // the fade cannot be missed.
        fade->ResetToBeginning();
        fade->SetEnabled(true);
        fade->PlayForward();
    } else {
        // With no fade to wait for, the follow-up runs at once; otherwise the inning banner would
        // never appear.
        OnFinishPlayFade();
    }
}

void UIMainGame::OnFinishPlayFade() {
    ShowInningInfo();
}

void UIMainGame::ShowInningInfo() {
    auto* match = Match();
    if (!match) return;
    auto& result = match->PlayResultMsg();
    // The corrected inning is written back into the manager's stored result, so every later reader
    // sees 1 as well. An inning already above 0 is left alone, and the scoreboard is then not
    // redrawn here.
    if (result.Inning <= 0) {
        result.Inning = 1;
        // The first turn's hand came before this fade ended: its board showed inning 0.
        SetScoreboard();
    }
    // The sprite is chosen by the bare number as its name, so inning 3 asks for "3".
    if (auto* changer = _sprChangerInning.get()) changer->SetSprite(std::to_string(result.Inning));
    const bool top = result.InningMode == match::net::InningMode::TOP;
    SetActive(_sprInningUp, top);
    SetActive(_sprInningDown, !top);
    if (auto* banner = _goInning.get()) {
        banner->SetActive(true);
        if (auto* clips = banner->GetComponent<gui::ClipPlayer>()) {
            // The banner object may still be active from the last change of sides, so activating
            // it alone would not restart its clip.
            clips->Stop();
            clips->Play(kInningClip, kInningClipSpeed);
        }
    }
    PlaySound(SOUND::INNING_CHANGE);
}

void UIMainGame::SetScoreboard() {
    if (auto* board = Scoreboard()) board->SetScoreBoard();
}

void UIMainGame::SetResultTacticCard() {
    if (auto* board = DeckBoardHome()) board->SetResultTacticCard();
    if (auto* board = DeckBoardAway()) board->SetResultTacticCard();
}

void UIMainGame::MoveResultCard() {
    if (auto* board = DeckBoardHome()) board->MoveResultCard();
    if (auto* board = DeckBoardAway()) board->MoveResultCard();
}

// Picks the label by the stored result, in one of two ways: ShowResult turns on an object made for
// that result, and ShowState puts a named picture on the shared state label. TWO_STRIKE looks and
// sounds like STRIKE, and THREE_BALL like BALL. Hits, the full count, the intentional walk and the
// dead ball play no sound from here.
void UIMainGame::ShowResultFinal() {
    auto* match = Match();
    if (!match) return;
    switch (match->PlayResultMsg().PitchingResult) {
        case PitchingResultType::STRIKE:
        case PitchingResultType::TWO_STRIKE:
            PlaySound(SOUND::NARRATION_STRIKE);
            ShowResult(ResultType::STRIKE);
            break;
        case PitchingResultType::BALL:
        case PitchingResultType::THREE_BALL:
            PlaySound(SOUND::NARRATION_BALL);
            ShowResult(ResultType::BALL);
            break;
        case PitchingResultType::FOUR_BALL:
            PlaySound(SOUND::NARRATION_BASEONBALL);
            ShowState("baseOn");
            break;
        case PitchingResultType::STRIKE_OUT:
            PlaySound(SOUND::NARRATION_STRIKEOUT);
            ShowState("strikeOut");
            break;
        case PitchingResultType::HIT:
            ShowResult(ResultType::HIT);
            break;
        case PitchingResultType::DOUBLE_HIT:
            ShowResult(ResultType::DOUBLE);
            break;
        case PitchingResultType::TRIPLE_HIT:
            ShowResult(ResultType::TRIPLE);
            break;
        case PitchingResultType::HOMERUN:
            PlaySound(SOUND::HOMERUN_CELEBRATION);
            ShowResult(ResultType::HOMERUN);
            break;
        case PitchingResultType::INTENTIONAL_WALK:
            ShowState("intentionalWalk");
            break;
        case PitchingResultType::FULL_COUNT:
            ShowResult(ResultType::FULL_COUNT);
            break;
        case PitchingResultType::DEAD_BALL:
            ShowState("hitbypitch");
            break;
        // Other results, such as OUT, DOUBLE_PLAY or STEAL_BASE, get no label here; out and safe
        // marks come from ShowBaseOut and ShowBaseSafe.
        default:
            break;
    }
}

void UIMainGame::ShowState(const std::string& state) {
    // The picture is changed and both alpha tweens are rewound before the object is switched on,
    // so it does not appear with the previous state's picture or alpha.
    if (auto* changer = _sprChangerState.get()) changer->SetSprite(state);
    for (auto* tween : {_taState.get(), _taStateShadow.get()}) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->SetEnabled(true);
        tween->PlayForward();
    }
    SetActive(_goState, true);
}

void UIMainGame::ShowResult(ResultType type) {
    // The enum value is the position in _listGoResult, so the objects set in the scene must follow
    // the enum's order: STRIKE is 0 and HOMERUN, the last, is 6. A value outside the list shows
    // nothing.
    const auto index = static_cast<std::size_t>(type);
    if (index < _listGoResult.size()) ShowAnimated(_listGoResult[index].get());
}

void UIMainGame::ShowBaseOut(OutType type) {
    // The same rule ties OutType to _listGoOut, from B1 at 0 to FIELD at 4.
    const auto index = static_cast<std::size_t>(type);
    if (index < _listGoOut.size()) ShowAnimated(_listGoOut[index].get());
}

void UIMainGame::ShowBaseSafe() {
    ShowAnimated(_goSafe.get());
}

// Adds a single run per call, so a play that brings three runners home needs three calls.
void UIMainGame::AddScore() {
    if (auto* board = Scoreboard()) board->AddScore();
}

// Away stands for the opponent and home for this player, whichever side is batting.
void UIMainGame::ShowEmoticonAway(int index) {
    if (auto* emoticons = EmoticonManager::Instance()) emoticons->ShowOpponentEmoticon(index);
}

void UIMainGame::ShowEmoticonHome(int index) {
    if (auto* emoticons = EmoticonManager::Instance()) emoticons->ShowMyEmoticon(index);
}

void UIMainGame::OnClickCard(TacticCardBtnSlot* cardSlot) {
    if (auto* board = DeckBoardHome()) board->OnClickCard(cardSlot);
}

void UIMainGame::OnDragCardStart(TacticCardBtnSlot* cardSlot) {
    if (auto* board = DeckBoardHome()) board->OnDragCardStart(cardSlot);
}

void UIMainGame::OnDragCardSuccess(TacticCardBtnSlot* cardSlot) {
    if (auto* board = DeckBoardHome()) board->OnDragCardSuccess(cardSlot);
}

void UIMainGame::OnDragUnabledCard(TacticCardBtnSlot* cardSlot) {
    if (auto* board = DeckBoardHome()) board->OnDragUnabledCard(cardSlot);
}

void UIMainGame::OnDragCardRelease() {}
