#pragma once

#include <functional>
#include <string>

#include "ui/UIFullScreenPopup.h"

class TibLabelParser;
class TibSwitch;

// An alert with a title, a body chosen by case string and a button caption. OK runs the callback,
// then closes; the back key and a background tap only close.
class PopupCommonHeaderAlert : public UIFullScreenPopup {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kTemplate = "PopupCommonHeaderAlert";

    static PopupCommonHeaderAlert* Create(const std::string& titleCode, const std::string& switchContent,
                                          const std::string& btnCode, Callback callback = nullptr,
                                          bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo(const std::string& titleCode, const std::string& switchContent, const std::string& btnCode,
                 Callback callback);

    void OnClickedOK();
    void OnBackBtnClick() override { OnClickClose(); }

    engine::Ref<TibLabelParser> _lpTitle;
    engine::Ref<TibSwitch> _swContent;
    engine::Ref<TibLabelParser> _lpBtnLabel;

private:
    Callback _callback;
    bool _answered = false;
};
