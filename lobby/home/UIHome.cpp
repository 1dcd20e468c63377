/*
 * Runs the lobby's home page. SetInfo is the entry point: it starts the tutorial or daily check,
 * fills in name and flag, pays out homeplates won in the last match, then reads the stored deck
 * and stadium choices into GameConstant, which the play buttons use later. Both play buttons go
 * through one shared routine that tests the coins, opens the matchmaking popup and starts the
 * search. That popup registers itself in PopupMatch, and later match events reach it through
 * WaitingPopup. Features outside the page are reached through optional hooks, each tested before
 * it is called.
 */
#include "lobby/home/UIHome.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "core/FacebookLog.h"
#include "core/FacebookMng.h"
#include "core/FirebaseLogs.h"
#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/LogExtension.h"
#include "core/PlayerPrefManager.h"
#include "core/ScreenManager.h"
#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "core/VibrationPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "league/LeagueManager.h"
#include "lobby/home/HomeHooks.h"
#include "lobby/options/PopupOption.h"
#include "lobby/profile/PopupChangeName.h"
#include "lobby/profile/PopupProfile.h"
#include "lobby/rewards/RewardFlyIn.h"
#include "lobby/shell/NotchMove.h"
#include "lobby/shell/UILobby.h"
#include "lobby/stadium/StadiumSelect.h"
#include "lobby/tutorial/PopupTutorial.h"
#include "match/popups/LobbyMatchPopups.h"
#include "match/popups/MatchWaitListener.h"
#include "ui/PopupCommonAlert.h"
#include "ui/TibShadowLabel.h"

namespace {

// Gives the popup behind the reference as a listener. Null when the reference is empty, when the
// popup is already being destroyed, or when the component does not implement MatchWaitListener, so
// callers need one test only.
MatchWaitListener* Open(const engine::Ref<engine::Component>& popup) {
    auto* component = popup.get();
    if (!component || component->IsDestroying()) return nullptr;
    return dynamic_cast<MatchWaitListener*>(component);
}

void Sound(SoundPlayer::SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

// A date value kept as decimal text.
bool ParseDate(const std::string& text, std::int64_t& out) {
    // The whole text must be digits, with an optional minus: "120" passes, while "12a" stops at
    // the "a" and fails, as does empty text. A failed parse can still have written to out, so use
    // it only after true.
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// The flag's sprite: the country code in lower case; anything but two letters names none.
std::string FlagName(std::string code) {
    // "KR" becomes "kr"; "K1" or "KOR" gives an empty name, which SetUserInfo takes as the sign to
    // hide the flag.
    if (code.size() != 2) return {};
    for (char& c : code) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return {};
    }
    return code;
}

}  // namespace

// Pictures are numbered from 1 and indexes from 0: index 2 gives "textures/ground_03", and index 9
// is clamped to 4 and gives "textures/ground_05".
std::string UIHome::GroundTexture(int index) {
    return "textures/ground_0" + std::to_string(std::clamp(index, 0, 4) + 1);
}

MatchWaitListener* UIHome::WaitingPopup() const {
    if (auto* match = Open(PopupMatch)) return match;
    return Open(_PopupFriendMatch);
}

void UIHome::SetInfo() {
    SetTutorial();
    SetUserInfo();
    SetHomeplateRewardInfo();
    FlyNewHomeplates();
    // Both pointers are hidden on each run; ActiveTutorialPlayball and OnFinishLastTutorial are
    // what switch them on.
    for (auto* pointer : {_goTutorialPlayball.get(), _goTutorialStadium.get()})
        if (pointer) pointer->SetActive(false);
    if (auto* inventory = LocalInventory::Instance())
        GameConstant::selectedDeckPreset = std::clamp(inventory->GetDataInt("SelectedPresetSlot"), 0, 4);
    // Values 0 to 4 are the normal stadiums and 5 stands for the personal one, whose ground is
    // kept separately in selectedStadium_Personal. With 5 and 2 stored, the background is ground
    // 2; with 3 stored, the personal choice is ignored.
    GameConstant::selectedStadium =
        std::clamp(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_STADIUM_INDEX), 0, 5);
    GameConstant::selectedStadium_Personal =
        std::clamp(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_PERSONAL_STADIUM_INDEX), 0, 4);
    const int ground = GameConstant::selectedStadium == 5 ? GameConstant::selectedStadium_Personal
                                                          : GameConstant::selectedStadium;
    if (auto* bg = _sprBG.get()) bg->SetTexture(GroundTexture(ground));
}

void UIHome::SetUserInfo() {
    if (auto* flag = _sprCountry.get()) {
        const std::string name = FlagName(TibUtil::GetCountry());
        flag->SetSpriteName(name);
        // The object is switched both ways, so a flag hidden by an unusable country code comes
        // back once a valid one is read.
        flag->gameObject()->SetActive(!name.empty());
    }
    if (auto* label = _lbTeamName.get())
        if (auto* inventory = LocalInventory::Instance()) label->SetText(inventory->GetDataText("USER_NAME"));
}

