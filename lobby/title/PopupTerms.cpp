/*
 * Holds the title back until both consents are given. A toggle's change runs CheckToggles; the
 * first time it finds both on, it records the consent, has the matchmaking client initialised and
 * starts RemovePopup, which waits, takes the window down and hands control back to
 * TitleSceneManager.
 */
#include "lobby/title/PopupTerms.h"

#include "core/Browser.h"
#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Toggle.h"
#include "lobby/title/TitleSceneManager.h"
#include "match/online/GameLiftManager.h"
#include "ui/PopupManager.h"

PopupTerms* PopupTerms::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupTerms: no popup manager in this scene");
        return nullptr;
    }
    PopupTerms* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupTerms>();
        if (made) made->SetInfo();
    });
    return made;
}

void PopupTerms::OnClickTerm() {
    // One page holds both the terms and the policy, in every language.
    Browser::OpenURL(GameConstant::POLICY_URL);
}

void PopupTerms::OnClickPolicy() {
    Browser::OpenURL(GameConstant::POLICY_URL);
}

void PopupTerms::CheckToggles() {
    if (auto* sound = SoundPlayer::Instance()) sound->Play(SoundPlayer::SOUND::CLICK);
    auto* terms = _toggleTerms.get();
    auto* policy = _togglePolicy.get();
    // Runs on each change, so it leaves early until both are on; a missing toggle counts as no
    // consent.
    if (!terms || !policy || !terms->Value() || !policy->Value()) return;
    // Toggling again during the closing wait must not start the title's loading a second time.
    if (consented_) return;
    consented_ = true;
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::AGREE_TERMS, 1);
    // TitleSceneManager::Init returns before its own InitSDK call when it shows these terms, so
    // the call is made here.
    if (TitleSceneManager::Instance()) {
        if (auto* gameLift = GameLiftManager::Instance()) gameLift->InitSDK();
    }
    StartRoutine(RemovePopup());
}

engine::Routine PopupTerms::RemovePopup() {
    co_await engine::Wait(kCloseDelay);
    if (auto* manager = PopupManager::Instance()) manager->RemovePopup(this);
    // Uses no member of the popup, which has just been handed over for removal.
    if (auto* title = TitleSceneManager::Instance()) title->StartInitialInfos();
}

void PopupTerms::OnClickClose() {
    if (consented_) UIPopup::OnClickClose();
}
