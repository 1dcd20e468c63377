/*
 * Covers the rename popup and the language popup as the player uses them from the lobby. The
 * rename tests type a name, confirm, and follow it into the saved inventory, the home page label
 * and the analytics events. The language test sets the stored code and the current language
 * separately, picks a toggle and checks whether the lobby was rebuilt. Closing popups and
 * reloading take effect over the following frames, so the engine is stepped before results are
 * read.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/LanguageManager.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefManager.h"
#include "core/SystemLanguage.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/Toggle.h"
#include "lobby/home/UIHome.h"
#include "lobby/options/PopupLanguages.h"
#include "lobby/profile/PopupChangeName.h"
#include "lobby/shell/UILobby.h"
#include "lobby/tutorial/PopupTutorial.h"
#include "match/tests/MatchTestFixture.h"
#include "ui/PopupManager.h"

namespace {

class NameAndLanguageTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        StartInLobby();
        // Set below the 3 used in the tutorial test, where closing the name popup brings up the
        // tutorial; such a popup would upset the popup counts here.
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    }
    static int Popups() { return PopupManager::Instance()->Count(); }
    static std::string Name() { return LocalInventory::Instance()->GetDataText("USER_NAME"); }
};

TEST_F(NameAndLanguageTest, NamesAreTrimmedCheckedAndStored) {
    struct Row {
        const char* name;
        std::string typed;
        std::string stored;  // the saved name afterwards
        bool open;           // the popup stays open
        std::string input;   // what the input holds afterwards
    };
    const std::string fifteen = "abcdefghijklmno";
    // The limit is fifteen UTF-16 units after trimming. The four-byte character takes two units,
    // so with fourteen letters it makes 16 and is refused, while the nine Korean bytes are only
    // three units. A refused name empties the input and keeps the popup open.
    const Row rows[] = {
        {"trimmed", "  Sluggers  ", "Sluggers", false, "Sluggers"},
        {"fifteen units", fifteen, fifteen, false, fifteen},
        {"sixteen units", fifteen + "p", "Player", true, ""},
        {"spaces only", "   ", "Player", true, ""},
        {"a pair counts two", "\xF0\x9F\x98\x80" + fifteen.substr(0, 14), "Player", true, ""},
        {"Korean counts one each", "\xED\x8C\x80\xEC\x9D\xB4\xEB\xA6\x84",
         "\xED\x8C\x80\xEC\x9D\xB4\xEB\xA6\x84", false, "\xED\x8C\x80\xEC\x9D\xB4\xEB\xA6\x84"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from the same saved name, so "Player" afterwards proves that nothing
        // was stored.
        LocalInventory::Instance()->EditLocalData("USER_NAME", std::string("Player"), LOCALDATA_TYPE::TEXT);
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
        auto* popup = PopupChangeName::Create();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_inputNickname->Value(), "Player");
        popup->_inputNickname->SetValue(row.typed);
        popup->OnClickConfirm();
        engine.Step(1, 0.125);
        EXPECT_EQ(Name(), row.stored);
        EXPECT_EQ(Popups(), row.open ? 1 : 0);
        // The input is read only if the popup stayed open, as a closed one may already be
        // destroyed. For the other rows the input column is not compared.
        if (row.open) {
            EXPECT_EQ(popup->_inputNickname->Value(), row.input);
        }
    }
    // The home page shows the last stored name.
    EXPECT_EQ(UILobby::Instance()->UIHome->_lbTeamName->Text(), Name());
}

TEST_F(NameAndLanguageTest, TheFirstRenameIsReportedOnceAndAnUnchangedNameStoresNothing) {
    // Three confirms bring two real changes, to "Aces" and then to "Bats", but a single report:
    // the first-change ticket is used up by then.
    for (const char* name : {"Aces", "Aces", "Bats"}) {
        auto* popup = PopupChangeName::Create();
        popup->_inputNickname->SetValue(name);
        popup->OnClickConfirm();
        engine.Step(1, 0.125);
    }
    int reports = 0;
    for (const auto& e : analytics) reports += e.tag == "change_nickname";
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Name(), "Bats");
    EXPECT_FALSE(
        LocalInventory::Instance()->GetDataAs<LocalData_TICKET>("USER_NAME_FIRSTCHANGE")->UseableTicket());
}

TEST_F(NameAndLanguageTest, ClosingWhileTheTutorialRunsGoesOnWithIt) {
    // The progress has to be in place before the popup is closed, since that is when it decides
    // whether the tutorial goes on.
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 3);
    auto* popup = PopupChangeName::Create();
    popup->OnClickClose();
    engine.Step(1, 0.125);
    EXPECT_NE(dynamic_cast<PopupTutorial*>(PopupManager::Instance()->GetTopMost()), nullptr);
}

TEST_F(NameAndLanguageTest, ConfirmingALanguage) {
    struct Row {
        const char* name;
        int current;  // the current language before, as a system-language value
        const char* storedCode;
        int on;  // the toggle switched on, -1 for none
        bool reloads;
        const char* code;
    };
    const int chinese = static_cast<int>(LanguageManager::GetLangTypeByStringLang("TW"));
    // The toggle index picks the language: 0 is EN, 2 KO, 3 TW and 4 JA. With no toggle on the
    // choice falls back to EN, which reloads here because KO was current.
    const Row rows[] = {
        {"the language already chosen", static_cast<int>(SystemLanguage::Korean), "KO", 2, false, "KO"},
        {"another one", static_cast<int>(SystemLanguage::Korean), "KO", 4, true, "JA"},
        {"none on gives English", static_cast<int>(SystemLanguage::Korean), "KO", -1, true, "EN"},
        {"a device language outside the five", static_cast<int>(SystemLanguage::Arabic), "", 0, true, "EN"},
        {"Chinese chosen before a restart", chinese, "TW", 3, false, "TW"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An earlier row may have reloaded the scene, so each row enters the lobby again before it
        // sets its languages.
        ASSERT_TRUE(GoTo(LevelManager::SCENE::LOBBY));
        // An empty code stands for no saved choice, so the key is removed and no empty string is
        // stored.
        if (*row.storedCode)
            PlayerPrefManager::SetStringForKey(PlayerPrefManager::LANG, row.storedCode);
        else
            PlayerPrefManager::Remove(PlayerPrefManager::LANG);
        LanguageManager::Instance()->SetCurrentLangType(static_cast<SystemLanguage>(row.current));
        const int popupsBefore = PopupManager::Instance()->Count();
        auto* popup = PopupLanguages::Create();
        ASSERT_NE(popup, nullptr);
        engine.Step(1, 0.125);
        // Sets every toggle, so whatever the popup preselected on opening has no effect. An index
        // of -1 matches none and leaves them all off.
        for (std::size_t i = 0; i < popup->_listToggleLang.size(); ++i)
            popup->_listToggleLang[i]->Set(static_cast<int>(i) == row.on, false);
        // A reloaded lobby may be made at the address of the one it replaces: the handle tells.
        engine::Ref<UILobby> before(UILobby::Instance());
        popup->OnClickConfirm();
        engine.Step(2, 0.125);
        // The handle turns false when its lobby is destroyed, so an empty handle means a reload
        // took place.
        EXPECT_EQ(!before, row.reloads);
        EXPECT_EQ(LanguageManager::Instance()->GetCurrentLangType(), row.code);
        // Only the language popup goes; what the lobby opened on entry (the daily check) stays.
        if (!row.reloads) {
            EXPECT_EQ(PopupManager::Instance()->Count(), popupsBefore);
        }
    }
}

}  // namespace
