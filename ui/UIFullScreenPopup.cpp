/*
 * Shifts the popup's edge groups by the screen's notch sizes. The amounts are added to the current
 * positions and height, so calling CheckNotch twice would apply them twice.
 */
#include "ui/UIFullScreenPopup.h"

#include "core/ScreenManager.h"
#include "engine/GameObject.h"
#include "engine/gui/Widget.h"

void UIFullScreenPopup::CheckNotch() {
    auto* screen = ScreenManager::Instance();
    if (!screen) return;
    if (auto* top = _goTopUI.get()) {
        auto p = top->transform().LocalPosition();
        // Local y grows upwards, so subtracting moves the group down.
        p.y -= static_cast<float>(screen->NotchTopSize);
        top->transform().SetLocalPosition(p);
    }
    if (auto* bottom = _goBottomUI.get()) {
        auto p = bottom->transform().LocalPosition();
        p.y += static_cast<float>(screen->NotchBottomSize);
        bottom->transform().SetLocalPosition(p);
    }
    if (auto* dummy = _sprDummyTop.get()) dummy->SetHeight(dummy->Height() + screen->NotchTopDummySize);
}
