#pragma once

// Connects the lobby's screens to the hooks the layers under it leave open: the daily resets of the
// local-time manager and the hobby box at the end of a match. The scene registration calls it once;
// calling it again sets the same hooks.
void ConnectLobbyHooks();
