/*
 * Shows a bubble while the component is enabled and switches it between two states. Cancel hides
 * the bubble without disabling the component, so the next OnEnable brings it back.
 */
#include "lobby/profile/ProfileNotification.h"

#include "engine/gui/BoxCollider.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/TibSwitch.h"

using namespace lobbyui;

void ProfileNotification::SetCase(bool isCopyable) {
    lobbyui::SetCase(_swDeckApply, isCopyable ? "true" : "false");
    // Follows the state, so _collider is the tap area that belongs to the case shown.
    _collider = isCopyable ? _colliderTrue : _colliderFalse;
}

void ProfileNotification::Cancel() {
    SetShown(_goNoti, false);
}

void ProfileNotification::OnEnable() {
    SetShown(_goNoti, true);
}

void ProfileNotification::OnDisable() {
    SetShown(_goNoti, false);
}
