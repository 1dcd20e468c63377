#pragma once

// The kinds of match a search asks for. The match's search names it GameLiftManager::MatchType; the
// cross-scene state keeps the current one under core, below the match.
enum class MatchKind { NORMAL = 0, BOT = 1, TUTORIAL_BOT = 2, FRIEND = 3 };
