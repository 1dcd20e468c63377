#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "engine/SceneManager.h"
#include "engine/gui/Label.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupCommonConfirm.h"
#include "ui/PopupCommonHeaderAlert.h"
#include "ui/PopupError.h"
#include "ui/TibLabelParser.h"
#include "ui/tests/UIFixture.h"

using engine::GameObject;
using uitest::UITest;

namespace {

enum class Dialog { Alert, Confirm, HeaderAlert };
enum class Answer { OK, Cancel, Close, Back, Tap };

// What the callback of the answer opens: nothing, a popup on top, or a popup replacing the others.
enum class Opens { Nothing, Accumulated, Alone };

struct DialogCase {
    Dialog dialog;
    Answer answer;
    Opens opens;
    bool callbackRuns;
    std::vector<std::string> remaining;  // the popups open afterwards, bottom first
};

std::string Name(const DialogCase& c) {
    const char* d[] = {"Alert", "Confirm", "HeaderAlert"};
    const char* a[] = {"OK", "Cancel", "Close", "Back", "Tap"};
    const char* o[] = {"", "_OpensOnTop", "_OpensAlone"};
    return std::string(d[int(c.dialog)]) + "_" + a[int(c.answer)] + o[int(c.opens)];
}

class DialogAnswers : public UITest, public testing::WithParamInterface<DialogCase> {};

// The order of closing and calling back is part of each dialog's contract: the alert closes first,
// the confirmation and the header alert call back first and then close the top-most popup.
TEST_P(DialogAnswers, CloseAndCallBackInTheDialogsOrder) {
    const auto& c = GetParam();
    manager->CreatePopup("TestA", false, true);
    bool ran = false;
    std::function<void()> callback = [&] {
        ran = true;
        if (c.opens == Opens::Accumulated) manager->CreatePopup("TestB", true, true);
        if (c.opens == Opens::Alone) manager->CreatePopup("TestB", false, true);
    };
    UIPopup* dialog = nullptr;
    switch (c.dialog) {
        case Dialog::Alert:
            dialog = PopupCommonAlert::Create("Greeting", callback, true);
            break;
        case Dialog::Confirm:
            if (c.answer == Answer::OK)
                dialog = PopupCommonConfirm::Create("Greeting", callback, nullptr, true);
            else
                dialog = PopupCommonConfirm::Create("Greeting", nullptr, callback, true);
            break;
        case Dialog::HeaderAlert:
            dialog = PopupCommonHeaderAlert::Create("Greeting", "Text", "PopupCommon_OK", callback, true);
            break;
    }
    ASSERT_NE(dialog, nullptr);
    engine.Step();
    switch (c.answer) {
        case Answer::OK:
            if (auto* a = dynamic_cast<PopupCommonAlert*>(dialog)) a->OnClickedOK();
            if (auto* f = dynamic_cast<PopupCommonConfirm*>(dialog)) f->OnClickedOK();
            if (auto* h = dynamic_cast<PopupCommonHeaderAlert*>(dialog)) h->OnClickedOK();
            break;
        case Answer::Cancel:
            dynamic_cast<PopupCommonConfirm*>(dialog)->OnClickedCancel();
            break;
        case Answer::Close:
            dialog->OnClickClose();
            break;
        case Answer::Back:
            BackKey();
            break;
        case Answer::Tap:
            TapBackground();
            break;
    }
    engine.Step();
    EXPECT_EQ(ran, c.callbackRuns);
    EXPECT_EQ(Names(), c.remaining);
}

const char* kDialog[] = {"PopupCommonAlert", "PopupCommonConfirm", "PopupCommonHeaderAlert"};
using R = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Table, DialogAnswers,
    testing::Values(
        // Alert: closes itself first, so whatever the callback opens stays.
        DialogCase{Dialog::Alert, Answer::OK, Opens::Nothing, true, R{"TestA"}},
        DialogCase{Dialog::Alert, Answer::OK, Opens::Accumulated, true, R{"TestA", "TestB"}},
        DialogCase{Dialog::Alert, Answer::OK, Opens::Alone, true, R{"TestB"}},
        DialogCase{Dialog::Alert, Answer::Close, Opens::Nothing, true, R{"TestA"}},
        DialogCase{Dialog::Alert, Answer::Back, Opens::Accumulated, true, R{"TestA", "TestB"}},
        DialogCase{Dialog::Alert, Answer::Tap, Opens::Nothing, true, R{"TestA"}},
        // Confirm: calls back first, then removes the top-most popup.
        DialogCase{Dialog::Confirm, Answer::OK, Opens::Nothing, true, R{"TestA"}},
        DialogCase{Dialog::Confirm, Answer::OK, Opens::Accumulated, true, R{"TestA", kDialog[1]}},
        DialogCase{Dialog::Confirm, Answer::OK, Opens::Alone, true, R{}},
        DialogCase{Dialog::Confirm, Answer::Cancel, Opens::Nothing, true, R{"TestA"}},
        DialogCase{Dialog::Confirm, Answer::Close, Opens::Accumulated, true, R{"TestA", kDialog[1]}},
        DialogCase{Dialog::Confirm, Answer::Back, Opens::Nothing, true, R{"TestA"}},
        DialogCase{Dialog::Confirm, Answer::Tap, Opens::Alone, true, R{}},
        // Header alert: OK calls back first; the back key and a tap only close.
        DialogCase{Dialog::HeaderAlert, Answer::OK, Opens::Nothing, true, R{"TestA"}},
        DialogCase{Dialog::HeaderAlert, Answer::OK, Opens::Accumulated, true, R{"TestA", kDialog[2]}},
        DialogCase{Dialog::HeaderAlert, Answer::Back, Opens::Nothing, false, R{"TestA"}},
        DialogCase{Dialog::HeaderAlert, Answer::Tap, Opens::Nothing, false, R{"TestA"}}),
    [](const auto& info) { return Name(info.param); });

