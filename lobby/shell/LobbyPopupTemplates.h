#pragma once

// The lobby's own popup templates (languages, team name, options, profile, collection and the
// notices); registered once.
void RegisterLobbyPopupTemplates();
