/*
 * The default notch routine, which finishes as soon as it runs.
 */
#include "lobby/shell/LobbyPage.h"

engine::Routine LobbyPage::ResetForUINotch() {
    co_return;
}
