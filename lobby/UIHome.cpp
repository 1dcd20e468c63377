/*
 * Runs the lobby's home page: it restores the saved stadium, shows the player's name and flag,
 * starts matches from two play buttons and hands match events to the popup waiting for them. Both
 * buttons go through OpenMatch, which checks the coins, opens the popup and then has UILobby start
 * the search. Results come back through the event methods, which ask WaitingPopup for the receiver
 * each time. The chosen stadium is shared through GameConstant and kept between runs in the player
 * preferences.
 */
#include "lobby/UIHome.h"

#include <algorithm>
#include <string>

#include "core/GameConstant.h"
#include "core/PlayerPrefManager.h"
#include "core/ScreenManager.h"
#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "core/FirebaseLogs.h"
#include "core/FirebaseMng.h"
#include "core/VibrationPlayer.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "lobby/LobbyMatchPopups.h"
#include "ui/PopupCommonAlert.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "lobby/MatchWaitListener.h"
#include "lobby/NotchMove.h"
#include "lobby/StadiumSelect.h"
#include "lobby/UILobby.h"

namespace {

// Gives null for an empty reference, for a popup already being destroyed and for a component that
// is no MatchWaitListener, so callers need a single null test.
MatchWaitListener* Open(const engine::Ref<engine::Component>& popup) {
    auto* component = popup.get();
    if (!component || component->IsDestroying()) return nullptr;
    return dynamic_cast<MatchWaitListener*>(component);
}

void Sound(SoundPlayer::SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

// A flag sprite name from the device's country code: two lower-case letters, else none.
std::string FlagName(const std::string& code) {
    // Upper-case codes are refused, not converted: "kr" is returned as it is, while "KR" gives an
    // empty name, for which SetUserInfo hides the flag.
    if (code.size() != 2) return {};
    for (char c : code)
        if (c < 'a' || c > 'z') return {};
    return code;
}

}  // namespace

// Index 0 gives textures/ground_01 and index 4 gives textures/ground_05. Values outside that range
// are clamped, so -3 gives ground_01 as well.
std::string UIHome::GroundTexture(int index) {
    return "textures/ground_0" + std::to_string(std::clamp(index, 0, 4) + 1);
}

MatchWaitListener* UIHome::WaitingPopup() const {
    if (auto* match = Open(PopupMatch)) return match;
    return Open(_PopupFriendMatch);
}

void UIHome::SetInfo() {
    SetUserInfo();
    // Both stored values are clamped, so a preference out of range cannot reach the rest of the
    // page. The stadium goes up to 5 because 5 stands for the personal stadium.
    GameConstant::selectedStadium =
        std::clamp(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_STADIUM_INDEX), 0, 5);
    GameConstant::selectedStadium_Personal =
        std::clamp(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_PERSONAL_STADIUM_INDEX), 0, 4);
    // The personal stadium takes its ground from the second value: a stored 5 with personal ground
    // 2 shows ground_03, the same picture as stadium 2.
    const int ground = GameConstant::selectedStadium == 5 ? GameConstant::selectedStadium_Personal
                                                           : GameConstant::selectedStadium;
    if (auto* bg = _sprBG.get()) bg->SetTexture(GroundTexture(ground));
}

void UIHome::SetUserInfo() {
    if (auto* flag = _sprCountry.get()) {
        const std::string name = FlagName(TibUtil::GetCountry());
        flag->SetSpriteName(name);
        flag->gameObject()->SetActive(!name.empty());
    }
    if (auto* label = _lbTeamName.get())
        if (auto* inventory = LocalInventory::Instance()) label->SetText(inventory->GetDataText("USER_NAME"));
}

void UIHome::RepositionUINotch() {
    auto* screen = ScreenManager::Instance();
    if (!screen) return;
    const int top = screen->NotchTopSize;
    MoveLocalY(_goTopMenuUI, -static_cast<float>(top));
    // Integer division drops the half: a top notch of 45 passes -45 for the top menu and -22 for
    // the centre.
    MoveLocalY(_goCenterMenuUI, -static_cast<float>(top / 2));
    MoveLocalY(_goBottomUI, static_cast<float>(screen->NotchBottomSize));
}

void UIHome::SetStadiumSelectPopup() {
    Sound(SoundPlayer::SOUND::PLAYBALL);
    if (auto* carousel = _stadiumSelect.get()) carousel->gameObject()->SetActive(true);
    SetStadiumSelector();
}

void UIHome::SetStadiumSelector() {
    if (auto* carousel = _stadiumSelect.get()) carousel->SetInfo();
}

