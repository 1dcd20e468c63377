/*
 * Sends each sign-in tap to one helper that puts the title's loading panel back; without a UITitle
 * the tap does nothing.
 */
#include "lobby/title/LoginScript.h"

#include "lobby/title/UITitle.h"

namespace {
void ShowLoading() {
    if (auto* title = UITitle::Instance()) title->ShowLogin(false);
}
}  // namespace

void LoginScript::OnClickGoogle() {
    ShowLoading();
}

void LoginScript::OnClickFacebook() {
    ShowLoading();
}

void LoginScript::OnClickAnonymous() {
    ShowLoading();
}
