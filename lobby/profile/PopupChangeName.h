#pragma once

#include <string>

#include "engine/Object.h"
#include "ui/UIPopup.h"

namespace gui {
class InputField;
}

// Edits the player's team name; the first rename is reported once.
class PopupChangeName : public UIPopup {
public:
    static constexpr const char* kTemplate = "PopupChangeName";
    // The longest name, in UTF-16 code units.
    static constexpr int kMaxNameUnits = 15;
    engine::Ref<gui::InputField> _inputNickname;

    static PopupChangeName* Create(bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo();
    void OnClickConfirm();
    void ProcessChangeName();
    // Also the back key and a tap on the dimmed background: the tutorial goes on when it runs.
    void OnClickClose() override;
    bool ProcessError(const std::string& errorCode, const std::string& errorParams);

    static std::string Trim(const std::string& text);
    static int Utf16Length(const std::string& utf8);
};
