#pragma once

// Sets the hooks the lower floors leave open with the screens and services above them that answer
// them. The scene registration calls it once; calling it again sets the same hooks.
void ConnectGameHooks();
