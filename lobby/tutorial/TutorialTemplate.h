#pragma once

// The lobby tutorial popup's template, "PopupTutorial"; registered once.
void RegisterTutorialTemplate();
