#pragma once

// Connects the lobby's screens to the hooks the layers under it leave open: the daily resets of the
// local-time manager, the hobby box at the end of a match, the match's news for the lobby and the
// token flights on the popup layer's fly-in. The scene registration calls it once; calling it again sets the
// same hooks.
void ConnectLobbyHooks();