void UIHome::OnCloseStadiumSelectPopup() {
    if (auto* carousel = _stadiumSelect.get()) carousel->gameObject()->SetActive(false);
}

bool UIHome::IsStadiumSelectActive() const {
    auto* carousel = _stadiumSelect.get();
    return carousel && carousel->gameObject()->ActiveSelf();
}

namespace {

// The coin test, the popup and the search shared by both play buttons; false when the coins fall
// short (the alert is shown).
bool OpenMatch(UIHome& home, int cost, int reward, int imageIndex, int statIndex) {
    // Without an inventory the player counts as having 0 coins, so any cost above 0 ends in the
    // alert. Coins equal to the cost are enough; this function compares the amount but does not
    // subtract it.
    auto* inventory = LocalInventory::Instance();
    const int coins = inventory ? inventory->GetDataInt(GameConstant::coinAssetCode) : 0;
    if (coins < cost) {
        PopupCommonAlert::Create("NOT_ENOUGH_ASSET_CNT_COIN");
        return false;
    }
    Sound(SoundPlayer::SOUND::CLICK);
    // Without a popup to show the search there is nothing to cancel it with: no search starts.
    if (!LobbyMatchPopups::openMatch) return false;
    // The popup has to open before the search starts: it registers itself in home.PopupMatch,
    // which is where the search's events and the OnBeginMatchStart call below look for it.
    LobbyMatchPopups::openMatch(cost, reward, imageIndex, statIndex);
    if (auto* lobby = UILobby::Instance()) lobby->StartMatching();
    if (auto* vibration = VibrationPlayer::Instance()) vibration->HapticImpactMedium();
    if (auto* popup = Open(home.PopupMatch)) popup->OnBeginMatchStart();
    return true;
}

}  // namespace

void UIHome::OnClickPlay() {
    // A selected stadium of 5, the personal one, is played here as 4; selectedStadium itself stays
    // unchanged.
    const int stadium = std::clamp(GameConstant::selectedStadium, 0, 4);
    if (auto* bg = _sprBG.get()) bg->SetTexture(GroundTexture(stadium));
    auto* carousel = _stadiumSelect.get();
    auto row = LocalMetaDataManager::GetStadium(stadium);
    if (!row) return;
    // The carousel's figures win over the table's, but the table row must exist even when there is
    // a carousel.
    const int cost = carousel ? carousel->GetStadiumCost() : row->Cost;
    const int reward = carousel ? carousel->GetStadiumReward() : row->Reward;
    if (!OpenMatch(*this, cost, reward, stadium, stadium)) return;
    FirebaseMng::FirebaseLog(FirebaseLogs::PLAY_BALL_CLICK);
}

void UIHome::OnClickPlay_PersonalStadium() {
    // The choice is stored before the coin test, so it stays even when no match starts, and
    // SetInfo restores it next time.
    GameConstant::selectedStadium = 5;
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::SELECTED_STADIUM_INDEX, 5);
    const int ground = std::clamp(GameConstant::selectedStadium_Personal, 0, 4);
    if (auto* bg = _sprBG.get()) bg->SetTexture(GroundTexture(ground));
    // Cost and reward come from row 4 whatever ground is chosen. Personal ground 2, for example,
    // shows ground_03 and passes image index 2 with stat index 4.
    auto row = LocalMetaDataManager::GetStadium(4);
    if (!row) return;
    OpenMatch(*this, row->Cost, row->Reward, ground, 4);
}

void UIHome::OnMatchStartResult() {
    if (auto* popup = WaitingPopup()) popup->OnMatchStartResult();
}

void UIHome::OnMatchSuccess() {
    if (auto* popup = WaitingPopup()) popup->OnMatchSuccess();
}

void UIHome::OnMatchCancel() {
    if (auto* popup = WaitingPopup()) popup->OnMatchCancel();
}

void UIHome::OnMatchTimeOut() {
    if (auto* popup = WaitingPopup()) popup->OnMatchTimeOut();
}

void UIHome::OnGameStart() {
    if (auto* popup = WaitingPopup()) popup->OnGameStart();
}

void UIHome::OnClickSetting() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
}

void UIHome::OnClickProfile() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
}

void UIHome::OnClickChangeName() {
    Sound(SoundPlayer::SOUND::CLICK);
}

void UIHome::OnClickShowLeaderBoard() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
}

void UIHome::OnClickCard() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (auto* lobby = UILobby::Instance()) lobby->OnClickCard();
}

void UIHome::OnClickShop() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (auto* lobby = UILobby::Instance()) lobby->OnClickShop();
}

void UIHome::OnClickLive() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (auto* lobby = UILobby::Instance()) lobby->OnClickLive();
}
