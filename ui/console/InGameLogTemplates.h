#pragma once

// The debug console's templates by resource name: "InGameLog" (the whole console, hidden until
// its toggle button is pressed) and "TibLogRow" (one row of its list); also the plain text list's
// cell. Nothing in the normal flow instantiates the console.
inline constexpr const char* kInGameLogTemplate = "InGameLog";
inline constexpr const char* kTibLogRowTemplate = "TibLogRow";

void RegisterInGameLogTemplates();
