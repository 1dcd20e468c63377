#pragma once

#include "engine/GameObject.h"
#include "engine/Singleton.h"

// The LOBBY scene's own small manager: starts the lobby music and re-runs the version check when
// the lobby opens. Dies with its scene.
class LobbySceneManager : public engine::Singleton<LobbySceneManager> {
public:
    enum class CameraNo {
        CAMERA_NO_10 = 0,
        CAMERA_NO_20 = 1,
        CAMERA_NO_30 = 2,
        CAMERA_NO_40 = 3,
        CAMERA_NO_50 = 4
    };

    void Start() override;
    // Deactivates and reactivates the chosen camera object when it is present.
    void ResetCamera(CameraNo cameraNo);

    // Camera objects set by the scene builder.
    engine::Ref<engine::GameObject> _camera10;
    engine::Ref<engine::GameObject> _camera20;
    engine::Ref<engine::GameObject> _camera30;
    engine::Ref<engine::GameObject> _camera40;
    engine::Ref<engine::GameObject> _camera50;
};
