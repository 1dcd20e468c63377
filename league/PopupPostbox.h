#pragma once

#include "ui/UIFullScreenPopup.h"

// The post box of the web-API mail records: an empty popup, kept ready to be opened.
class PopupPostbox : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupNotice";

    static PopupPostbox* Create(bool isAccumulate = true, bool hasDimmedLayer = true);
    void SetInfo() {}
};
