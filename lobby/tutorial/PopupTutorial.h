#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "lobby/tutorial/TUTORIAL_TYPE.h"
#include "ui/UIFullScreenPopup.h"

class TibLabelChangerParser;

// A full-screen speech of the lobby's guide: one text of the step's block per tap, then the step's
// callback. The back key closes it like any popup, without the callback.
class PopupTutorial : public UIFullScreenPopup {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kTemplate = "PopupTutorial";

    TUTORIAL_TYPE _tutorialType = TUTORIAL_TYPE::FORCE_BOTMATCH;
    int _tutorialIndex = 0;
    // Entry t: where type t's first text sits in the list; entry t + 1 ends type t's block.
    std::vector<int> _lbChangerStartingIndex;
    Callback _callback;
    engine::Ref<TibLabelChangerParser> _lcpText;
    // The guide's expressions; expression n is slot n - 1.
    std::vector<engine::Ref<engine::GameObject>> _emoticonSlots;

    static PopupTutorial* Create(TUTORIAL_TYPE type, Callback callback, bool isAccumulate = false,
                                 bool hasDimmedLayer = false);
    void SetInfo(TUTORIAL_TYPE type, Callback callback);
    void OnClickBG();
    void SetCharacter();
    void SetText();
    bool IsLastIndex() const;
    void SetEmote(int index);

    // The list position shown now.
    int Position() const;

private:
    bool _finished = false;
};
