#pragma once

#include <vector>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Toggle;
}

// Picks one of the five text languages; a change is stored and the lobby is loaded again so that
// every text is drawn in it.
class PopupLanguages : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupLanguages";
    // English, Spanish, Korean, Chinese, Japanese.
    std::vector<engine::Ref<gui::Toggle>> _listToggleLang;

    static PopupLanguages* Create(bool isAccumulate = true, bool hasDimmedLayer = true);
    void SetInfo();
    // The confirm button: the first toggle on gives the language, English when none is on. The
    // popup's own close (its back key, a tap on the dimmed background) leaves the language alone.
    void OnClickConfirm();
    // The system-language value of list entry `index`.
    static int LanguageOf(int index);
};
