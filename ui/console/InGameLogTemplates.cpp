/*
 * Builds the debug console and its list rows as object trees in code and registers both builders
 * by template name. BuildConsole creates an inactive root, attaches the InGameLog component, hangs
 * the buttons, lists and search field under it and stores the parts the console works with in its
 * fields; activating the root comes last. Buttons reach the console through callbacks that hold a
 * Ref to it. The message list gets its row template by name, which is why the row has a
 * registration of its own.
 */
#include "ui/console/InGameLogTemplates.h"

#include <functional>
#include <string>

#include "core/FPSCalculate.h"
#include "core/TextId.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Button.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "ui/TemplateParts.h"
#include "ui/TextListTemplates.h"
#include "ui/TibLabelParser.h"
#include "ui/console/InGameLog.h"
#include "ui/console/TibLog.h"
#include "ui/console/TibLogTextList.h"
#include "ui/console/TibSearchLog.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kAtlas = "Common";
constexpr int kPanelDepth = 900;
constexpr int kListWidth = 660;
constexpr int kListHeight = 640;
constexpr int kStackHeight = 240;
constexpr int kRowTextWidth = 610;
constexpr int kCaptionSize = 24;

// The pivot defaults to the centre. A row's backgrounds pass TopLeft, so they extend right and
// down from the row's origin and can grow in height while their top edge stays put.
gui::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* sprite, int w, int h,
                       int depth, Vector3 position, gui::Pivot pivot = gui::Pivot::Center) {
    auto* s = uiparts::AddSprite(parent, name, kAtlas, sprite, w, h, depth, position);
    s->SetPivot(pivot);
    return s;
}

using uiparts::AddLabel;

// captionId is a text id, not the finished caption. The button is 64 high and the caption 12
// smaller both ways, so a width of 90 gives a 78 x 52 caption.
GameObject* AddButton(GameObject* parent, const std::string& name, const char* sprite, const char* captionId,
                      int w, Vector3 position, std::function<void()> onClick) {
    auto* s = uiparts::AddButton(parent, name, kAtlas, sprite, position, std::move(onClick), w, 64, 2);
    uiparts::AddText(s->gameObject(), "Label", captionId, w - 12, 52, kCaptionSize, 3, {});
    return s->gameObject();
}

// A row: the label is the row's object (the list places it by its top edge); backgrounds and the
// type icon hang under it.
GameObject* BuildRow(GameObject* parent) {
    auto* go = GameObject::Create(kTibLogRowTemplate, parent);
    auto* label = go->AddComponent<gui::Label>();
    label->SetPivot(gui::Pivot::TopLeft);
    // The width is fixed and the height follows the wrapped text. TibLog::FitBackgrounds copies
    // that height to both backgrounds, so the 52 they get below is just a starting value.
    label->SetOverflow(gui::Label::Overflow::ResizeHeight);
    label->SetAlignment(gui::Label::Alignment::Left);
    label->SetWidth(kRowTextWidth);
    label->SetColor(engine::Color::White());
    label->SetDepth(3);
    uiparts::MakeCollider(label);
    go->AddComponent<gui::DragScrollView>();
    // TibLog finds its label with GetComponent, so it has to sit on the label's own object.
    auto* row = go->AddComponent<TibLog>();
    row->BG_Sprite = AddSprite(go, "BG", "list_row", kListWidth, 52, 0, {}, gui::Pivot::TopLeft);
    row->BG_Selected =
        AddSprite(go, "Selected", "list_row_selected", kListWidth, 52, 1, {}, gui::Pivot::TopLeft);
    row->BG_Selected->gameObject()->SetActive(false);
    // Centred at 660 - 22 = 638 and 28 wide, the icon covers 624 to 652: right of the 610 wide
    // text and inside the background. SetLog swaps the sprite to match the message's type.
    row->BG_WarnIcon = AddSprite(go, "Icon", TibLogTextList::mLogIconName, 28, 28, 4,
                                 {static_cast<float>(kListWidth - 22), -20, 0});
    return go;
}