// Sorts the stored progress into three outcomes. 1 and -1 open the tutorial of that type, 3 and 4
// open the store tutorial, and of the rest only 2 and above reach the daily check. A progress of 0
// therefore opens nothing.
void UIHome::SetTutorial() {
    const int v = PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED);
    // The callbacks hold a Ref and test it, because the page may be gone by the time the popup
    // calls back.
    engine::Ref<UIHome> self(this);
    if (v == 1 || v == -1) {
        PopupTutorial::Create(static_cast<TUTORIAL_TYPE>(v), [self] {
            if (auto* home = self.get()) home->ActiveTutorialPlayball();
        });
        return;
    }
    if (v == 3 || v == 4) {
        PopupTutorial::Create(TUTORIAL_TYPE::STORE_INFO, [self] {
            if (auto* home = self.get()) home->OnFinishLastTutorial();
        });
        return;
    }
    if (v < 2) return;
    if (HomeHooks::openDailyCheck) HomeHooks::openDailyCheck();
    auto* context = GameContext::Instance();
    // The mailbox is asked for only when signed in; the daily check above has no such condition.
    if (context && context->Logined() && HomeHooks::getMessages) HomeHooks::getMessages();
}

void UIHome::ActiveTutorialPlayball() {
    auto* pointer = _goTutorialPlayball.get();
    if (!pointer) return;
    pointer->SetActive(true);
    if (auto* anim = pointer->GetComponent<gui::ClipPlayer>()) anim->Play();
}

void UIHome::OnFinishLastTutorial() {
    FacebookMng::FacebookLog(FacebookLog::Tutorial_Complete);
    if (auto* pointer = _goTutorialStadium.get()) pointer->SetActive(true);
    // With 2 stored, the next SetTutorial passes by the tutorials and goes to the daily check.
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
}

void UIHome::SetHomeplateRewardInfo() {
    if (HomeHooks::setHomeplateRewardInfo) HomeHooks::setHomeplateRewardInfo();
}

// Pays out NewHomeplateCount in two places: the league total grows by the full count at once,
// while the player's own stock grows by one as each token lands. With a count of 3 and a running
// league, League_Homeplate gets 3 immediately and the stock gets 1 three times.
void UIHome::FlyNewHomeplates() {
    auto* global = GlobalData::Instance();
    auto* inventory = LocalInventory::Instance();
    if (!global || !inventory) return;
    const int n = global->NewHomeplateCount;
    if (n <= 0) return;
    const std::string start = inventory->GetDataText("League_StartTime");
    std::int64_t startTime = 0;
    // The league hook is asked only with a start time that parsed in full; an empty or malformed
    // one counts as no running league, and the tokens still fly.
    const bool parsed = !start.empty() && ParseDate(start, startTime);
    if (parsed && HomeHooks::isLeagueRunning &&
        HomeHooks::isLeagueRunning(startTime, inventory->GetDataInt("League_Grade"))) {
        LogExtension::Log(n, "HomeplateSaved", LogType::Error);
        inventory->AddLocalData_GOOD("League_Homeplate", n);
    }
    if (HomeHooks::showReview) HomeHooks::showReview();
    if (auto* league = LeagueManager::Instance()) league->SetRankDataToFirebase();
    // Cleared before the flight starts, so opening the page again while tokens are in the air does
    // not pay the same homeplates twice. From here on only the local n holds the amount.
    global->NewHomeplateCount = 0;
    if (auto* label = _lbPackAdd.get()) {
        label->SetText("+" + std::to_string(n));
        if (auto* parent = label->gameObject()->Parent())
            if (auto* shadow = parent->GetComponentInChildren<TibShadowLabel>(true)) shadow->Sync();
    }
    RewardFlyIn::Flight flight;
    flight.kind = RewardFlyIn::Kind::HOMEPLATE;
    flight.from = _stadiumSelect.get() ? _stadiumSelect->gameObject() : nullptr;
    flight.to = _goHomeplatePack.get();
    flight.count = n;
    flight.minSpreadRange = 20;
    flight.maxSpreadRange = 100;
    flight.minSpreadTime = 0.7f;
    flight.maxSpreadTime = 0.7f;
    flight.createDelay = 0.1f;
    flight.reuse = true;
    flight.onCreateEach = [] { Sound(SoundPlayer::SOUND::HOMEPLATE_NEW); };
    // The flight's callbacks capture Refs to the objects they animate and not the page itself, so
    // a token that lands after the page has gone still credits its homeplate and merely skips the
    // animation.
    engine::Ref<engine::GameObject> pack = _goHomeplatePack;
    flight.onFinishEach = [pack] {
        if (auto* go = pack.get())
            if (auto* anim = go->GetComponent<gui::ClipPlayer>()) anim->Play();
        Sound(SoundPlayer::SOUND::CARD_DRAW);
        // Either the hook or the inventory takes the homeplate, never both, or each token would
        // count double.
        if (HomeHooks::increaseHomeplate) {
            HomeHooks::increaseHomeplate();
        } else if (auto* store = LocalInventory::Instance()) {
            store->AddLocalData_GOOD(GameConstant::homePlateAssetCode, 1);
        }
    };
    engine::Ref<gui::Label> added = _lbPackAdd;
    flight.onFinish = [added] {
        auto* label = added.get();
        auto* parent = label ? label->gameObject()->Parent() : nullptr;
        if (auto* anim = parent ? parent->GetComponent<gui::ClipPlayer>() : nullptr) anim->Play();
    };
    RewardFlyIn::Start(std::move(flight));
}

