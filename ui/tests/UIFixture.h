#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DataParser.h"
#include "core/LanguageManager.h"
#include "core/TibUtil.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/Input.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/Sprite.h"
#include "engine/tests/EngineFixture.h"
#include "ui/DialogTemplates.h"
#include "ui/PopupManager.h"
#include "ui/UIPopup.h"

namespace uitest {

using engine::GameObject;

// A small string table: one row in every language, a row without Japanese, and the captions of the
// dialog templates.
inline const char* kTable = R"([
  {"ID": "Greeting", "KO": "안녕", "TW": "你好", "JP": "こんにちは", "ES": "Hola", "EN": "Hello"},
  {"ID": "NoJapanese", "KO": "고", "TW": "去", "ES": "Ve", "EN": "Go"},
  {"ID": "Level", "KO": "레벨 {0}", "TW": "等級 {0}", "JP": "レベル{0}", "ES": "Nivel {0}", "EN": "Level {0}"},
  {"ID": "PopupCommon_OK", "KO": "확인", "TW": "確定", "JP": "OK", "ES": "Aceptar", "EN": "OK"},
  {"ID": "PopupCommon_Cancel", "KO": "취소", "TW": "取消", "JP": "キャンセル", "ES": "Cancelar", "EN": "Cancel"}
])";

// A plain popup: a root panel at template depth 1 and a sub-panel at 5.
inline GameObject* BuildTestPopup(GameObject* parent, const std::string& name) {
    auto* root = GameObject::Create(name, parent);
    root->AddComponent<gui::Panel>()->SetDepth(1);
    auto* sub = GameObject::Create("SubPanel", root);
    sub->AddComponent<gui::Panel>()->SetDepth(5);
    root->AddComponent<UIPopup>();
    return root;
}

// A fresh engine on a manual clock with a 720 x 1280 screen, preferences in memory, the fixed text
// metric, the utility manager (back key), the string table above, the dialog templates, two plain
// popup templates and the scene's popup manager.
class UITest : public enginetest::EngineTest {
protected:
    UITest() {
        engine.App().screenSize = {720, 1280};
        engine.App().safeArea = {0, 0, 720, 1280};
        engine::Prefs::UseMemory();
        gui::FontMetrics::SetDefault(std::make_shared<gui::FixedFontMetrics>());
        GameObject::Create("TibUtil")->AddComponent<TibUtil>();
        table = GameObject::Create("DataParser")->AddComponent<DataParser>();
        RegisterDialogTemplates();
        for (const char* name : {"TestA", "TestB", "TestC", "TestD"})
            engine::Templates::Register(name,
                                        [name](GameObject* parent) { return BuildTestPopup(parent, name); });
        uiRoot = GameObject::Create("UI Root");
        uiRoot->AddComponent<gui::Root>();
        manager = PopupManager::Create(uiRoot);
        engine.Step();  // the table reads the packaged file at its first frame; the fixture replaces it
        table->LoadBytes({kTable, kTable + std::char_traits<char>::length(kTable)}, "fixture");
    }
    ~UITest() override {
        engine.DestroyAll();
        for (auto route : {TibUtil::BackKeyRoute::BUSY_INDICATOR, TibUtil::BackKeyRoute::TOP_POPUP,
                           TibUtil::BackKeyRoute::LOBBY, TibUtil::BackKeyRoute::REPLAY})
            TibUtil::SetBackKeyRoute(route, nullptr);
        TibUtil::SetBackKeyPoll(nullptr);
        gui::FontMetrics::SetDefault(nullptr);
        engine::Prefs::UseMemory();
    }

    // The base depth of every open popup, bottom first.
    std::vector<int> BaseDepths() const {
        std::vector<int> out;
        for (UIPopup* p : Popups()) out.push_back(p->OldBaseDepth());
        return out;
    }
    std::vector<UIPopup*> Popups() const {
        std::vector<UIPopup*> out;
        for (auto* p : manager->gameObject()->GetComponentsInChildren<UIPopup>(true))
            if (!p->IsDestroying()) out.push_back(p);
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (UIPopup* p : Popups()) out.push_back(p->gameObject()->Name());
        return out;
    }
    bool BackgroundShown() const { return manager->_panelBG->gameObject()->ActiveSelf(); }
    int BackgroundDepth() const { return manager->_panelBG->Depth(); }

    void BackKey() {
        gui::Input::BackKey();
        engine.Step();
    }
    // A tap on the background, off the dialogs (they sit at the screen's centre).
    void TapBackground() {
        gui::Input::Tap(0, {40, 40});
        engine.Step();
    }

    GameObject* uiRoot = nullptr;
    DataParser* table = nullptr;
    PopupManager* manager = nullptr;
};

}  // namespace uitest
