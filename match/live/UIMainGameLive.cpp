/*
 * Drives a match turn by turn: it asks for a turn once the screen is set up and again after each
 * play that FinishPlay lets continue. In the tutorial match the tutorial manager is called at both
 * points instead, so only one of the two moves the match on. The end of the game opens the popup
 * if the result is settled and updates the saved tutorial progress. Messages are separate copies
 * of a template that remove themselves after fading.
 */
#include "match/live/UIMainGameLive.h"

#include "core/PlayerPrefManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Label.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenPosition.h"
#include "match/live/GameFinishResult.h"
#include "match/live/GamePlayManager.h"
#include "match/popups/PopupGameOver.h"
#include "match/tutorial/TutorialManager.h"
#include "ui/TibLabelChangerParser.h"

namespace {

// Red 230, green 250 and blue 125 as fractions of 255, about 0.90, 0.98 and 0.49.
constexpr engine::Color kMercyRuleColor{230.0f / 255.0f, 250.0f / 255.0f, 125.0f / 255.0f, 1.0f};

}  // namespace

void UIMainGameLive::Start() {
    Init();
}

void UIMainGameLive::Init() {
    // The base set-up comes first, so the card boards are initialised before the first turn is
    // requested.
    UIMainGame::Init();
    SetTutorial();
}

void UIMainGameLive::SetTutorial() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    // The tutorial script drives its own turns.
    if (match->IsTutorial()) {
        if (auto* tutorial = _tutorialManager.get()) tutorial->Init();
        return;
    }
    if (auto* tutorial = _tutorialManager.get()) tutorial->gameObject()->SetActive(false);
    match->SendTurnReady();
}

void UIMainGameLive::OnFinishResultFinal() {
    // False means the game has ended or there is no match manager, so no further turn may be
    // requested. Passing true also closes the home board's emoticon on a change of sides.
    if (!FinishPlay(true)) return;
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    if (match->IsTutorial()) {
        if (auto* tutorial = _tutorialManager.get()) tutorial->OnFinishResultShow();
        return;
    }
    match->SendTurnReady();
}

void UIMainGameLive::OnGameEnd() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const auto& result = match->PlayResultMsg();
    // An opponent who left before the final result already settled the match and opened the popup.
    if (match->IsSettledByFinalResult())
        PopupGameOver::Create(GameFinishResult(result.GameResult), false, false, true, result.IsMercyRule);
    if (!match->IsTutorial()) {
        const int progress = PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED);
        // Only the values 1 and -1 move on to 3; other stored progress is kept.
        if (progress == 1 || progress == -1)
            PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 3);
    }
    // Cleared last, because the check above still needs to know which kind of match this was.
    match->SetIsTutorial(false);
}

void UIMainGameLive::ShowErrorMessage(InGameErrorMessage message) {
    const bool mercy =
        message == InGameErrorMessage::MERCYRULE_AWAY || message == InGameErrorMessage::MERCYRULE_HOME;
    // The two mercy-rule messages appear at their team's pivot and all others at the card pivot.
    // If the chosen pivot is missing, nothing is shown.
    engine::GameObject* pivot = message == InGameErrorMessage::MERCYRULE_AWAY   ? _tfAwayWarningPivot.get()
                                : message == InGameErrorMessage::MERCYRULE_HOME ? _tfHomeWarningPivot.get()
                                                                                : _tfCardErrorPivot.get();
    if (!pivot) return;
    auto* copy = engine::Resources::Instantiate(_goErrorMessage, pivot);
    if (!copy) return;
    copy->transform().SetLocalScale({1, 1, 1});
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->SetActive(true);
    if (mercy) {
        if (auto* label = copy->GetComponent<gui::Label>()) label->SetColor(kMercyRuleColor);
    }
    // The enum value is passed on as the label number, so the template's id list must keep the
    // enum's order; MERCYRULE_AWAY asks for 4.
    if (auto* parser = copy->GetComponent<TibLabelChangerParser>())
        parser->SetLabel(static_cast<int>(message));
    if (auto* move = copy->GetComponent<gui::TweenPosition>()) {
        move->ResetToBeginning();
        move->SetEnabled(true);
        move->PlayForward();
    }
    engine::Ref<engine::GameObject> self(copy);
    if (auto* fade = copy->GetComponent<gui::TweenAlpha>()) {
        // The end of the fade is what removes the copy. Each message has its own, so several can
        // be on screen together.
        fade->SetOnFinished([self] {
            if (auto* go = self.get()) engine::Destroy(go);
        });
        fade->ResetToBeginning();
        fade->SetEnabled(true);
        fade->PlayForward();
    } else {
        // Without an alpha tween nothing would remove the copy later, so it goes at once.
        engine::Destroy(copy);
    }
}