TEST_F(UITest, AConfirmationWithoutCancelCallbackJustCloses) {
    bool ok = false;
    PopupCommonConfirm::Create("Greeting", [&] { ok = true; });
    BackKey();
    EXPECT_FALSE(ok);
    EXPECT_EQ(manager->Count(), 0);
}

// The template's buttons answer a tap; the dialog's frame keeps a tap beside them from the background.
TEST_F(UITest, TheButtonsOfTheTemplateAnswerTaps) {
    std::string answer;
    PopupCommonConfirm::Create(
        "Greeting", [&] { answer = "ok"; }, [&] { answer = "cancel"; });
    engine.Step();
    gui::Input::Tap(0, {360, 720});  // on the frame, above the buttons
    engine.Step();
    EXPECT_EQ(answer, "");
    EXPECT_EQ(manager->Count(), 1);
    gui::Input::Tap(0, {360 + 130, 640 - 130});  // the OK button, right of the centre
    engine.Step();
    EXPECT_EQ(answer, "ok");
    EXPECT_EQ(manager->Count(), 0);

    PopupCommonConfirm::Create(
        "Greeting", [&] { answer = "ok"; }, [&] { answer = "cancel"; });
    engine.Step();
    gui::Input::Tap(0, {360 - 130, 640 - 130});
    engine.Step();
    EXPECT_EQ(answer, "cancel");
}

TEST_F(UITest, UndimmedDialogsIgnoreBackgroundTaps) {
    PopupCommonAlert::Create("Greeting", nullptr, false, false);
    TapBackground();
    EXPECT_EQ(manager->Count(), 1);
    BackKey();
    EXPECT_EQ(manager->Count(), 0);
}

// Two answers in one frame (a double tap, OK and the back key) answer once and close one popup.
TEST_F(UITest, ADialogAnswersOnce) {
    manager->CreatePopup("TestA", false, true);
    int runs = 0;
    auto* confirm = PopupCommonConfirm::Create(
        "Greeting", [&] { ++runs; }, [&] { ++runs; }, true);
    confirm->OnClickedOK();
    confirm->OnClickedCancel();
    confirm->OnBackBtnClick();
    auto* alert = PopupCommonAlert::Create(
        "Greeting", [&] { ++runs; }, true);
    alert->OnClickedOK();
    alert->OnClickedOK();
    engine.Step();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"TestA"}));
}

TEST_F(UITest, DialogsShowTheTextOfTheirIdOrThePlainText) {
    auto* alert = PopupCommonAlert::Create("Greeting");
    EXPECT_EQ(alert->_lpContent->GetLabel()->Text(), "Hello");
    auto* plain = PopupCommonAlert::Create("Not an id at all", nullptr, true);
    EXPECT_EQ(plain->_lpContent->GetLabel()->Text(), "Not an id at all");
    auto* empty = PopupCommonAlert::Create("", nullptr, true);
    EXPECT_EQ(empty->_lpContent->GetLabel()->Text(), "");
}

// ---- the error dialog

class ErrorDialog : public UITest {
protected:
    ErrorDialog() {
        engine.Scenes().Register(0, "INIT", [this] { ++initBuilt; });
    }
    int initBuilt = 0;
};

TEST_F(ErrorDialog, ShowsItsTextAsGivenInEveryLanguage) {
    auto* error = PopupError::Create("Network Connection Error");
    EXPECT_EQ(error->_lbContent->Text(), "Network Connection Error");
    auto* id = PopupError::Create("Greeting");
    EXPECT_EQ(id->_lbContent->Text(), "Greeting");  // an id is not looked up
    auto* markup = PopupError::Create("[ff0000]red[-]");
    EXPECT_EQ(markup->_lbContent->ProcessedText(), "[ff0000]red[-]");  // nor is markup read
}

TEST_F(ErrorDialog, OKRestartsAtTheStartUpSceneAfterHalfASecond) {
    auto* error = PopupError::Create("Network Connection Error");
    error->OnClickOK();
    error->OnClickOK();
    error->LoadScene();
    engine.Step(3, 0.125);
    EXPECT_EQ(initBuilt, 0);
    EXPECT_EQ(manager->Count(), 1);  // still open while it waits
    engine.Step(2, 0.125);
    EXPECT_EQ(initBuilt, 1);
    engine.Step(4, 0.125);
    EXPECT_EQ(initBuilt, 1);  // once
}

TEST_F(ErrorDialog, TheBackKeyClosesWithoutARestartUntilOKIsPressed) {
    PopupError::Create("Network Connection Error");
    BackKey();
    engine.Step(8, 0.125);
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_EQ(initBuilt, 0);

    auto* error = PopupError::Create("Network Connection Error");
    error->OnClickOK();
    BackKey();  // the restart has begun: the dialog stays and the restart goes on
    TapBackground();
    EXPECT_EQ(manager->Count(), 1);
    engine.Step(8, 0.125);
    EXPECT_EQ(initBuilt, 1);
}

}  // namespace
