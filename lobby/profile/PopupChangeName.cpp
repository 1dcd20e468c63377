/*
 * Lets the player edit the stored USER_NAME. OnClickConfirm trims and checks the text, and a
 * refused name leaves the popup open with a message as the field's default text. An accepted name
 * is written to the inventory, a usable first-change ticket is spent, and ProcessChangeName
 * refreshes the home page, saves and closes. Closing always goes through OnClickClose, which also
 * moves the tutorial on.
 */
#include "lobby/profile/PopupChangeName.h"

#include "core/DataParser.h"
#include "core/FirebaseMng.h"
#include "core/PlayerPrefManager.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/InputField.h"
#include "lobby/home/UIHome.h"
#include "lobby/shell/UILobby.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"

namespace {

UIHome* Home() {
    auto* lobby = UILobby::Instance();
    return lobby ? lobby->UIHome.get() : nullptr;
}

// Without a string table the id itself is returned, so the player sees the id instead of a blank.
std::string Text(const char* id) {
    auto* table = DataParser::Instance();
    return table ? table->GetStringById(id) : std::string(id);
}

}  // namespace

// Inner spaces stay: for "  Ace 7 " first is 2 and last is 6, so five characters, "Ace 7", are
// kept. Text of spaces alone gives an empty string, which OnClickConfirm refuses.
std::string PopupChangeName::Trim(const std::string& text) {
    const char* spaces = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

// Counts lead bytes only and expects valid UTF-8. A plain letter adds 1, a two-byte or three-byte
// character adds 1 and a four-byte emoji adds 2, so eight such emoji make 16 units and exceed
// kMaxNameUnits.
int PopupChangeName::Utf16Length(const std::string& utf8) {
    int units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += (c >= 0xF0) ? 2 : 1;      // four-byte sequences need a surrogate pair
    }
    return units;
}

PopupChangeName* PopupChangeName::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupChangeName: no popup manager in this scene");
        return nullptr;
    }
    // The lambda fills this by reference and it is returned straight after, so the caller gets the
    // popup only if the callback runs within CreatePopup.
    PopupChangeName* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupChangeName>();
        if (made) made->SetInfo();
    });
    return made;
}

void PopupChangeName::SetInfo() {
    auto* inventory = LocalInventory::Instance();
    if (auto* input = _inputNickname.get())
        input->SetValue(inventory ? inventory->GetDataText("USER_NAME") : "");
}

void PopupChangeName::OnClickConfirm() {
    auto* input = _inputNickname.get();
    auto* inventory = LocalInventory::Instance();
    if (!input || !inventory) return;
    const std::string name = Trim(input->Value());
    input->SetValue(name);
    if (name.empty()) {
        input->defaultText = Text("PopupChangeName_004");
        input->UpdateLabel();
        return;
    }
    // 15 units pass and 16 do not. The field is emptied so that the default text can take the
    // place of the long name.
    if (Utf16Length(name) > kMaxNameUnits) {
        input->SetValue("");
        input->defaultText = Text("PopupChangeName_005");
        input->UpdateLabel();
        return;
    }
    // An unchanged name closes the popup before anything is written, so it does not spend the
    // ticket.
    if (name == inventory->GetDataText("USER_NAME")) {
        OnClickClose();
        return;
    }
    inventory->EditLocalData("USER_NAME", name, LOCALDATA_TYPE::TEXT);
    auto* ticket = inventory->GetDataAs<LocalData_TICKET>("USER_NAME_FIRSTCHANGE");
    if (ticket && ticket->UseableTicket()) {
        FirebaseMng::FirebaseLog("change_nickname", "change_nickname", "change_nickname");
        ticket->UseTicket();
    }
    // Comes last because it saves the inventory: by now both the new name and the used ticket are
    // in it.
    ProcessChangeName();
}

void PopupChangeName::ProcessChangeName() {
    if (auto* home = Home()) home->SetUserInfo();
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
    OnClickClose();
}

void PopupChangeName::OnClickClose() {
    // Any progress value other than 2 hands control back to the home page's tutorial before this
    // popup is removed.
    if (PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED) != 2)
        if (auto* home = Home()) home->SetTutorial();
    if (auto* manager = PopupManager::Instance()) manager->RemovePopup(this);
}

// Returns true when the code was shown as an alert here, and false to leave any other code to the
// caller.
bool PopupChangeName::ProcessError(const std::string& errorCode, const std::string& /*errorParams*/) {
    if (errorCode == "INVALID_TEAM_NAME") {
        PopupCommonAlert::Create(errorCode, nullptr, true);
        return true;
    }
    if (errorCode == "CANNOT_CHANGE_TEAM_NAME") {
        PopupCommonAlert::Create(errorCode);
        return true;
    }
    return false;
}
