#include "lobby/UIHome.h"

#include "lobby/MatchWaitListener.h"

namespace {
MatchWaitListener* Open(const engine::Ref<engine::Component>& popup) {
    auto* component = popup.get();
    if (!component || component->IsDestroying()) return nullptr;
    return dynamic_cast<MatchWaitListener*>(component);
}
}  // namespace

MatchWaitListener* UIHome::WaitingPopup() const {
    if (auto* match = Open(PopupMatch)) return match;
    return Open(_PopupFriendMatch);
}

void UIHome::OnMatchStartResult() {
    if (auto* popup = WaitingPopup()) popup->OnMatchStartResult();
}

void UIHome::OnMatchSuccess() {
    if (auto* popup = WaitingPopup()) popup->OnMatchSuccess();
}

void UIHome::OnMatchCancel() {
    if (auto* popup = WaitingPopup()) popup->OnMatchCancel();
}

void UIHome::OnMatchTimeOut() {
    if (auto* popup = WaitingPopup()) popup->OnMatchTimeOut();
}

void UIHome::OnGameStart() {
    if (auto* popup = WaitingPopup()) popup->OnGameStart();
}
