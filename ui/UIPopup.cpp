/*
 * Handles a popup's depth, its off-view placement during layout and its closing. InitPosition and
 * ResetPosition shift by equal and opposite amounts, so they must be called in pairs.
 */
#include "ui/UIPopup.h"

#include "core/SoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Panel.h"
#include "ui/PopupManager.h"

void UIPopup::UpdateDepth(int baseDepth) {
    // A panel at depth 3 goes to 103 for base 100, then to 203 for base 200, because the old base
    // is taken off.
    for (gui::Panel* panel : gameObject()->GetComponentsInChildren<gui::Panel>(false))
        panel->SetDepth(panel->Depth() + baseDepth - _oldBaseDepth);
    _oldBaseDepth = baseDepth;
}

void UIPopup::InitPosition() {
    auto p = transform().LocalPosition();
    p.z += 10000;
    transform().SetLocalPosition(p);
}

engine::Routine UIPopup::ResetPosition() {
    co_await engine::NextFrame();
    auto p = transform().LocalPosition();
    p.z -= 10000;
    transform().SetLocalPosition(p);
}

void UIPopup::OnClickClose() {
    engine::Log::Info("Closeed");
    if (auto* sound = SoundPlayer::Instance()) sound->Play(SoundPlayer::SOUND::CLOSE);
    if (auto* manager = PopupManager::Instance()) manager->RemovePopup();
}
