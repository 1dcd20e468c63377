/*
 * Drives buttons, toggles, an input field and a tween trigger through simulated pointer and key
 * input. The tests queue input, step the engine so that it is handled, and then compare state,
 * colours and callback counts. Box supplies the clickable target: a 100 x 100 sprite whose
 * collider follows its size, on a panel shared within one test.
 */
#include "GuiFixture.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/PlayTween.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/TweenScale.h"

using namespace gui;
using namespace guitest;

class ControlsTest : public GuiTest {
protected:
    gui::Sprite* Box(const std::string& name, Vector3 pos) {
        // The panel is made on first use and reused by later boxes of the same test; each test
        // gets a fresh fixture, so it starts null again.
        if (!panel) panel = MakePanel("ui", 0);
        auto* s = MakeSprite(panel, name, 100, 100, 0, "white", pos);
        s->SetAutoResizeBoxCollider(true);
        return s;
    }
    GameObject* panel = nullptr;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileEnabledAndTintsItsState) {
    auto* s = Box("b", {100, 100, 0});
    s->SetColor({1, 1, 1, 1});
    auto* button = s->gameObject()->AddComponent<Button>();
    // With no fade time the colour can be compared right after the step that changes the state.
    button->duration = 0;
    int clicks = 0;
    button->onClick.Add([&] {
        EXPECT_EQ(Button::current, button);
        ++clicks;
    });
    engine.Step();
    Input::Press(0, {100, 100});
    engine.Step();
    EXPECT_EQ(button->GetState(), Button::State::Pressed);
    EXPECT_EQ(s->GetColor(), button->pressed);
    Input::Release(0, {100, 100});
    engine.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s->GetColor(), Color::White());
    button->SetIsEnabled(false);
    engine.Step();
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FALSE(s->GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(s->GetColor(), button->disabledColor);
    // The collider is off, so this tap must leave the count at 1; the same tap after enabling
    // raises it to 2.
    Input::Tap(0, {100, 100});
    engine.Step();
    EXPECT_EQ(clicks, 1);
    button->SetIsEnabled(true);
    Input::Tap(0, {100, 100});
    engine.Step();
    EXPECT_EQ(clicks, 2);
}

// A press that turns into a drag or a scroll (the finger still on the button, the page moving
// under it) no longer looks pressed, and leaves no hover shade behind when it lets go; a small
// wobble that still clicks keeps the press look.
TEST_F(ControlsTest, ButtonLosesItsPressLookWhenThePressBecomesADrag) {
    struct Case {
        int touch;
        float moved;
        bool clicks;
    };
    // The same 30 units still click for touch 0 but not for touch -1, so the limit depends on the
    // touch: between 6 and 30 for -1, between 30 and 45 for 0.
    for (const Case c : {Case{-1, 6, true}, Case{-1, 30, false}, Case{0, 30, true}, Case{0, 45, false}}) {
        SCOPED_TRACE(testing::Message() << "touch " << c.touch << " moved " << c.moved);
        auto* s = Box("b", {100, 100, 0});
        auto* button = s->gameObject()->AddComponent<Button>();
        button->duration = 0;
        int clicks = 0;
        button->onClick.Add([&] { ++clicks; });
        engine.Step();
        Input::Press(c.touch, {100, 100});
        engine.Step();
        ASSERT_EQ(button->GetState(), Button::State::Pressed);
        // The travel comes in two moves, so the limit has to apply to the whole distance: in the
        // last case each move is 22.5, less than the 30 that still clicks, yet together they make
        // a drag.
        Input::Move(c.touch, {100, 100 + c.moved / 2});
        Input::Move(c.touch, {100, 100 + c.moved});
        engine.Step();
        EXPECT_EQ(button->GetState(), c.clicks ? Button::State::Pressed : Button::State::Normal);
        Input::Release(c.touch, {100, 100 + c.moved});
        engine.Step();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        if (!c.clicks) {
            EXPECT_EQ(button->GetState(), Button::State::Normal);
            EXPECT_EQ(s->GetColor(), Color::White());
        }
        // The old button has to be gone before the next case puts another one in the same place.
        engine::Destroy(s->gameObject());
        engine.Step();
    }
}

