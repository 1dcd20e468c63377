#pragma once

#include "ui/UIFullScreenPopup.h"

// Tells the player the installed version is outdated. Every way out of it (OK, close, the back key,
// a tap on the dimmed background) opens the store page; the title does not go on behind it.
class PopupUpdateAlert : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupUpdateAlert";

    static PopupUpdateAlert* Create(bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo() {}
    void OnClickedOK();
    void OnClickClose() override;
};
