/*
 * Implements the notch reset as a routine that ends at once, changing nothing.
 */
#include "lobby/LobbyPage.h"

engine::Routine LobbyPage::ResetForUINotch() {
    co_return;
}
