#pragma once

// The match's popup templates (game over, impossible rematch, matchmaking, friend match). Each
// popup's Create registers them on first use, so they open in any scene.
void RegisterMatchPopupTemplates();
