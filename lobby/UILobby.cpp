/*
 * Leads from the play button to a match: StartMatching picks the kind of match and asks
 * GameLiftManager for it, the event methods pass the answers to the home page, and two routines
 * load the scene for a live match or a replay. Both routines go through the same loading scene and
 * differ in the live flag they leave in GlobalData.
 */
#include "lobby/UILobby.h"

#include "core/BGMPlayer.h"
#include "core/FirebaseMng.h"
#include "core/GameConstant.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "core/VibrationPlayer.h"
#include "data/LocalInventory.h"
#include "lobby/UIHome.h"
#include "match/GameLiftManager.h"

namespace {

void MatchFoundCue() {
    if (auto* music = BGMPlayer::Instance()) music->StopBGM();
    if (auto* sound = SoundPlayer::Instance()) sound->Play(SoundPlayer::SOUND::PLAYBALL);
}

}  // namespace

void UILobby::Awake() {
    ClaimInstance();
}

void UILobby::StartMatching() {
    // Without the manager nothing below runs, so no preference or counter changes for a search
    // that cannot start.
    auto* gameLift = GameLiftManager::Instance();
    if (!gameLift) return;
    using MatchType = GameLiftManager::MatchType;
    const int tutorial = PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED);
    // The tutorial returns early, so it neither uses up a forced bot match nor logs the deck
    // preset.
    if (tutorial == 1 || tutorial == -1) {
        gameLift->StartMatchmaking(MatchType::TUTORIAL_BOT, 0, true);
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::DOING_PLAYBALL_TUTORIAL, true);
        return;
    }
    if (GameConstant::selectedDeckPreset == 1 &&
        !PlayerPrefManager::GetBoolForKey(PlayerPrefManager::FIRST_SELECTED_DECK_PRESET_SECOND)) {
        FirebaseMng::FirebaseLog("use_preset_01", "use_preset_01", "use_preset_01");
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::FIRST_SELECTED_DECK_PRESET_SECOND, true);
    }
    MatchType type = MatchType::NORMAL;
    auto* inventory = LocalInventory::Instance();
    // The counter rises when the search starts, not when a match is played. With a limit of 3,
    // values 0, 1 and 2 give bots, and at 3 the next test decides. Without an inventory the match
    // stays normal.
    if (inventory && inventory->GetDataInt("ForceBotMatch") < GameConstant::_ForceBotMatchCount) {
        type = MatchType::BOT;
        inventory->AddLocalData_GOOD("ForceBotMatch", 1);
    } else if (inventory && inventory->GetDataInt("Match_PlayerMatchDisable") == 1) {
        type = MatchType::BOT;
    }
    gameLift->StartMatchmaking(type, 0, true);
}

void UILobby::OnMatchStartResult() {
    if (auto* home = UIHome.get()) home->OnMatchStartResult();
}

void UILobby::OnMatchSuccess() {
    if (auto* home = UIHome.get()) home->OnMatchSuccess();
}

void UILobby::OnMatchCancel() {
    if (auto* home = UIHome.get()) home->OnMatchCancel();
}

void UILobby::OnMatchTimeOut() {
    if (auto* home = UIHome.get()) home->OnMatchTimeOut();
}

void UILobby::OnGameStart() {
    MatchFoundCue();
    if (auto* vibration = VibrationPlayer::Instance()) vibration->SetVibration(0);
    if (auto* home = UIHome.get()) home->OnGameStart();
}

engine::Routine UILobby::LoadGamePlayScene() {
    co_await engine::Wait(kLoadDelaySeconds);
    // The flags are set before LoadLevel, so they are in place when the scene changes.
    if (auto* data = GlobalData::Instance()) {
        data->IsTutorial = false;
        data->SetIsLive(true);
    }
    LevelManager::LoadLevel(LevelManager::SCENE::LOADING);
}

void UILobby::StartLoadGamePlayScene() {
    StartRoutine(LoadGamePlayScene());
}

void UILobby::OnReplaySuccess() {
    MatchFoundCue();
    StartRoutine(LoadReplayScene());
}

engine::Routine UILobby::LoadReplayScene() {
    co_await engine::Wait(kLoadDelaySeconds);
    if (auto* data = GlobalData::Instance()) {
        data->IsTutorial = false;
        data->SetIsLive(false);
    }
    LevelManager::LoadLevel(LevelManager::SCENE::LOADING);
}
