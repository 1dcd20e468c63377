/*
 * Disables the button found in Awake, then enables it from a routine that asks the Ref again after
 * the wait, as the button may be gone.
 */
#include "ui/DelayButtonEnable.h"

#include "engine/GameObject.h"
#include "engine/gui/Button.h"

void DelayButtonEnable::Awake() {
    uiButton = GetComponent<gui::Button>();
    if (autoDelay) DelayStart();
}

void DelayButtonEnable::DelayStart() {
    if (auto* button = uiButton.get()) button->SetIsEnabled(false);
    _wait = StartRoutine(EnableAfterDelay());
}

engine::Routine DelayButtonEnable::EnableAfterDelay() {
    co_await engine::Wait(delayTime);
    if (auto* button = uiButton.get()) button->SetIsEnabled(true);
}
