#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

// The TITLE scene's sequence: the version gate, then the ads service, the title music and the
// automatic sign-in, the terms on a first run, the league record, the matchmaking client, and after
// 1.5 s the lobby, or the tutorial match when the tutorial was never played.
class TitleSceneManager : public engine::Singleton<TitleSceneManager> {
public:
    static constexpr double kSceneDelay = 1.5;

    // Builds the tutorial's match record before GAMEPLAY opens; set by the tutorial's owner.
    static std::function<void()>& FakeMatchSuccess();

    void Start() override;

    // The version gate's callback.
    void Init();
    engine::Routine GetInitialInfos();
    engine::Routine LoadLobbyScene();
    engine::Routine LoadTutorialScene();
    engine::Routine WaitUntilDataParserLoad();
    void LoadLobby();
    void LoadTutorial();
    // Starts GetInitialInfos as this manager's routine (the terms popup calls it on consent).
    void StartInitialInfos();
    void ProcessEquippedDeck(const nlohmann::json& node);

private:
    bool initialInfosStarted_ = false;
};
