/*
 * Drives the matchmaking popup from its creation to the loading of the match. Create fills it
 * through SetInfo, which starts the clock that Update advances while _isCounting holds. The
 * matchmaking events then move it on: a started search enables cancelling, a found match charges
 * the fee once and stops the clock, and a cancel or timeout removes the popup. OnGameStart fills
 * in the opponent and starts a routine that waits, then plays the success clip;
 * OnFinishMatchSuccess asks the lobby to load the game.
 */
#include "match/popups/PopupMatch.h"

#include <algorithm>
#include <cmath>

#include "core/BannerManager.h"
#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "match/live/FlagController.h"
#include "match/net/SCMatchSucess.h"
#include "match/online/GameLiftManager.h"
#include "match/online/MatchHooks.h"
#include "match/popups/MatchPopupTemplates.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"
#include "ui/TibColorWrapper.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSpriteChanger.h"

namespace {

constexpr int kExpectedMin = 15;
constexpr int kExpectedMax = 20;

void SetText(const engine::Ref<gui::Label>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}

// The word the label carries in the player's language (its string-table id is on it).
std::string OwnText(const engine::Ref<gui::Label>& label) {
    auto* l = label.get();
    // The word is read from the parser on the label's own game object, not from the text now
    // showing, so Update can rebuild the label each frame without piling up old seconds. A missing
    // label or parser gives an empty word.
    auto* parser = l ? l->gameObject()->GetComponent<TibLabelParser>() : nullptr;
    return parser ? parser->GetLabelFormat() : std::string();
}

// Enabled and shown are set separately because OnBackBtnClick tests only the enabled state; a
// button that is hidden but still enabled would let the back key cancel.
void ShowButton(const engine::Ref<gui::Button>& button, bool shown, bool enabled) {
    if (auto* b = button.get()) {
        b->SetIsEnabled(enabled);
        b->gameObject()->SetActive(shown);
    }
}

}  // namespace

PopupMatch* PopupMatch::Create(int stadiumCost, int apReward, int stadiumImageIndex, int stadiumStatIndex,
                               bool isAccumulate, bool hasDimmedLayer) {
    RegisterMatchPopupTemplates();
    auto* popups = PopupManager::Instance();
    if (!popups) return nullptr;
    // dynamic_cast passes a null pointer through, so the single check below covers both a failed
    // creation and a popup of another class.
    auto* popup = dynamic_cast<PopupMatch*>(popups->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer));
    if (!popup) return nullptr;
    popup->SetInfo(stadiumCost, apReward, stadiumImageIndex, stadiumStatIndex);
    // The hook runs after SetInfo, so whoever receives the popup finds it already filled. The hook
    // is optional and is tested before the call.
    if (MatchHooks::waitingPopupOpened)
        MatchHooks::waitingPopupOpened(engine::Ref<engine::Component>(popup), false);
    return popup;
}

void PopupMatch::SetInfo(int stadiumCost, int apReward, int stadiumImageIndex, int stadiumStatIndex) {
    BannerManager::_BannerOn = false;
    if (auto* top = _goTopUI.get()) top->transform().SetLocalPosition({0, -35, 0});
    // Cancelling stays disabled until OnMatchStart, which also keeps the back button from stopping
    // a search that has not begun.
    if (auto* cancel = _btnMatchCancel.get()) cancel->SetIsEnabled(false);
    const bool doubled = PlayerPrefManager::GetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS);
    if (auto* label = _goRewardDoubleLabel.get()) label->SetActive(doubled);
    // With the double reward preference set, an apReward of 30 shows as 60. Only the displayed
    // text changes here.
    SetText(_lbReward, std::to_string(doubled ? apReward * 2 : apReward));

    // The flag texture is left as it is when no flag code is found for the player's country.
    if (auto* flag = _texFlagHome.get()) {
        if (auto code = FlagController::CountryFlag(TibUtil::GetCountry()))
            flag->SetTexture("MatchFlag/" + *code);
    }
    auto* inventory = LocalInventory::Instance();
    SetText(_lbTeamNameHome, inventory ? inventory->GetDataText("USER_NAME") : std::string());
    SetText(_lbEloHome, TibUtil::ConvertComma(inventory ? inventory->GetDataInt("Trophy") : 0));

    _expectedTime = engine::Random::Range(kExpectedMin, kExpectedMax + 1);
    // The word is followed by the drawn number: with the word "Expected" and 17, the label reads
    // "( Expected 17s )".
    SetText(_lbExpectedTime, "( " + OwnText(_lbExpectedTime) + " " + std::to_string(_expectedTime) + "s )");

    _stadiumCost = stadiumCost;
    _elapsedTime = 0;
    _isCounting = true;
    Play(ANIM_TYPE::APPEAR);
    // The two indices serve different lookups: the image index picks the picture, name and ribbon,
    // while the stat index finds the stadium row whose cost is charged in OnMatchSuccess.
    _StadiumImageIndex = stadiumImageIndex;
    _StadiumStatIndex = stadiumStatIndex;
    SetStadium(_StadiumImageIndex);
    if (auto* noise = _goNoise.get()) noise->SetActive(false);
    if (auto* ribbon = _cwMapRibbon.get()) ribbon->SetColor(engine::Color::White());
}

