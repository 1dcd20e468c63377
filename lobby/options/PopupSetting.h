#pragma once

#include "engine/Object.h"
#include "ui/UIPopup.h"

namespace gui {
class Label;
}

// The decision time at no outs, 3 to 30 seconds, kept until the next start of the app.
class PopupSetting : public UIPopup {
public:
    static constexpr const char* kTemplate = "PopupSetting";
    static constexpr int kMin = 3, kMax = 30;
    engine::Ref<gui::Label> _lbTime;
    int _time = 0;

    static PopupSetting* Create(bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo();
    void OnClickTimerMinus();
    void OnClickTimerPlus();

private:
    void Show();
};
