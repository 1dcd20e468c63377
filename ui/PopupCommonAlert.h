#pragma once

#include <functional>
#include <string>

#include "ui/UIFullScreenPopup.h"

class TibLabelParser;

// The one-button alert: a string-table id (or a plain text) and an optional callback. Every way of
// answering it closes the top-most popup first, then runs the callback, so the callback may open a
// popup of its own.
class PopupCommonAlert : public UIFullScreenPopup {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kTemplate = "PopupCommonAlert";

    static PopupCommonAlert* Create(const std::string& code, Callback callback = nullptr,
                                    bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo(const std::string& code, Callback callback);

    void OnClickedOK();
    void OnClickClose() override { OnClickedOK(); }
    void OnBackBtnClick() override { OnClickedOK(); }

    engine::Ref<TibLabelParser> _lpContent;

private:
    Callback _callback;
    bool _answered = false;
};
