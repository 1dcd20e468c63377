/*
 * Walks through one block of a shared text list, a text per tap. SetInfo picks the guide's
 * expression and shows the opening text; OnClickBG then raises _tutorialIndex and asks IsLastIndex
 * whether the new position has left the block. Position adds the index to the type's table entry,
 * so the type and the index together decide what is shown.
 */
#include "lobby/tutorial/PopupTutorial.h"

#include "core/FirebaseMng.h"
#include "engine/Log.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelChangerParser.h"

PopupTutorial* PopupTutorial::Create(TUTORIAL_TYPE type, Callback callback, bool isAccumulate,
                                     bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupTutorial: no popup manager in this scene");
        return nullptr;
    }
    PopupTutorial* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupTutorial>();
        if (made) made->SetInfo(type, std::move(callback));
    });
    return made;
}

void PopupTutorial::SetInfo(TUTORIAL_TYPE type, Callback callback) {
    _tutorialType = type;
    _tutorialIndex = 0;
    _callback = std::move(callback);
    SetCharacter();
    SetText();
}

void PopupTutorial::SetCharacter() {
    switch (_tutorialType) {
        case TUTORIAL_TYPE::FORCE_BOTMATCH_DRAW:
        case TUTORIAL_TYPE::GAMEPLAY_TUTORIAL:
        case TUTORIAL_TYPE::FORCE_BOTMATCH:
            SetEmote(7);
            break;
        case TUTORIAL_TYPE::END:
        case TUTORIAL_TYPE::STORE_INFO:
            SetEmote(4);
            break;
        case TUTORIAL_TYPE::CHANGE_NAME:
            SetEmote(1);
            break;
    }
}

// Numbers start at 1: index 7 turns on slot 6 and turns the others off. A number with no slot
// leaves them all off.
void PopupTutorial::SetEmote(int index) {
    for (std::size_t k = 0; k < _emoticonSlots.size(); ++k)
        if (auto* slot = _emoticonSlots[k].get()) slot->SetActive(static_cast<int>(k) + 1 == index);
}

int PopupTutorial::Position() const {
    const int type = static_cast<int>(_tutorialType);
    if (type < 0 || type >= static_cast<int>(_lbChangerStartingIndex.size())) return -1;
    return _lbChangerStartingIndex[static_cast<std::size_t>(type)] + _tutorialIndex;
}

void PopupTutorial::SetText() {
    auto* text = _lcpText.get();
    if (_tutorialType == TUTORIAL_TYPE::FORCE_BOTMATCH_DRAW) {
        // The draw opens with the reserved last text, then carries on as the win's block.
        if (text) text->SetLabel(text->GetListCount() - 1);
        // _tutorialIndex stays 0 here, so the next tap moves it to 1: the reserved text stands in
        // for the first one of the win's block.
        _tutorialType = TUTORIAL_TYPE::FORCE_BOTMATCH;
        return;
    }
    if (text) text->SetLabel(Position());
}

bool PopupTutorial::IsLastIndex() const {
    const int p = Position();
    // A type outside the editor's table has no texts: it ends at the first tap.
    if (p < 0) return true;
    auto* text = _lcpText.get();
    // The reserved draw text closes the list, so a block that runs up to it ends without showing
    // it.
    if (text && p == text->GetListCount() - 1) return true;
    const auto next = static_cast<std::size_t>(static_cast<int>(_tutorialType) + 1);
    // With entries 3 and 6, texts 3, 4 and 5 are shown and the third tap gives 6, which ends the
    // block.
    return next >= _lbChangerStartingIndex.size() || p >= _lbChangerStartingIndex[next];
}

void PopupTutorial::OnClickBG() {
    if (_finished) return;
    ++_tutorialIndex;
    if (!IsLastIndex()) {
        SetText();
        return;
    }
    // One ending only: a second tap in the same frame would close another popup.
    _finished = true;
    // Run from a local, so the callback stays whole even if it changes _callback; the popup is
    // still open while it runs.
    Callback callback = std::move(_callback);
    if (callback) callback();
    FirebaseMng::FirebaseLog("tutorial_complete");
    if (auto* manager = PopupManager::Instance()) manager->RemovePopup(this);
}
