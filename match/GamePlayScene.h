#pragma once

// The live match scene: the match manager, the match screen with its scoreboard, marks and
// banner, the emoticon panel, and the popup stack.
void BuildLiveMatchScene();
// The replay scene: the same screen in its replay form, with one replay board per team and the
// playback controls.
void BuildReplayMatchScene();
// The match's templates (floating message); registered once, by the scene builder.
void RegisterMatchTemplates();
