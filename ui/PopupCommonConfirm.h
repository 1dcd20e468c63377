#pragma once

#include <functional>
#include <string>

#include "ui/UIFullScreenPopup.h"

class TibLabelParser;

// The two-button confirmation. Each answer runs its callback first and then removes the top-most
// popup; cancel, close, the back key and a background tap all answer cancel.
class PopupCommonConfirm : public UIFullScreenPopup {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kTemplate = "PopupCommonConfirm";

    static PopupCommonConfirm* Create(const std::string& code, Callback okCallback,
                                      Callback cancelCallback = nullptr, bool isAccumulate = false,
                                      bool hasDimmedLayer = true);
    void SetInfo(const std::string& code, Callback okCallback, Callback cancelCallback);

    void OnClickedOK();
    void OnClickedCancel();
    void OnClickClose() override { OnClickedCancel(); }
    void OnBackBtnClick() override { OnClickedCancel(); }

    engine::Ref<TibLabelParser> _lpContent;

private:
    void Answer(Callback callback);

    Callback _okCallback;
    Callback _cancelCallback;
    bool _answered = false;
};