// A dim layer or an invisible tap area that takes taps keeps its colour and its see-through look
// under the pointer and the finger: the state only shades it.
TEST_F(ControlsTest, ButtonStatesShadeTheWidgetsOwnColour) {
    auto* s = Box("dim", {100, 100, 0});
    const Color dim{0, 0, 0, 0.6f};
    s->SetColor(dim);
    auto* button = s->gameObject()->AddComponent<Button>();
    button->duration = 0;
    engine.Step();
    Input::Hover({100, 100});
    engine.Step();
    EXPECT_EQ(button->GetState(), Button::State::Hover);
    // Black multiplied by a shade stays black, so the colour must come back unchanged; a state
    // that replaced the colour would show here.
    EXPECT_EQ(s->GetColor(), dim);
    Input::Press(0, {100, 100});
    engine.Step();
    EXPECT_EQ(button->GetState(), Button::State::Pressed);
    EXPECT_EQ(s->GetColor(), dim);

    auto* tapArea = Box("tap", {300, 100, 0});
    tapArea->SetColor({1, 1, 1, 0.01f});
    auto* catcher = tapArea->gameObject()->AddComponent<Button>();
    catcher->duration = 0;
    engine.Step();
    // The state is set directly, with no pointer over this box. White times the shade shows the
    // shade's own red, while the alpha must remain 0.01.
    catcher->SetState(Button::State::Hover, true);
    EXPECT_FLOAT_EQ(tapArea->GetColor().a, 0.01f);
    EXPECT_FLOAT_EQ(tapArea->GetColor().r, catcher->hover.r);
}

TEST_F(ControlsTest, ToggleGroupsAreExclusiveAndEveryChangeNotifies) {
    Toggle* t[3];
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Centres 150 apart leave a gap of 50 between the boxes, so a tap at 100, 250 or 400 hits
        // exactly one toggle.
        auto* s = Box("t" + std::to_string(i), {100.0f + 150.0f * i, 100, 0});
        t[i] = s->gameObject()->AddComponent<Toggle>();
        t[i]->group = 7;
        t[i]->onChange.Add(
            [&, i] { changes.push_back(std::to_string(i) + (Toggle::current->Value() ? "+" : "-")); });
    }
    t[0]->SetValue(true);  // before start: applied when it starts
    EXPECT_TRUE(t[0]->Value());
    engine.Step();
    EXPECT_EQ(Toggle::GetActiveToggle(7), t[0]);
    // Drops what was recorded while the toggles were set up and started, so only the tap's changes
    // are compared.
    changes.clear();
    Input::Tap(0, {400, 100});
    engine.Step();
    EXPECT_TRUE(t[2]->Value());
    EXPECT_FALSE(t[0]->Value());
    // The toggle that goes off notifies before the one that comes on, and the untouched third one
    // stays silent.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    // Clicking the one that is on keeps it on.
    changes.clear();
    Input::Tap(0, {400, 100});
    engine.Step();
    EXPECT_TRUE(t[2]->Value());
    EXPECT_TRUE(changes.empty());
    // From code, with notification; a standalone toggle flips.
    t[1]->SetValue(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"2-", "1+"}));
    // Group 0 takes the toggle out of the exclusive set, so a tap may now switch it off, which the
    // group did not allow above.
    t[1]->group = 0;
    Input::Tap(0, {250, 100});
    engine.Step();
    EXPECT_FALSE(t[1]->Value());
}

