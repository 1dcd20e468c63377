#pragma once

#include <functional>

namespace engine {
class GameObject;
}
class UIMainGameLive;

// The live match scene: the match manager, the match screen with its scoreboard, marks and
// banner, the emoticon panel, and the popup stack.
void BuildLiveMatchScene();
// The replay scene: the same screen in its replay form, with one replay board per team and the
// playback controls.
void BuildReplayMatchScene();
// The match's templates (floating message); registered once, by the scene builder.
void RegisterMatchTemplates();

// Builds the two card boards of the live match screen under its bottom and top groups and sets
// the screen's _deckBoardHome (the player's) and _deckBoardAway (the opponent's), in place of the
// game's own boards (a test's stand-ins); an empty builder brings the game's own boards back.
using MatchBoardsBuilder =
    std::function<void(UIMainGameLive* screen, engine::GameObject* bottom, engine::GameObject* top)>;
void SetMatchBoardsBuilder(MatchBoardsBuilder builder);

// Builds the field animation under the UI root, below the match screen. The field's own code
// registers it; without one the scene has no field and each play ends at once.
using MatchFieldBuilder = std::function<void(engine::GameObject* uiRoot)>;
void SetMatchFieldBuilder(MatchFieldBuilder builder);
