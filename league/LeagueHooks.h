#pragma once

// Connects the league, the leaderboard and the mailbox to what the lobby's home page starts: the
// running league's share of new homeplates, the mailbox's fetch and the leaderboard button. The
// scene registration calls it once; calling it again sets the same hooks.
void ConnectLeagueHooks();