TEST_F(ControlsTest, InputFieldEditsValidatesLimitsAndSubmits) {
    auto* s = Box("field", {100, 100, 0});
    auto* label = GameObject::Create("label", s->gameObject())->AddComponent<Label>();
    auto* field = s->gameObject()->AddComponent<InputField>();
    field->label = label;
    field->defaultText = "Team name";
    field->characterLimit = 5;
    int submits = 0, changes = 0;
    field->onSubmit.Add([&] { ++submits; });
    field->onChange.Add([&] { ++changes; });
    engine.Step();
    EXPECT_EQ(label->Text(), "Team name");
    Input::TypeText("ignored");  // not selected yet
    Input::Tap(0, {100, 100});
    Input::TypeText("ab[ff0000]");
    engine.Step();
    EXPECT_TRUE(field->IsSelected());
    EXPECT_EQ(field->Value(), "ab[ff");  // cut at five characters
    EXPECT_EQ(label->Text(), "ab[ff");
    // Encoding is off while editing, so typed brackets are shown as plain characters.
    EXPECT_FALSE(label->SupportEncoding());
    // The caret moves from 5 to 4, Backspace removes the character before it and leaves "ab[f",
    // and Home followed by Z gives "Zab[f" with the caret at 1. That is again five characters, so
    // the limit allows it.
    Input::Key(KeyCode::LeftArrow);
    Input::Key(KeyCode::Backspace);
    Input::Key(KeyCode::Home);
    Input::TypeText("Z");
    Input::Key(KeyCode::Return);
    engine.Step();
    EXPECT_EQ(field->Value(), "Zab[f");
    EXPECT_EQ(field->CaretPosition(), 1);
    EXPECT_EQ(submits, 1);
    // A caret widget sits after the first character and blinks on real time.
    auto* caret = MakeSprite(s->gameObject(), "caret", 2, 16);
    field->caret = caret;
    engine.Step();
    EXPECT_FLOAT_EQ(label->CharacterPosition(1).x - label->CharacterPosition(0).x, 8);
    EXPECT_FLOAT_EQ(caret->transform().Position().x,
                    label->transform().TransformPoint(label->CharacterPosition(1)).x);
    float first = caret->Alpha();
    engine.Step(4);  // half a second later
    EXPECT_NE(caret->Alpha(), first);
    EXPECT_GE(changes, 3);

    // The kept text shows each rule: a minus counts only in front, a second decimal point is
    // dropped, user names become lower case, and names lose the doubled space and get a capital
    // after a space but not after an apostrophe.
    struct Case {
        InputField::Validation v;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputField::Validation::Integer, "-12a3-", "-123"},
        {InputField::Validation::Float, "1.5.2x", "1.52"},
        {InputField::Validation::Alphanumeric, "a_b 9!", "ab9"},
        {InputField::Validation::Username, "Ab_C d", "ab_cd"},
        {InputField::Validation::Filename, "a/b:c", "abc"},
        {InputField::Validation::Name, "john  o'neil", "John O'neil"},
    };
    // Zero lifts the limit of five, which would otherwise cut results such as "John O'neil".
    field->characterLimit = 0;
    for (auto& c : cases) {
        field->validation = c.v;
        field->SetValue("");
        field->Insert(c.typed);
        EXPECT_EQ(field->Value(), c.kept) << c.typed;
    }
    // Tapping elsewhere deselects; an empty field shows its default text again.
    field->SetValue("");
    // The point lies outside the field's box, so the tap takes the selection away.
    Input::Tap(0, {600, 600});
    engine.Step();
    EXPECT_FALSE(field->IsSelected());
    EXPECT_EQ(label->Text(), "Team name");
}

TEST_F(ControlsTest, PlayTweenPlaysItsGroupAndHidesTheTargetAfterReverse) {
    auto* s = Box("b", {100, 100, 0});
    auto* target = GameObject::Create("target");
    auto* grow = target->AddComponent<TweenScale>();
    grow->from = {1, 1, 1};
    grow->to = {2, 2, 1};
    grow->duration = 0.25f;
    // Disabled at first so that the tween waits for the trigger instead of running by itself.
    grow->SetEnabled(false);
    auto* other = target->AddComponent<TweenScale>();
    // A different group from the one being played, so this tween must stay disabled on the same
    // target.
    other->tweenGroup = 1;
    other->SetEnabled(false);
    auto* play = s->gameObject()->AddComponent<PlayTween>();
    play->tweenTarget = target;
    play->playDirection = PlayTween::Direction::Toggle;
    play->disableWhenFinished = PlayTween::DisableCondition::DisableAfterReverse;
    int finished = 0;
    play->onFinished.Add([&] { ++finished; });
    engine.Step();
    Input::Tap(0, {100, 100});
    // The tween lasts two frames, so three steps are enough to finish it. The first tap plays
    // forward and leaves the target active; the second plays back to the start and only then hides
    // it.
    engine.Step(3);
    EXPECT_EQ(target->transform().LocalScale(), (Vector3{2, 2, 1}));
    EXPECT_FALSE(other->Enabled());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(target->ActiveSelf());
    Input::Tap(0, {100, 100});
    engine.Step(3);
    EXPECT_EQ(target->transform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_EQ(finished, 2);
}
