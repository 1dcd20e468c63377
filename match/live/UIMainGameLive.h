#pragma once

#include <string>

#include "match/live/UIMainGame.h"

namespace engine {
class Transform;
}
class TutorialManager;

// The match screen of a live match (and of the tutorial match): it asks the server for each turn,
// opens the game-over popup at the end and shows the floating card and mercy-rule messages.
class UIMainGameLive : public UIMainGame {
public:
    // The template of a floating message: a label with its id list, a position and an alpha tween.
    static constexpr const char* kErrorMessageTemplate = "MainGameErrorMessage";

    void Start() override;

    void Init() override;
    void OnFinishResultFinal() override;
    void ShowErrorMessage(InGameErrorMessage message) override;
    // The tutorial script in the tutorial match; otherwise the first turn-ready.
    void SetTutorial();

    engine::Ref<engine::GameObject> _tfCardErrorPivot;
    engine::Ref<engine::GameObject> _tfHomeWarningPivot;
    engine::Ref<engine::GameObject> _tfAwayWarningPivot;
    std::string _goErrorMessage = kErrorMessageTemplate;
    engine::Ref<TutorialManager> _tutorialManager;

protected:
    void OnGameEnd() override;
};
