#pragma once

#include <functional>
#include <string>

#include "data/LOCALDATA_TYPE.h"
#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class UserMessage;

// Tells the player what a mailbox message brought: its title and text as written, and the item
// with its amount. OK, close and the back key all close it and run the callback.
class PopupMessage : public UIFullScreenPopup {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kTemplate = "PopupMessage";

    static PopupMessage* Create(const UserMessage& message, Callback callback = nullptr,
                                bool isAccumulate = true, bool hasDimmedLayer = true);
    static PopupMessage* Create(const std::string& title, const std::string& message, LOCALDATA_TYPE type,
                                bool isSet, const std::string& key, const std::string& value,
                                Callback callback = nullptr, bool isAccumulate = true,
                                bool hasDimmedLayer = true);
    void SetInfo(const std::string& title, const std::string& message, LOCALDATA_TYPE type, bool isSet,
                 const std::string& key, const std::string& value, Callback callback);
    void OnClickedOK();
    void OnClickClose() override { OnClickedOK(); }
    void OnBackBtnClick() override { OnClickedOK(); }

    engine::Ref<gui::Label> _Title;
    engine::Ref<gui::Label> _Message;
    engine::Ref<gui::Sprite> _ItemImage;
    engine::Ref<gui::Label> _ItemKey;
    engine::Ref<gui::Label> _Value;

private:
    Callback _callback;
    bool _answered = false;
};