// The moves are relative to the current position, so a second call in the same scene would shift
// the groups again. The centre group's half is an integer division: a notch of 45 moves it by 22.
void UIHome::RepositionUINotch() {
    auto* screen = ScreenManager::Instance();
    if (!screen) return;
    const int top = screen->NotchTopSize;
    MoveLocalY(_goTopMenuUI, -static_cast<float>(top));
    MoveLocalY(_goCenterMenuUI, -static_cast<float>(top / 2));
    MoveLocalY(_goBottomUI, static_cast<float>(screen->NotchBottomSize));
}

// Shows the carousel and then refills it, so its contents are up to date at each opening;
// SetStadiumSelector does the refill alone.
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
    // Without an inventory the player counts as having 0 coins, so any positive cost is refused.
    // Coins equal to the cost are enough. Nothing is deducted here.
    auto* inventory = LocalInventory::Instance();
    const int coins = inventory ? inventory->GetDataInt(GameConstant::coinAssetCode) : 0;
    if (coins < cost) {
        PopupCommonAlert::Create("NOT_ENOUGH_ASSET_CNT_COIN");
        return false;
    }
    Sound(SoundPlayer::SOUND::CLICK);
    // The ground chosen is the stadium the game server is told to play in.
    if (auto* global = GlobalData::Instance()) global->SetStadium(imageIndex);
    // Without a popup to show the search there is nothing to cancel it with: no search starts.
    if (!LobbyMatchPopups::openMatch) return false;
    // The popup has to open before the search starts: it registers itself in PopupMatch on
    // opening, which is how the call to OnBeginMatchStart below and the later match events find
    // it.
    LobbyMatchPopups::openMatch(cost, reward, imageIndex, statIndex);
    if (auto* lobby = UILobby::Instance()) lobby->StartMatching();
    if (auto* vibration = VibrationPlayer::Instance()) vibration->HapticImpactMedium();
    if (auto* popup = Open(home.PopupMatch)) popup->OnBeginMatchStart();
    return true;
}

}  // namespace

void UIHome::OnClickPlay() {
    // A stored 5, the personal stadium, is clamped to 4 here, so this button plays a normal
    // stadium in every case.
    const int stadium = std::clamp(GameConstant::selectedStadium, 0, 4);
    if (auto* bg = _sprBG.get()) bg->SetTexture(GroundTexture(stadium));
    auto* carousel = _stadiumSelect.get();
    auto row = LocalMetaDataManager::GetStadium(stadium);
    if (!row) return;
    // The carousel's figures take precedence over the table's, but the table row must exist either
    // way, or the press ends above.
    const int cost = carousel ? carousel->GetStadiumCost() : row->Cost;
    const int reward = carousel ? carousel->GetStadiumReward() : row->Reward;
    // The click is logged only when a matchmaking popup was really opened, not when coins fell
    // short.
    if (!OpenMatch(*this, cost, reward, stadium, stadium)) return;
    FirebaseMng::FirebaseLog(FirebaseLogs::PLAY_BALL_CLICK);
}

void UIHome::OnClickPlay_PersonalStadium() {
    // Both the running value and the stored one become 5, so SetInfo shows the personal ground the
    // next time the page opens. This happens before the coin test and stays even if no match
    // starts.
    GameConstant::selectedStadium = 5;
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::SELECTED_STADIUM_INDEX, 5);
    const int ground = std::clamp(GameConstant::selectedStadium_Personal, 0, 4);
    if (auto* bg = _sprBG.get()) bg->SetTexture(GroundTexture(ground));
    auto row = LocalMetaDataManager::GetStadium(4);
    if (!row) return;
    // The picture and the figures come from different indexes: with personal ground 2, the match
    // is shown on ground 2 but costs and pays as stadium 4.
    OpenMatch(*this, row->Cost, row->Reward, ground, 4);
}

// Here and in the four handlers below, the popup is looked up anew for each event, so one that
// arrives after the popup has closed is dropped.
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
    PopupOption::Create(false, true);
}

void UIHome::OnClickProfile() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    PopupProfile::Create(false, true);
}

void UIHome::OnClickChangeName() {
    Sound(SoundPlayer::SOUND::CLICK);
    PopupChangeName::Create(false, true);
}

void UIHome::ShowNameChangePopup() {
    // Unlike OnClickChangeName, this plays no click sound and passes true as the first argument.
    PopupChangeName::Create(true, true);
}

void UIHome::OnClickShowLeaderBoard() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (HomeHooks::showLeaderboard) HomeHooks::showLeaderboard();
}

void UIHome::OnClickCard() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    // The card, shop and live buttons are handled by UILobby; with no lobby instance only the
    // sound plays.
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
