#pragma once

#include <string>

#include "engine/Routine.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
}

// The restart dialog: shows the text it is given, as it is (callers holding a string-table id pass
// its looked-up text). Its OK waits 0.5 s, disconnects from the game server and reloads the
// start-up scene with the managers kept. The back key and a background tap only close it, unless
// the restart has begun.
class PopupError : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupError";
    static constexpr float kRestartDelay = 0.5f;

    static PopupError* Create(const std::string& strContent, bool isAccumulate = false,
                              bool hasDimmedLayer = true);
    void SetInfo(const std::string& strContent);

    void OnClickOK();
    void LoadScene() { OnClickOK(); }
    void OnClickClose() override;
    bool IsRestarting() const { return _restarting; }

    engine::Ref<gui::Label> _lbContent;

private:
    engine::Routine Restart();

    bool _restarting = false;
};