void PopupMatch::SetStadium(int index) {
    // The personal ground has no picture of its own in the list; a stray index shows the first.
    const std::size_t picture =
        index >= 0 && index < static_cast<int>(kStadiumNames.size()) ? static_cast<std::size_t>(index) : 0;
    if (auto* map = _spcMap.get()) map->SetSprite(std::string(kStadiumNames[picture]));
    if (auto* name = _lcpMapName.get()) name->SetLabel(index);
    // Ribbon sprites are numbered from one with two digits, so index 0 gives "01" and index 9
    // gives "10". Name and ribbon use the index as passed, not the fallback used for the picture:
    // index 7 shows the first picture with ribbon "08".
    const int ribbon = index + 1;
    if (auto* changer = _sprChangerRibbon.get())
        changer->SetSprite((ribbon < 10 ? "0" : "") + std::to_string(ribbon));
}

void PopupMatch::Update() {
    if (!_isCounting) return;
    _elapsedTime += engine::Time::DeltaTime();
    // The cast drops the fraction, so 12.9 seconds still reads as 12.
    SetText(_lbElapsedTime,
            OwnText(_lbElapsedTime) + " " + std::to_string(static_cast<int>(_elapsedTime)) + "s");
}

void PopupMatch::Play(ANIM_TYPE type) {
    if (auto* clips = _anim.get()) {
        clips->Stop();
        // ANIM_TYPE values index _animNames directly, so the enum and the array must keep the same
        // order.
        clips->Play(_animNames[static_cast<std::size_t>(type)]);
    }
}

void PopupMatch::OnFinishAppear() {
    Play(ANIM_TYPE::WAIT);
}

void PopupMatch::OnBeginMatchStart() {
    if (auto* b = _btnMatchCancel.get()) b->gameObject()->SetActive(false);
}

void PopupMatch::OnMatchStart() {
    ShowButton(_btnMatchCancel, true, true);
}

void PopupMatch::OnMatchSuccess() {
    // The fee is paid once, when the service has found the match (not refunded if the game
    // server then cannot be reached).
    if (!_feePaid) {
        // The flag is set before the row is looked up, so a repeated success event neither charges
        // again nor rewrites the current cost, even if the first one found no row.
        _feePaid = true;
        auto row = LocalMetaDataManager::GetStadium(_StadiumStatIndex);
        auto* inventory = LocalInventory::Instance();
        // A row costing 300 uses 300 coins and stores 300 as the current cost. A missing row or a
        // cost of zero or less uses no coins and stores 0.
        if (row && inventory && row->Cost > 0)
            inventory->UseLocalData_GOOD(GameConstant::coinAssetCode, row->Cost);
        // The match's fee is also what a rematch asks the player to hold.
        if (auto* data = GlobalData::Instance()) data->SetCurrentCost(row ? std::max(row->Cost, 0) : 0);
    }
    // Disabling as well as hiding makes the back button do nothing from here on.
    ShowButton(_btnMatchCancel, false, false);
    SetStadium(_StadiumImageIndex);
    _isCounting = false;
}

void PopupMatch::OnMatchCancel() {
    BannerManager::Init();
    if (auto* popups = PopupManager::Instance()) popups->RemovePopup(this);
}

void PopupMatch::OnMatchTimeOut() {
    PopupCommonAlert::Create("PopupError_Match_001", nullptr, false, true);
    if (auto* popups = PopupManager::Instance()) popups->RemovePopup(this);
}

void PopupMatch::OnGameStart() {
    SetStadium(_StadiumImageIndex);
    auto* data = GlobalData::Instance();
    const auto* success = data ? data->MatchSuccess().get() : nullptr;
    // Without a stored success message the opponent's labels keep their contents, but the popup
    // still goes on to the closing routine, so the match can load.
    if (success) {
        if (success->OpponentCountry)
            if (auto* flags = _flagAwayController.get()) flags->StopAndSetFlag(*success->OpponentCountry);
        SetText(_lbTeamNameAway, success->OpponentTeamName);
        SetText(_lbEloAway, TibUtil::ConvertComma(success->OpponentELO));
    }
    // Stops the clock here too, in case this event arrives without OnMatchSuccess before it.
    _isCounting = false;
    if (auto* l = _lbElapsedTime.get()) l->gameObject()->SetActive(false);
    if (auto* l = _lbExpectedTime.get()) l->gameObject()->SetActive(false);
    StartRoutine(ShowOpponentThenClose());
}

engine::Routine PopupMatch::ShowOpponentThenClose() {
    // The routine suspends here without blocking the frame, leaving the opponent on screen for two
    // seconds before the clip starts.
    co_await engine::Wait(kOpponentShowSeconds);
    Play(ANIM_TYPE::MATCH_SUCCESS);
}

void PopupMatch::OnFinishMatchSuccess() {
    MatchHooks::Lobby(MatchHooks::LobbyEvent::LOAD_GAME_PLAY);
}

void PopupMatch::OnClickCancelMatch() {
    // The popup closes when the stop is confirmed.
    if (auto* gameLift = GameLiftManager::Instance()) gameLift->StopMatchmaking();
}

void PopupMatch::OnBackBtnClick() {
    // A missing or disabled cancel button swallows the back press, so back and close work only
    // while cancelling is allowed.
    auto* cancel = _btnMatchCancel.get();
    if (cancel && cancel->IsEnabled()) OnClickCancelMatch();
}
