#pragma once

namespace engine {
class GameObject;
}

// Keeps an object across scene loads. A root object is marked persistent; an object under a parent
// travels with its root and is left where it is, so the managers and the start-up template stay
// under TibInitManager and die with it when the app restarts after a long absence.
void KeepAcrossSceneLoads(engine::GameObject* object);
