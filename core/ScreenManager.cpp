#include "core/ScreenManager.h"

void ScreenManager::Start() {
    if (!isSetScreen) SetScreen();
}

void ScreenManager::SetScreen() {
    isSetScreen = true;
}
