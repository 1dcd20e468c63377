/*
 * Switches the login and loading panels as opposites, skipping a panel whose reference is empty.
 */
#include "lobby/title/UITitle.h"

void UITitle::Awake() {
    if (!ClaimInstance()) return;
    ShowLogin(false);
}

void UITitle::ShowLogin(bool isShown) {
    if (auto* login = _goLogin.get()) login->SetActive(isShown);
    if (auto* loading = _goLoading.get()) loading->SetActive(!isShown);
}
