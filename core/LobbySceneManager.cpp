/*
 * Starts the lobby's music and version check when the scene starts, and restarts one of five
 * camera objects on request. Each manager or camera is tested before use, so an absent one is
 * simply skipped.
 */
#include "core/LobbySceneManager.h"

#include "core/BGMPlayer.h"
#include "core/VersionChecker.h"

void LobbySceneManager::Start() {
    if (auto* bgm = BGMPlayer::Instance()) bgm->SetBGM("BGM_001", 0, true);
    if (auto* checker = VersionChecker::Instance()) checker->Check();
}

void LobbySceneManager::ResetCamera(CameraNo cameraNo) {
    engine::GameObject* camera = nullptr;
    switch (cameraNo) {
        case CameraNo::CAMERA_NO_10:
            camera = _camera10.get();
            break;
        case CameraNo::CAMERA_NO_20:
            camera = _camera20.get();
            break;
        case CameraNo::CAMERA_NO_30:
            camera = _camera30.get();
            break;
        case CameraNo::CAMERA_NO_40:
            camera = _camera40.get();
            break;
        case CameraNo::CAMERA_NO_50:
            camera = _camera50.get();
            break;
    }
    if (!camera) return;
    // Switching off first gives an already active camera a real off-to-on change.
    camera->SetActive(false);
    camera->SetActive(true);
}
