#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

// The title screen's two panels: the login panel and the loading panel. The loading panel is what
// the title shows; the login buttons only switch to it again.
class UITitle : public engine::Singleton<UITitle> {
public:
    void Awake() override;
    void ShowLogin(bool isShown);
    void OnLoadMetaFinished() {}

    engine::Ref<engine::GameObject> _goLogin;
    engine::Ref<engine::GameObject> _goLoading;
};
