#pragma once

namespace engine {
class GameObject;
}

// The LOADING scene's objects under its UI root: the tip picture and text and the progress bar.
void BuildLoading(engine::GameObject* uiRoot);