GameObject* BuildConsole(GameObject* parent) {
    auto* root = GameObject::Create(kInGameLogTemplate, parent);
    // Wired while inactive: the console hides its windows when it wakes.
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(kPanelDepth);
    auto* console = root->AddComponent<InGameLog>();
    engine::Ref<InGameLog> self(console);
    // Turns a console handler into a button callback. The Ref is resolved at the tap, and a null
    // result makes the tap do nothing.
    auto call = [self](void (InGameLog::*handler)()) {
        return [self, handler] {
            if (InGameLog* c = self.get()) (c->*handler)();
        };
    };

    // A child of the root, not of the log window, so it stays usable while that window is
    // inactive. It shares OnClickClose with the window's own close button.
    AddButton(root, "BtnToggle", "btn_gray", TextId("InGameLog_Toggle"), 120, {-290, 600, 0},
              call(&InGameLog::OnClickClose));

    auto* fps = GameObject::Create("FPS", root);
    fps->transform().SetLocalPosition({290, 600, 0});
    auto* fpsCounter = fps->AddComponent<FPSCalculate>();
    fpsCounter->FPSLabel = AddLabel(fps, "Label", 120, 50, 32, 5, {});
    console->FPS_InGame = fps;

    auto* window = GameObject::Create("LogWindow", root);
    console->LogWindow = window;
    AddSprite(window, "Backdrop", "panel_dark", 700, 1140, 0, {0, -20, 0});

    // The member pointers tie a filter button to its handler and to the console field that
    // receives its count label, so one loop can build and wire the three.
    struct Filter {
        const char* name;
        const char* sprite;
        const char* caption;
        void (InGameLog::*handler)();
        engine::Ref<gui::Label> InGameLog::*counter;
        float x;
    };
    const Filter filters[] = {
        {"BtnLog", "btn_blue", TextId("InGameLog_Log"), &InGameLog::OnShowLog, &InGameLog::LogLabel, -230},
        {"BtnWarning", "btn_yellow", TextId("InGameLog_Warning"), &InGameLog::OnShowWarning,
         &InGameLog::WarningLabel, 0},
        {"BtnError", "btn_red", TextId("InGameLog_Error"), &InGameLog::OnShowError, &InGameLog::ErrorLabel,
         230},
    };
    for (const Filter& f : filters) {
        GameObject* button =
            AddButton(window, f.name, f.sprite, f.caption, 150, {f.x - 40, 520, 0}, call(f.handler));
        // Button and count are centred 115 apart; half of 150 plus half of 70 is 110, which leaves
        // a gap of 5.
        gui::Label* count =
            AddLabel(window, std::string(f.name) + "Count", 70, 50, 28, 3, {f.x + 75, 520, 0});
        count->SetText("0");
        (console->*f.counter) = count;
        (void)button;
    }

    struct Action {
        const char* name;
        const char* caption;
        void (InGameLog::*handler)();
    };
    const Action actions[] = {
        {"BtnClear", TextId("InGameLog_Clear"), &InGameLog::OnClickClear},
        {"BtnExport", TextId("InGameLog_Export"), &InGameLog::OnClickExport},
        {"BtnSearch", TextId("InGameLog_Search"), &InGameLog::OnClickSearch},
        {"BtnFPS", TextId("InGameLog_FPS"), &InGameLog::OnClickFPS},
        {"BtnSizeUp", TextId("InGameLog_SizeUp"), &InGameLog::OnClickSizeUp},
        {"BtnSizeDown", TextId("InGameLog_SizeDown"), &InGameLog::OnClickSizeDown},
        {"BtnClose", TextId("InGameLog_Close"), &InGameLog::OnClickClose},
    };
    // Seven buttons at a step of 97 run from -291 to -291 + 6 * 97 = 291, centred in the window.
    // An eighth would land at 388, outside the 700 wide backdrop, so adding one means choosing a
    // new width and step.
    float x = -291;
    for (const Action& a : actions) {
        AddButton(window, a.name, "btn_gray", a.caption, 90, {x, 440, 0}, call(a.handler));
        x += 97;
    }

    auto* list = BuildTextList<TibLogTextList>(window, "TextList", kListWidth, kListHeight, kPanelDepth + 1,
                                               kTibLogRowTemplate);
    // The list component sits two levels below the object that BuildTextList makes for the whole
    // view, and it is that outer object which has to be moved.
    list->gameObject()->Parent()->Parent()->transform().SetLocalPosition({-340, 395, 0});
    // Enough rows to span the window and both margins even when a line is no taller than its
    // font size; an even count keeps the backgrounds alternating as rows move round.
    list->FontSize = 32;
    // 30 rows of at least 32 make 960, against a window height of 640.
    list->CellCount = 30;
    // The rows' text is dark: the rows without a background of their own show a light backdrop.
    if (auto* backdrop = list->gameObject()->Parent()->Parent()->FindChild("Backdrop"))
        backdrop->GetComponent<gui::Sprite>()->SetColor({0.85f, 0.88f, 0.92f, 1});
    console->TextList = list;

    auto* stack = BuildTextList<TibTextList>(window, "StackTrace", kListWidth, kStackHeight, kPanelDepth + 2);
    // The message list hangs from 395 down to 395 - 640 = -245, so the trace starts 20 below it.
    // Changing kListHeight means moving this too.
    stack->gameObject()->Parent()->Parent()->transform().SetLocalPosition({-340, -265, 0});
    stack->FontSize = 26;
    stack->CellCount = 22;
    console->StackTrace = stack;

    auto* search = GameObject::Create("SearchWindow", root);
    search->transform().SetLocalPosition({0, -560, 0});
    console->SearchWindow = search;
    auto* field = AddSprite(search, "Input", "white", 660, 64, 5, {});
    uiparts::MakeCollider(field);
    gui::Label* typed = AddLabel(field->gameObject(), "Label", 640, 52, 30, 6, {});
    typed->SetColor(engine::Color::Black());
    auto* input = field->gameObject()->AddComponent<gui::InputField>();
    // TibSearchLog::Start limits this label to one line, so it is assigned before the root is
    // activated.
    input->label = typed;
    field->gameObject()->AddComponent<TibSearchLog>();

    root->SetActive(true);
    return root;
}

}  // namespace

// Has to run before either template is asked for by name. The text list's templates are included
// because the stack trace is a plain text list.
void RegisterInGameLogTemplates() {
    RegisterTextListTemplates();
    engine::Templates::Register(kTibLogRowTemplate, BuildRow);
    engine::Templates::Register(kInGameLogTemplate, BuildConsole);
}
