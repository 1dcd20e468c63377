#pragma once

// Registers the league's templates (page, rows, dividers, card tiles and the league and mailbox
// popups) by resource name.
void RegisterLeagueTemplates();
