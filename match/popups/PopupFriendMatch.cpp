/*
 * Runs both sides of a friend match. The creator draws a code and searches with it as the room,
 * while the joiner types that code and searches the same room through the same StartSearch. Clicks
 * ask GameLiftManager to start or stop, and the matchmaking events passed back in then move the
 * switches, labels and cancel controls on. While _MatchStarted is set, Update runs the creator's
 * countdown and asks for a cancel when it ends; OnMatchCancel and OnGameStart also clear that
 * flag.
 */
#include "match/popups/PopupFriendMatch.h"

#include <charconv>
#include <string>

#include "core/DataParser.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "match/online/GameLiftManager.h"
#include "match/online/MatchHooks.h"
#include "match/popups/MatchPopupTemplates.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"
#include "ui/TibSwitch.h"

namespace {

// One string for the whole program, held outside the popup so that a copied code outlives the
// popup that showed it.
std::string& ClipboardText() {
    static std::string text;
    return text;
}

// Without a DataParser the id itself is shown in place of the text.
std::string Text(const char* id) {
    auto* strings = DataParser::Instance();
    return strings ? strings->GetStringById(id) : std::string(id);
}

void SetText(const engine::Ref<gui::Label>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}

}  // namespace

PopupFriendMatch* PopupFriendMatch::Create(bool isAccumulate, bool hasDimmedLayer) {
    RegisterMatchPopupTemplates();
    auto* popups = PopupManager::Instance();
    if (!popups) return nullptr;
    auto* popup =
        dynamic_cast<PopupFriendMatch*>(popups->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer));
    if (!popup) return nullptr;
    popup->SetInfo();
    if (MatchHooks::waitingPopupOpened)
        MatchHooks::waitingPopupOpened(engine::Ref<engine::Component>(popup), true);
    return popup;
}

const std::string& PopupFriendMatch::Clipboard() {
    return ClipboardText();
}

void PopupFriendMatch::SetInfo() {
    if (auto* sw = _StatusSwitch.get()) sw->SetCase("Ready");
}

// A first draw below 1000 is lifted by a second one, so the code has four digits and passes the
// joiner's lower limit: 37 with a second draw of 4200 gives 4237.
int PopupFriendMatch::GetCode() {
    int code = engine::Random::Range(1, 10000);
    engine::Log::Info("Last Code : " + std::to_string(code));
    if (code < 1000) code += engine::Random::Range(1000, 9000);
    return code;
}

// Fractions are cut, not rounded: 9.7 gives "00:09", a full minute gives "00:60", and zero or less
// gives "00:00".
std::string PopupFriendMatch::CountdownText(float secondsLeft) {
    const int whole = secondsLeft > 0 ? static_cast<int>(secondsLeft) : 0;
    return std::string("00:") + (whole < 10 ? "0" : "") + std::to_string(whole);
}

void PopupFriendMatch::Update() {
    if (!_MatchStarted) return;
    _ElapsedTime -= engine::Time::SmoothDeltaTime();
    if (_ElapsedTime <= 0) {
        // Clamped to zero so the gauge and label below end exactly at empty. The flag is cleared
        // before the cancel so that the expiry runs once and not again on the next frame.
        _ElapsedTime = 0;
        _MatchStarted = false;
        OnClickMatchCancel();
    }
    if (auto* gauge = _TimerGauge.get()) gauge->SetFillAmount(_ElapsedTime / kCountdownSeconds);
    SetText(_TimerLabel, CountdownText(_ElapsedTime));
}

void PopupFriendMatch::StartSearch(int room) {
    if (auto* gameLift = GameLiftManager::Instance())
        gameLift->StartMatchmaking(GameLiftManager::MatchType::FRIEND, room, false);
}

void PopupFriendMatch::StopSearch() {
    if (auto* gameLift = GameLiftManager::Instance()) gameLift->StopMatchmaking();
}

void PopupFriendMatch::OnClickCreateRoom() {
    SetText(_MatchDescr0, "");
    if (auto* sw = _StatusSwitch.get()) sw->SetCase("Created");
    _ElapsedTime = kCountdownSeconds;
    _MatchStarted = true;
    _Code = GetCode();
    SetText(_CodeLabel, std::to_string(_Code));
    SetText(_CodeLabel2, std::to_string(_Code));
    // Nothing can be cancelled until a ticket is accepted; OnMatchStart brings the button back.
    if (auto* cancel = _CancelButton.get()) {
        cancel->SetIsEnabled(false);
        cancel->gameObject()->SetActive(false);
    }
    StartSearch(_Code);
}

void PopupFriendMatch::OnClickCopyCode() {
    ClipboardText() = std::to_string(_Code);
    PopupCommonAlert::Create("Friend_Match_008", nullptr, true, true);
}

void PopupFriendMatch::OnClickJoinRoom() {
    SetText(_MatchDescr1, "");
    if (auto* sw = _ButtonSwitch.get()) {
        sw->gameObject()->SetActive(true);
        sw->SetCase("Join");
    }
    if (auto* sw = _StatusSwitch.get()) sw->SetCase("WillJoin");
}

void PopupFriendMatch::OnClickTryJoinRoom() {
    SetText(_MatchDescr1, Text("Friend_Match_010"));
    const std::string typed = _CodeInputField ? _CodeInputField->Value() : std::string();
    int room = 0;
    // The whole text must be one number: "12a4" stops at the "a" and is refused, as are an empty
    // field and a value too large for an int. "0999" parses but fails the check for at least 1000.
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), room);
    if (error != std::errc() || end != typed.data() + typed.size() || typed.empty() || room <= 999) {
        PopupCommonAlert::Create("Friend_Match_009", nullptr, true, true);
        return;
    }
    StartSearch(room);
    if (auto* sw = _ButtonSwitch.get()) sw->SetCase("Cancel");
}

void PopupFriendMatch::OnClickCancelTryJoinRoom() {
    StopSearch();
    if (auto* sw = _ButtonSwitch.get()) sw->SetCase("Join");
}

void PopupFriendMatch::OnClickMatchCancel() {
    StopSearch();
}

void PopupFriendMatch::OnClickClose() {
    StopSearch();
    if (auto* popups = PopupManager::Instance()) popups->RemovePopup(this);
}

void PopupFriendMatch::OnMatchStart() {
    if (auto* cancel = _CancelButton.get()) {
        cancel->SetIsEnabled(true);
        cancel->gameObject()->SetActive(true);
    }
}

void PopupFriendMatch::OnMatchSuccess() {
    const std::string found = Text("Friend_Match_007");
    SetText(_MatchDescr0, found);
    SetText(_MatchDescr1, found);
    if (auto* cancel = _CancelButton.get()) cancel->gameObject()->SetActive(false);
    if (auto* sw = _ButtonSwitch.get()) sw->gameObject()->SetActive(false);
}

void PopupFriendMatch::OnMatchCancel() {
    if (auto* sw = _StatusSwitch.get()) sw->SetCase("Ready");
    _MatchStarted = false;
}

void PopupFriendMatch::OnGameStart() {
    if (auto* cancel = _CancelButton.get()) cancel->gameObject()->SetActive(false);
    // Stops Update, which would otherwise reach zero and ask for a cancel while the game is
    // loading.
    _MatchStarted = false;
    MatchHooks::Lobby(MatchHooks::LobbyEvent::LOAD_GAME_PLAY);
}
