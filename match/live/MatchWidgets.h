#pragma once

namespace engine {
class GameObject;
}
class BattingBar;
class WinCard;

// Builders of the match screen's own widgets, each laid out as the screen places it. They are
// also registered as templates by name ("BattingBar", "WinCard") for screens that make them by
// resource name.
namespace matchwidgets {

// The batting bar, 500 wide, hidden until its first preview.
BattingBar* BuildBattingBar(engine::GameObject* parent);
// A win card whose two spots are the given objects (either may be null).
WinCard* BuildWinCard(engine::GameObject* parent, engine::GameObject* batterSpot,
                      engine::GameObject* pitcherSpot);

void RegisterTemplates();

}  // namespace matchwidgets
