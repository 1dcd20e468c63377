/*
 * Exercises the small UI components one at a time: case switching, on/off markers, colour and
 * sprite changers, a row table and a delayed button. Each test builds its objects by hand in the
 * running engine of the base fixture, calls the component directly, and reads the result back from
 * the widgets and active flags. Components that collect their surroundings on activation are
 * assembled under an inactive object, which is switched on only once its children and settings are
 * in place. Where behaviour depends on frames or time, the test steps the engine explicitly, so
 * results never hang on real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Atlas.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "ui/DelayButtonEnable.h"
#include "ui/TibCase.h"
#include "ui/TibColorChanger.h"
#include "ui/TibColorWrapper.h"
#include "ui/TibOnOff_Child.h"
#include "ui/TibOnOff_Root.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"
#include "ui/TibTable.h"
#include "ui/TibTableRow.h"
#include "ui/tests/UIFixture.h"

using engine::Color;
using engine::GameObject;
using uitest::UITest;

namespace {

class WidgetTest : public UITest {
protected:
    // The UITest constructor has already run here, so the engine exists. The registry and atlas_
    // share one atlas, whose three sprite names are the only ones the sprite tests can resolve in
    // it.
    WidgetTest() {
        auto atlas = std::make_shared<gui::Atlas>("WidgetTest", "atlases/WidgetTest.png", 64, 64);
        for (const char* name : {"icon_a", "icon_b", "icon_default"}) atlas->AddSprite({name, 0, 0, 8, 8});
        gui::Atlas::Register(atlas);
        atlas_ = atlas;
    }
    // Empties the atlas cache so this atlas does not carry over into the next test. This body runs
    // before the UITest destructor, so the scene's objects still exist at this point.
    ~WidgetTest() override { gui::Atlas::ClearCache(); }

    // A switch with its cases, built inactive the way a template is, so the switch gathers them.
    TibSwitch* MakeSwitch(const std::vector<std::pair<std::string, bool>>& cases) {
        auto* go = GameObject::Create("Switch");
        go->SetActive(false);
        for (size_t i = 0; i < cases.size(); ++i) {
            // The name carries the index because Shown looks the cases up again as "Case0",
            // "Case1" and so on, in the order of the list passed in.
            auto* c = GameObject::Create("Case" + std::to_string(i), go);
            c->AddComponent<TibCase>(cases[i].first);
            c->SetActive(cases[i].second);
        }
        // A TibCase two levels down, with the string "a". If the switch collected deeper than its
        // direct children, choosing "b" would hide it.
        auto* grandchild = GameObject::Create("Nested", GameObject::Create("Group", go));
        grandchild->AddComponent<TibCase>("a");
        auto* sw = go->AddComponent<TibSwitch>();
        go->SetActive(true);
        return sw;
    }
    std::vector<bool> Shown(TibSwitch* sw, int count) {
        std::vector<bool> out;
        for (int i = 0; i < count; ++i)
            out.push_back(sw->gameObject()->FindChild("Case" + std::to_string(i))->ActiveSelf());
        return out;
    }

    std::shared_ptr<gui::Atlas> atlas_;
};

TEST_F(WidgetTest, SwitchShowsTheCasesOfItsString) {
    auto* sw = MakeSwitch({{"a", true}, {"b", false}, {"3", true}, {"a", false}});
    GameObject* nested = sw->gameObject()->FindChild("Group/Nested");

    struct Step {
        std::string set;
        std::vector<bool> shown;
        const char* enabled;
    };
    // The rows run in order on one switch, so each also proves that the previous choice is undone.
    // For "nothing" no case matches: all four are hidden and GetEnabledCase is empty, yet GetCase
    // still returns the string that was set.
    const Step steps[] = {
        {"a", {true, false, false, true}, "a"},   // several cases may share a string
        {"b", {false, true, false, false}, "b"},  // an inactive case is a case too
        {"nothing", {false, false, false, false}, ""},
        {"3", {false, false, true, false}, "3"},
    };
    for (const auto& s : steps) {
        sw->SetCase(s.set);
        EXPECT_EQ(Shown(sw, 4), s.shown) << s.set;
        EXPECT_EQ(sw->GetEnabledCase(), s.enabled) << s.set;
        EXPECT_EQ(sw->GetCase(), s.set);
        EXPECT_TRUE(nested->ActiveSelf()) << "a grandchild is not a case";
    }
    // The loop ended on "3", so the switch is moved away first; otherwise the integer overload
    // could do nothing and still pass. SetCase(3) has to select the case whose string is "3", not
    // the case at index 3.
    sw->SetCase("b");
    sw->SetCase(3);
    EXPECT_EQ(Shown(sw, 4), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(sw->GetCase(), "3");
}

TEST_F(WidgetTest, ACaseOutsideASwitchSaysSo) {
    std::vector<std::string> errors;
    // The listener holds a reference to the local errors vector, so it must be removed before the
    // test returns.
    int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    GameObject::Create("Lonely")->AddComponent<TibCase>("x");
    engine::Log::RemoveListener(id);
    EXPECT_EQ(errors, (std::vector<std::string>{"Lonely Case must be a child of Switch!!!"}));
}

TEST_F(WidgetTest, OnOffRootHidesItsMarkedChildrenWhenCreated) {
    auto* root = GameObject::Create("Root");
    root->SetActive(false);
    auto* shown = GameObject::Create("ShownForEditing", root);
    auto* plain = GameObject::Create("Plain", root);
    auto* onOff = root->AddComponent<TibOnOff_Root>();
    // Add returns the new list instead of being relied on to store it, so the result is assigned
    // back. This happens before activation, which is when listed children are hidden.
    onOff->tibOnOff_Children = onOff->Add(shown->AddComponent<TibOnOff_Child>());
    root->SetActive(true);
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_TRUE(plain->ActiveSelf());

    // The editing aids: mark hidden branches at their top, list and show them, then find strays.
    auto* branch = GameObject::Create("Branch", root);
    auto* leaf = GameObject::Create("Leaf", branch);
    branch->SetActive(false);
    leaf->SetActive(false);
    // Both leaf and branch are inactive, and the answer is the topmost hidden object below the
    // root, not the leaf itself.
    EXPECT_EQ(onOff->FindDisableParent(leaf), branch);
    onOff->AutoAttach();
    EXPECT_EQ(onOff->tibOnOff_Children.size(), 2u);
    EXPECT_TRUE(branch->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());
    // Only the list entry goes; the marker component stays on the branch, which is what
    // FindDisableChild then picks up.
    onOff->tibOnOff_Children = onOff->Remove(branch->GetComponent<TibOnOff_Child>());
    onOff->FindDisableChild();  // the unlisted marker is listed again and hidden
    EXPECT_EQ(onOff->tibOnOff_Children.size(), 2u);
    EXPECT_FALSE(branch->ActiveSelf());
    onOff->AutoRemove();
    engine.Step();
    EXPECT_TRUE(onOff->FindChildren().empty());
}

TEST_F(WidgetTest, ColorChangerTintsEveryWidgetOfItsObject) {
    const std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}};
    auto* go = GameObject::Create("Tinted");
    auto* label = go->AddComponent<gui::Label>();
    auto* changer = go->AddComponent<TibColorChanger>(colors);
    changer->SetColor(1);
    EXPECT_EQ(label->GetColor(), colors[1]);
    // With two colours the valid indices are 0 and 1. One past the end and a negative index both
    // leave the widget as it was, while GetColor answers white for an index out of range.
    changer->SetColor(2);
    changer->SetColor(-1);
    EXPECT_EQ(label->GetColor(), colors[1]);
    EXPECT_EQ(changer->GetColor(0), colors[0]);
    EXPECT_EQ(changer->GetColor(5), Color::White());

    auto* spriteObject = GameObject::Create("Sprite");
    auto* sprite = spriteObject->AddComponent<gui::Sprite>();
    spriteObject->AddComponent<TibColorChanger>(colors)->SetColor(0);
    EXPECT_EQ(sprite->GetColor(), colors[0]);
}

TEST_F(WidgetTest, ColorWrapperDrivesOnlyTheAlphaWhenAsked) {
    auto* go = GameObject::Create("Wrapped");
    auto* sprite = go->AddComponent<gui::Sprite>();
    sprite->SetColor({1, 0.5f, 0, 1});
    auto* wrapper = go->AddComponent<TibColorWrapper>();
    wrapper->IsOnlyAlpha = true;
    wrapper->Color = {0, 0, 1, 0.25f};  // what an animation writes
    engine.Step();
    // Red, green and blue stay the sprite's own 1, 0.5, 0; only the alpha 0.25 comes from the
    // wrapper.
    EXPECT_EQ(sprite->GetColor(), (Color{1, 0.5f, 0, 0.25f}));

    wrapper->IsOnlyAlpha = false;
    engine.Step();
    EXPECT_EQ(sprite->GetColor(), (Color{0, 0, 1, 0.25f}));

    wrapper->SetEnabled(false);  // the widget gets its own colour back
    EXPECT_EQ(sprite->GetColor(), (Color{1, 0.5f, 0, 1}));
    // A colour set while the wrapper is disabled must survive enabling, not be replaced by the one
    // the widget shows.
    wrapper->SetColor({0.2f, 0.2f, 0.2f, 1});
    wrapper->SetEnabled(true);
    EXPECT_EQ(wrapper->GetColor(), (Color{0.2f, 0.2f, 0.2f, 1}));
}

TEST_F(WidgetTest, SpriteChangerWritesANameOnlyWhenItChanges) {
    auto* go = GameObject::Create("Icon");
    auto* sprite = go->AddComponent<gui::Sprite>();
    sprite->SetAtlas(atlas_);
    auto* changer = go->AddComponent<TibSpriteChanger>("icon_");
    changer->SetSprite(std::string("a"));
    EXPECT_EQ(sprite->SpriteName(), "icon_a");
    // A name the changer would never produce serves as a probe: a repeated write would turn it
    // back into "icon_a".
    sprite->SetSpriteName("by hand");
    changer->SetSprite(std::string("a"));
    EXPECT_EQ(sprite->SpriteName(), "by hand");  // the same value is not written again

    changer->SetSprite(std::nullopt);
    EXPECT_FALSE(go->ActiveSelf());
    changer->SetSprite(std::string("b"));
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(sprite->SpriteName(), "icon_b");

    // The prefix applies to both arguments: "icon_missing" is not in the atlas, so "icon_default"
    // is used.
    changer->SetDefaultSprite(std::string("missing"), std::string("default"));
    EXPECT_EQ(sprite->SpriteName(), "icon_default");
    changer->SetDefaultSprite(std::string("a"), std::string("default"));
    EXPECT_EQ(sprite->SpriteName(), "icon_a");
    // A later SetSprite of another value is written, whatever SetDefaultSprite wrote before.
    changer->SetSprite(std::string("b"));
    changer->SetDefaultSprite(std::string("a"), std::string("default"));
    // The last SetSprite also passed "b", but SetDefaultSprite has put "icon_a" on the sprite
    // since. Comparing only with SetSprite's own previous value would skip this write.
    changer->SetSprite(std::string("b"));
    EXPECT_EQ(sprite->SpriteName(), "icon_b");
    changer->SetDefaultSprite(std::nullopt, std::string("default"));
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(WidgetTest, TableHangsEachShownRowBelowTheOneBefore) {
    auto* tableObject = GameObject::Create("Table");
    auto* table = tableObject->AddComponent<TibTable>();
    // Three rows, each a 100-high widget centred on its row (its lowest edge 50 below the row).
    auto addRow = [&](const std::string& name, int offset) {
        auto* row = GameObject::Create(name, tableObject);
        row->AddComponent<TibTableRow>(offset);
        auto* body = GameObject::Create("Body", row)->AddComponent<gui::Sprite>();
        body->SetDimensions(200, 100);
        return row;
    };
    auto* first = addRow("First", 0);
    first->transform().SetLocalPosition({5, 300, 0});
    auto* hidden = addRow("Hidden", 0);
    hidden->SetActive(false);
    auto* second = addRow("Second", 10);
    auto* third = addRow("Third", 0);
    // Positions change only on this call. The hidden row is left out of Rows and takes no space,
    // so three of the four rows count.
    table->ResetPosition();
    EXPECT_EQ(table->Rows().size(), 3u);
    EXPECT_FLOAT_EQ(first->transform().LocalPosition().y, 300);   // the first row stays
    // A row's origin goes to the lowest edge of the row before, less its own offset; the height
    // above its origin is not considered. The first body spans 350 to 250, so the second row lands
    // at 250 - 10.
    EXPECT_FLOAT_EQ(second->transform().LocalPosition().y, 240);  // 300 - 50 - 10
    EXPECT_FLOAT_EQ(third->transform().LocalPosition().y, 190);   // 240 - 50
    EXPECT_FLOAT_EQ(third->transform().LocalPosition().x, 0);

    hidden->SetActive(true);  // shown again, it takes its place after the first row
    table->ResetPosition();
    // 300 - 50 puts the restored row at 250, and the second row now hangs from it: 250 - 50 - 10 =
    // 190.
    EXPECT_FLOAT_EQ(hidden->transform().LocalPosition().y, 250);
    EXPECT_FLOAT_EQ(second->transform().LocalPosition().y, 190);
}

}  // namespace

namespace {

TEST_F(WidgetTest, DelayButtonEnableKeepsTheButtonOffForItsDelay) {
    auto* go = GameObject::Create("Button");
    go->SetActive(false);
    go->AddComponent<gui::BoxCollider>();
    auto* button = go->AddComponent<gui::Button>();
    auto* delay = go->AddComponent<DelayButtonEnable>(0.5f, true);
    go->SetActive(true);
    EXPECT_FALSE(button->IsEnabled());
    // Three steps make 0.375 s, short of the 0.5 s delay; two more make 0.625 s, past it. Steps of
    // 0.125 are exact in binary, so no rounding builds up.
    engine.Step(3, 0.125);
    EXPECT_FALSE(button->IsEnabled());
    engine.Step(2, 0.125);
    EXPECT_TRUE(button->IsEnabled());

    // A second start while waiting waits on its own: the first to end enables the button.
    delay->DelayStart();
    engine.Step(2, 0.125);
    delay->DelayStart();
    // By now 0.5 s have passed since the first start but only 0.25 s since the second, so a
    // restart that reset the wait would leave the button off.
    engine.Step(2, 0.125);
    EXPECT_TRUE(button->IsEnabled());

    // Destroyed while waiting: nothing runs afterwards.
    delay->DelayStart();
    engine::Destroy(go);
    // Eight steps cover 1 s, twice the delay, so a wait that outlived its object would come due
    // here.
    engine.Step(8, 0.125);
}

}  // namespace
