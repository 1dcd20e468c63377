/*
 * Builds a debug popup of buttons and runs the matching piece of code when one is clicked. A
 * single static table drives it: the builder makes a button for each entry, and the button keeps
 * only the entry's index. A click goes through Run, which looks the index up again and calls the
 * entry with the home page given to SetInfo. RegisterTemplate has to run before Create, because
 * the popup manager is asked for the panel by its template name.
 */
#include "lobby/home/PopupTestPanel.h"

#include <string>

#include "data/GameConstant.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "engine/gui/Label.h"
#include "lobby/home/UIHome.h"
#include "lobby/options/PopupSetting.h"
#include "lobby/shell/LobbyShellWidgets.h"
#include "lobby/stadium/PopupStage.h"
#include "lobby/title/PopupServerMaintenance.h"
#include "lobby/title/PopupUpdateInfo.h"
#include "ui/PopupManager.h"
#include "ui/TemplateParts.h"

using engine::GameObject;
using namespace shellui;

namespace {

// Wraps a UIHome member function as an entry. The entry keeps the name as a bare pointer, so it
// must outlive the table, as a string literal does.
PopupTestPanel::Entry Handler(const char* name, void (UIHome::*handler)()) {
    return {name, [handler](UIHome& home) { (home.*handler)(); }};
}

// The window opens at the current UTC time and closes 7,200,000 ms later, so the sample is always
// a maintenance in progress.
PopupServerMaintenance::ServerMaintenanceInfo SampleMaintenance() {
    const std::int64_t now = engine::WallClock::UtcNow().UnixMilliseconds();
    constexpr std::int64_t kTwoHoursMs = 2 * 60 * 60 * 1000;
    return {"", "The servers are being looked after.\\nPlease come back later.", now, now + kTwoHoursMs};
}

GameObject* Build(GameObject* parent) {
    constexpr int kWidth = 680, kHeight = 1120;
    GameObject* frame = nullptr;
    auto* popup =
        uiparts::MakePopupRoot<PopupTestPanel>(parent, PopupTestPanel::kTemplate, kWidth, kHeight, &frame);
    popup->_goTopUI = AddGroup(frame, "TopUI", {0, kHeight / 2.0f - 60, 0});
    popup->_goBottomUI = AddGroup(frame, "BottomUI", {0, -kHeight / 2.0f + 60, 0});
    AddLabel(popup->_goTopUI.get(), "Title", 400, 50, 32, 2, {})->SetText("Test panel");
    // The click handlers capture this reference and check it on each click, so a click that comes
    // after the panel is gone does nothing.
    engine::Ref<PopupTestPanel> self(popup);
    AddButton(popup->_goTopUI.get(), "BtnClose", "btn_close", 70, 70, {kWidth / 2.0f - 50, 0, 0}, [self] {
        if (auto* p = self.get()) p->OnClickClose();
    });
    // Two columns, top to bottom in table order.
    const auto& entries = PopupTestPanel::Entries();
    constexpr float kRowHeight = 76, kTop = kHeight / 2.0f - 140;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Even indexes go left and odd ones right, and i / 2 is the row. With kTop at 420, entry 5
        // lands at x 160, y 420 - 76 * 2 = 268. The 23 entries take 12 rows, the last at y -416;
        // more rows soon run into the bottom of the 1120-high frame.
        const float x = i % 2 == 0 ? -160.0f : 160.0f;
        const float y = kTop - kRowHeight * static_cast<float>(i / 2);
        auto* button = AddButton(frame, entries[i].name, "btn_gray", 310, 64, {x, y, 0}, [self, i] {
            if (auto* p = self.get()) p->Run(i);
        });
        AddLabel(button, "Label", 296, 52, 22, 3, {})->SetText(entries[i].name);
    }
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

}  // namespace

// The table is built on the first call and never changes afterwards, so the indexes held by the
// buttons stay valid. Table order is also the screen order.
const std::vector<PopupTestPanel::Entry>& PopupTestPanel::Entries() {
    static const std::vector<Entry> entries{
        Handler("TempInAppRivew", &UIHome::TempInAppRivew),
        Handler("TempSaveToCloud", &UIHome::TempSaveToCloud),
        Handler("TempLoadFromCloud", &UIHome::TempLoadFromCloud),
        Handler("TempResetCloud", &UIHome::TempResetCloud),
        Handler("TempHobbyBoxOpen", &UIHome::TempHobbyBoxOpen),
        Handler("TempSurpriseBox", &UIHome::TempSurpriseBox),
        Handler("TempTutorialProgressReset", &UIHome::TempTutorialProgressReset),
        Handler("TempVibration", &UIHome::TempVibration),
        Handler("TempBannerOn", &UIHome::TempBannerOn),
        Handler("TempBannerOff", &UIHome::TempBannerOff),
        Handler("TempInstAdOn", &UIHome::TempInstAdOn),
        Handler("TempRewardOn", &UIHome::TempRewardOn),
        Handler("TempShowMediationTestSuite", &UIHome::TempShowMediationTestSuite),
        Handler("TempFirebase_1", &UIHome::TempFirebase_1),
        Handler("TempFirebase_2", &UIHome::TempFirebase_2),
        Handler("TempFreeRewardPopup", &UIHome::TempFreeRewardPopup),
        Handler("TempGetRanker", &UIHome::TempGetRanker),
        Handler("TempFirebaseLog", &UIHome::TempFirebaseLog),
        Handler("TempDataReset", &UIHome::TempDataReset),
        // The notices have no opener in the game; these show them with sample contents.
        {"PopupStage", [](UIHome&) { PopupStage::Create(false, true); }},
        {"PopupSetting", [](UIHome&) { PopupSetting::Create(false, true); }},
        {"PopupServerMaintenance",
         [](UIHome&) { PopupServerMaintenance::Create(SampleMaintenance(), false, true); }},
        {"PopupUpdateInfo",
         [](UIHome&) {
             PopupUpdateInfo::Create(
                 {"A new version is out.\\nUpdate now?", GameConstant::STORE_GOOGLE, false}, false, true);
         }},
    };
    return entries;
}

// Returns null when the scene has no popup manager or the created object carries no
// PopupTestPanel. The home page is handed over inside the creation callback.
PopupTestPanel* PopupTestPanel::Create(UIHome* home, bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupTestPanel: no popup manager in this scene");
        return nullptr;
    }
    PopupTestPanel* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](GameObject* go) {
        made = go->GetComponent<PopupTestPanel>();
        if (made) made->SetInfo(home);
    });
    return made;
}

void PopupTestPanel::SetInfo(UIHome* home) {
    _home = engine::Ref<UIHome>(home);
}

void PopupTestPanel::Run(std::size_t index) {
    auto* home = _home.get();
    const auto& entries = Entries();
    // The home page may have been destroyed while the panel stayed open, so the reference is
    // checked on each run.
    if (!home || index >= entries.size()) return;
    // Logged before the call, so the log names the entry even if its handler fails.
    engine::Log::Info(std::string("test panel: ") + entries[index].name);
    entries[index].run(*home);
}

void PopupTestPanel::RegisterTemplate() {
    // A repeated call keeps the builder already registered.
    if (!engine::Templates::Has(kTemplate)) engine::Templates::Register(kTemplate, Build);
}
