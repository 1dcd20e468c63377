#pragma once

// The live match scene: the match manager, the match screen with its scoreboard, marks and
// banner, the emoticon panel, and the popup stack.
void BuildLiveMatchScene();
// The match's templates (floating message); registered once, by the scene builder.
void RegisterMatchTemplates();
