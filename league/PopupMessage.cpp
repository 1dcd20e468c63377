/*
 * Shows a title, a text and the item that came with them, then runs a callback once on closing.
 * The first Create unpacks a UserMessage and forwards to the second, which builds the popup and
 * calls SetInfo. SetInfo chooses the icon and the item's name from the key, and the form of the
 * amount from isSet. OnClickedOK then closes the popup and runs the stored callback.
 */
#include "league/PopupMessage.h"

#include "core/DataParser.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "league/UserMessage.h"
#include "ui/PopupManager.h"

PopupMessage* PopupMessage::Create(const UserMessage& message, Callback callback, bool isAccumulate,
                                   bool hasDimmedLayer) {
    return Create(message.Title, message.Text, message.Kind(), message.IsSet, message.Key, message.Value,
                  std::move(callback), isAccumulate, hasDimmedLayer);
}

PopupMessage* PopupMessage::Create(const std::string& title, const std::string& message, LOCALDATA_TYPE type,
                                   bool isSet, const std::string& key, const std::string& value,
                                   Callback callback, bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupMessage* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupMessage>();
        if (made) made->SetInfo(title, message, type, isSet, key, value, std::move(callback));
    });
    return made;
}

void PopupMessage::SetInfo(const std::string& title, const std::string& message, LOCALDATA_TYPE type,
                           bool isSet, const std::string& key, const std::string& value, Callback callback) {
    // Stored before the early return below, so a message without an item still runs it.
    _callback = std::move(callback);
    if (auto* l = _Title.get()) l->SetText(title);
    if (auto* l = _Message.get()) l->SetText(message);
    // With NONE the item widgets are left as the template has them.
    if (type == LOCALDATA_TYPE::NONE) return;
    if (auto* image = _ItemImage.get()) {
        if (key == "COIN") {
            image->gameObject()->SetActive(true);
            image->SetSpriteName("AP_1");
            image->SetDimensions(86, 54);
        } else if (key == "GEM") {
            image->gameObject()->SetActive(true);
            image->SetSpriteName("icon_cash");
            image->SetDimensions(64, 64);
        } else {
            // Keys without an icon here hide the image, USER_NAME among them.
            image->gameObject()->SetActive(false);
        }
    }
    if (auto* l = _ItemKey.get()) {
        auto* parser = DataParser::Instance();
        auto text = [&](const char* id) { return parser ? parser->GetStringById(id) : std::string(id); };
        if (key == "COIN")
            l->SetText(text("UIShop_005"));
        else if (key == "GEM")
            l->SetText(text("UIShop_004"));
        else if (key == "USER_NAME")
            l->SetText("Team Name");
        else
            l->SetText("");
    }
    // A set value is shown as it is, the others as a gain: 50 becomes +50.
    if (auto* l = _Value.get()) l->SetText(isSet ? value : "+" + value);
}

void PopupMessage::OnClickedOK() {
    if (_answered) return;
    // Set before closing, so a second tap or back press returns above and does not run the
    // callback twice.
    _answered = true;
    Callback callback = std::move(_callback);
    UIPopup::OnClickClose();
    if (callback) callback();
}
