/*
 * Exercises the options popup inside a running lobby: preference switches, cloud and sign-out
 * buttons, pages chosen by language, the inquiry link and the language popup. Tests that need the
 * popup open it through the home screen's setting button, step the engine and take whatever popup
 * is then on top. Pages are opened through a static hook that the fixture points at its own list,
 * so the addresses are read back from there and no browser is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/LanguageManager.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "core/SystemLanguage.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/gui/Label.h"
#include "engine/gui/Toggle.h"
#include "lobby/home/UIHome.h"
#include "lobby/options/PopupLanguages.h"
#include "lobby/options/PopupOption.h"
#include "lobby/shell/UILobby.h"
#include "match/tests/MatchTestFixture.h"
#include "platform/GamesService.h"
#include "ui/PopupCommonConfirm.h"
#include "ui/PopupManager.h"
#include "ui/TibSwitch.h"

namespace {

class OptionsTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        StartInLobby();
        // The hook is static and captures this fixture, so TearDown has to clear it; a later call
        // would otherwise write into a destroyed list. Returning true reports the page as opened.
        PopupOption::urlOpener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    void TearDown() override {
        PopupOption::urlOpener = nullptr;
        // The inquiry test sets this shared address but begins by expecting none, so leaving it
        // set would break a repeated run.
        GameConstant::INQUIRY_URL.reset();
    }
    PopupOption* Open() {
        UILobby::Instance()->UIHome->OnClickSetting();
        // The popup is looked for one frame after the click. The cast gives null when something
        // else is on top, which a caller can assert on.
        engine.Step(1, 0.125);
        return dynamic_cast<PopupOption*>(PopupManager::Instance()->GetTopMost());
    }
    std::vector<std::string> opened;
};

TEST_F(OptionsTest, SwitchesShowAndStoreTheirPreferences) {
    struct Row {
        const char* key;
        engine::Ref<gui::Toggle> PopupOption::*toggle;
    };
    const Row rows[] = {{PlayerPrefManager::MUSIC_ON, &PopupOption::_toggleMusic},
                        {PlayerPrefManager::SOUND_ON, &PopupOption::_toggleSound},
                        {PlayerPrefManager::NOTI_ON, &PopupOption::_toggleNoti},
                        {PlayerPrefManager::VIBRATION_ON, &PopupOption::_toggleVib}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // The preference is written while no options popup is open, so the toggle's first value
        // has to come from storage: a stored 0 shows as off, switching on stores 1 and switching
        // off stores 0 again.
        PopupManager::Instance()->RemoveAll();
        PlayerPrefManager::SetIntForKey(row.key, 0);
        auto* popup = Open();
        ASSERT_NE(popup, nullptr);
        auto* toggle = (popup->*row.toggle).get();
        EXPECT_FALSE(toggle->Value());
        toggle->SetValue(true);
        EXPECT_EQ(PlayerPrefManager::GetIntForKey(row.key), 1);
        toggle->SetValue(false);
        EXPECT_EQ(PlayerPrefManager::GetIntForKey(row.key), 0);
    }
}

TEST_F(OptionsTest, SignedOutTheCloudButtonsOnlyAskForASignIn) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_swtLoginCheckForCloudSwitch->GetCase(), "on");
    for (bool save : {true, false}) {
        if (save)
            popup->OnClickCloudDataSave();
        else
            popup->OnClickCloudDataLoad();
        engine.Step(1, 0.125);
        EXPECT_EQ(TopAlertText(), "Option_CloudSave_005");
        // The alert is on top now, so the options are opened again before the second button is
        // tried.
        popup = Open();
    }
}

TEST_F(OptionsTest, PagesOpenByLanguage) {
    struct Row {
        SystemLanguage language;
        const char* fanpageCase;
        std::string fanpage, help;
    };
    const Row rows[] = {
        {SystemLanguage::Japanese, "Twitter", GameConstant::FANPAGE_TWITTER, GameConstant::HELP_URL_EN},
        {SystemLanguage::Korean, "Facebook", GameConstant::FANPAGE_FACEBOOK, GameConstant::HELP_URL_KR},
        {SystemLanguage::English, "Facebook", GameConstant::FANPAGE_FACEBOOK, GameConstant::HELP_URL_EN},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.language));
        LanguageManager::Instance()->SetCurrentLangType(row.language);
        PopupManager::Instance()->RemoveAll();
        auto* popup = Open();
        ASSERT_NE(popup, nullptr);
        // The list grows from row to row, and the comparison below wants its exact contents in
        // click order: fan page, help, terms. Japanese differs from English in the fan page alone,
        // Korean in the help page alone.
        opened.clear();
        EXPECT_EQ(popup->_FanpageButtonSwitch->GetCase(), row.fanpageCase);
        popup->OnClickFanpage();
        popup->OnClickHelp();
        popup->OnClickTerm();
        EXPECT_EQ(opened, (std::vector<std::string>{row.fanpage, row.help, GameConstant::POLICY_URL}));
    }
}

TEST_F(OptionsTest, TheInquiryLinkCarriesItsKeysAndNoSpaces) {
    const std::string url = PopupOption::GetUserInquiryUrl("https://help.example/form one");
    // rfind with position 0 can match at the start only, which makes this a prefix test. A space
    // inside the given address is dropped as well: "form one" becomes "formone".
    EXPECT_EQ(url.rfind("https://help.example/formone?&consultCn=&device=", 0), 0u) << url;
    EXPECT_NE(url.find("&osType=Android&osVersion="), std::string::npos);
    // The expected ending is 18 characters long, 13 for "&gameVersion=" and 5 for "1.4.1", and
    // this also pins the version as the last key.
    EXPECT_EQ(url.substr(url.size() - 18), "&gameVersion=1.4.1");
    EXPECT_EQ(url.find(' '), std::string::npos);

    auto* popup = Open();
    popup->OnClickInquire();
    EXPECT_TRUE(opened.empty()) << "no address configured";
    GameConstant::INQUIRY_URL = "https://help.example/form";
    popup->OnClickInquire();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://help.example/form?&consultCn=", 0), 0u);
}

TEST_F(OptionsTest, TheLanguageButtonOpensTheLanguagesOverTheOptions) {
    auto* popup = Open();
    popup->OnClickLanguage();
    engine.Step(1, 0.125);
    EXPECT_NE(dynamic_cast<PopupLanguages*>(PopupManager::Instance()->GetTopMost()), nullptr);
    EXPECT_EQ(PopupManager::Instance()->Count(), 2);
}

TEST_F(OptionsTest, DeviceTextsCannotAddKeysToTheInquiryLink) {
    struct Row {
        const char* text;
        const char* value;
    };
    // Characters with a meaning in a query are percent-encoded, while the space is left alone
    // here. The percent sign is encoded once: "100%+" gives "100%25%2B", with no second pass over
    // the result.
    const Row rows[] = {{"Pixel 7", "Pixel 7"},
                        {"a&consultCn=x", "a%26consultCn%3Dx"},
                        {"x#y?z", "x%23y%3Fz"},
                        {"100%+", "100%25%2B"}};
    for (const auto& row : rows) EXPECT_EQ(PopupOption::QueryValue(row.text), row.value) << row.text;
}

TEST_F(OptionsTest, SignedInTheIdIsTheGamesServicesAndTheWipesAskFirst) {
    auto games = std::make_shared<platform::FakeGamesService>();
    PlatformServices::SetGamesService(games);
    GameContext::Instance()->SignIn();
    // Signing in completes over later frames. This waits up to 40 steps of 0.125, five seconds of
    // engine time, and the assertion after it catches a sign-in that did not finish.
    for (int i = 0; i < 40 && !GameContext::Instance()->Logined(); ++i) engine.Step(1, 0.125);
    ASSERT_TRUE(GameContext::Instance()->Logined());
    engine.Step(8, 0.125);
    // A later change on this device: the cloud load and the sign-out would both lose it.
    LocalInventory::Instance()->SetLocalData_GOOD("COIN", 12345, true);
    LocalInventory::Instance()->SaveInventory(false);

    PopupManager::Instance()->RemoveAll();
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(games->User());
    // The id that names the player's mailbox, not the session's "AOS-" one.
    EXPECT_EQ(popup->_lbId->Text(), "ID : " + games->User()->id);
    popup->OnClickCloudDataLoad();
    engine.Step(1, 0.125);
    auto* confirm = dynamic_cast<PopupCommonConfirm*>(PopupManager::Instance()->GetTopMost());
    ASSERT_NE(confirm, nullptr);
    confirm->OnClickedCancel();
    engine.Step(2, 0.125);
    EXPECT_EQ(LocalInventory::Instance()->GetDataInt("COIN"), 12345);
    // Cancel goes back to the options.
    ASSERT_EQ(PopupManager::Instance()->GetTopMost(), popup);

    popup->OnClickGoogle();
    engine.Step(1, 0.125);
    confirm = dynamic_cast<PopupCommonConfirm*>(PopupManager::Instance()->GetTopMost());
    ASSERT_NE(confirm, nullptr);
    // Asking changes nothing yet: the player stays signed in until OK. After that COIN reads 300
    // instead of 12345, so the local change went with the sign-out.
    EXPECT_TRUE(GameContext::Instance()->Logined());
    confirm->OnClickedOK();
    engine.Step(2, 0.125);
    EXPECT_FALSE(GameContext::Instance()->Logined());
    EXPECT_EQ(LocalInventory::Instance()->GetDataInt("COIN"), 300);
    EXPECT_EQ(TopErrorText().empty(), false);
}

}  // namespace
