#pragma once

namespace engine {
class GameObject;
}

// The templates of the title's popups (terms and forced update).
void RegisterTitleTemplates();
// The TITLE scene's objects under the scene's UI root: the title screen with its login and loading
// panels, and the title sequence's manager.
void BuildTitle(engine::GameObject* uiRoot);
