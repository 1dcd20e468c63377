// The lobby's own popups played by hand: the options, the language (kept by the back key and a tap
// beside it, changed by OK), the team name, the profile, the player collection and the notices of
// the test panel.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DataParser.h"
#include "engine/Resources.h"
#include "tests/journeys/DailyCheck.h"
#include "tests/journeys/JourneyTest.h"
#include "tests/journeys/PlayerFiles.h"

namespace {

using drive::Target;

const Target kOptions = Target::Path("PopupOption");
const Target kLanguages = Target::Path("PopupLanguages");
// Beside every popup's frame: the dimmed background.
const Target kBeside = Target::Point(360, 1250);

class LobbyPopupsTest : public journey::JourneyTest {
protected:
    // The string table's rows by their English text, read from the packaged table.
    static std::map<std::string, nlohmann::json> RowsByEnglish() {
        std::map<std::string, nlohmann::json> rows;
        auto bytes = engine::Resources::LoadBytes(std::string(DataParser::kStringDataName) + ".json");
        if (!bytes) return rows;
        DataParser::DecryptScript(*bytes, bytes->size());
        const std::size_t head = bytes->size() >= 2 && (*bytes)[0] == DataParser::kHeadMarker[0] &&
                                         (*bytes)[1] == DataParser::kHeadMarker[1]
                                     ? 2
                                     : 0;
        auto table =
            nlohmann::json::parse(bytes->begin() + static_cast<long>(head), bytes->end(), nullptr, false);
        if (!table.is_array()) return rows;
        for (const auto& row : table)
            if (row.contains("EN") && row["EN"].is_string()) rows[row["EN"].get<std::string>()] = row;
        return rows;
    }

    std::set<std::string> Shown() {
        const auto texts = D().VisibleTexts();
        return {texts.begin(), texts.end()};
    }

    // A player who named the team: the sign-in no longer puts the games-service name in its place.
    static journey::PlayerFiles Rookies() {
        journey::PlayerFiles player;
        player.texts["USER_NAME"] = "Rookies";
        player.tickets["USER_NAME_FIRSTCHANGE"] = 1;
        return player;
    }

    void OpenOptions() {
        DRIVE(D().Tap(Target::Path("PageHome/TopMenuUI/BtnSetting")));
        DRIVE(D().Wait(Target::Path("PopupOption/Frame/BtnLanguage")));
    }

    // The popup named `entry` by the test panel's button of that name; the panel gives it its place.
    void OpenFromTheTestPanel(const std::string& entry) {
        DRIVE(D().Tap(Target::Path("PageHome/TopMenuUI/BtnTestPanel")));
        DRIVE(D().Wait(Target::Path("PopupTestPanel/Frame/" + entry)));
        DRIVE(D().Tap(Target::Path("PopupTestPanel/Frame/" + entry)));
        DRIVE(D().Wait(Target::Path(entry)));
        DRIVE(D().WaitGone(Target::Path("PopupTestPanel")));
        D().Frames(10);  // a popup that lays itself out out of view comes in after a frame or two
    }

    // The language popup from the options, with Korean switched on.
    void ToggleKorean() {
        DRIVE(D().Tap(Target::Path("PopupOption/Frame/BtnLanguage")));
        DRIVE(D().Wait(Target::Path("PopupLanguages/Frame/Lang2")));
        DRIVE(D().Tap(Target::Path("PopupLanguages/Frame/Lang2")));
        DRIVE(D().Wait(Target::Path("PopupLanguages/Frame/Lang2/Check")));
    }
};

TEST_F(LobbyPopupsTest, Options) {
    Launch("EN", journey::PlayerFiles{}.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    OpenOptions();
    Shot("options");
    // The id is the games service's (the one naming the player's mailbox), not the session's.
    bool idShown = false;
    for (const auto& text : D().VisibleTexts()) {
        if (text.rfind("ID : ", 0) != 0) continue;
        idShown = true;
        EXPECT_GT(text.size(), 5u) << "signed in, the id is known";
        EXPECT_EQ(text.find("AOS-"), std::string::npos) << text;
        EXPECT_EQ(text.find("Anm-"), std::string::npos) << text;
    }
    EXPECT_TRUE(idShown);

    // Music off and on again.
    DRIVE(D().Tap(Target::Path("PopupOption/Frame/Music/Switch")));
    EXPECT_NE(D().NotShown(Target::Path("PopupOption/Frame/Music/Switch/On")), "");
    DRIVE(D().Tap(Target::Path("PopupOption/Frame/Music/Switch")));
    DRIVE(D().Wait(Target::Path("PopupOption/Frame/Music/Switch/On")));

    // The cloud load asks first; cancel goes back to the options.
    DRIVE(D().Tap(Target::Path("PopupOption/Frame/BtnCloudLoad")));
    DRIVE(D().Wait(Target::Path("PopupCommonConfirm")));
    Shot("cloud-load-confirm");
    DRIVE(D().Tap(Target::Text("Cancel")));
    DRIVE(D().WaitGone(Target::Path("PopupCommonConfirm")));
    DRIVE(D().Wait(Target::Path("PopupOption/Frame/BtnCloudLoad")));
    // The same for the sign-out.
    DRIVE(D().Tap(Target::Path("PopupOption/Frame/OSLogin/AOS/BtnLogin")));
    DRIVE(D().Wait(Target::Path("PopupCommonConfirm")));
    DRIVE(D().Back());
    DRIVE(D().WaitGone(Target::Path("PopupCommonConfirm")));
    DRIVE(D().Wait(Target::Path("PopupOption/Frame/OSLogin/AOS/BtnLogin")));

    // The web pages open in the browser; the options stay.
    for (const char* page : {"BtnTerm", "BtnPolicy", "BtnHelp", "BtnInquire"}) {
        DRIVE(D().Tap(Target::Path(std::string("PopupOption/Frame/") + page)));
        DRIVE(D().Wait(kOptions));
    }

    // Restart: the title, then the lobby again.
    DRIVE(D().Tap(Target::Path("PopupOption/Frame/BtnReload")));
    DRIVE(D().WaitGone(kOptions, 5));
    DRIVE(journey::CloseDailyCheck(D()));
    DRIVE(D().Wait(Target::Path("PageHome/TopMenuUI/BtnSetting")));
    Shot("restarted");
}

TEST_F(LobbyPopupsTest, Language) {
    Launch("EN", journey::PlayerFiles{}.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    const auto english = Shown();
    ASSERT_TRUE(english.count("Home"));

    // The back key leaves the language as it was.
    OpenOptions();
    ToggleKorean();
    Shot("korean-toggled");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kLanguages));
    D().Frames(30);
    DRIVE(D().Wait(kOptions));
    DRIVE(D().ExpectText("English"));
    // So does a tap beside the popup.
    ToggleKorean();
    DRIVE(D().Tap(kBeside));
    DRIVE(D().WaitGone(kLanguages));
    D().Frames(30);
    DRIVE(D().ExpectText("English"));
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kOptions));
    EXPECT_EQ(Shown(), english);

    // OK changes it: the lobby comes again, every text of it in Korean.
    OpenOptions();
    ToggleKorean();
    DRIVE(D().Tap(Target::Path("PopupLanguages/Frame/BtnOK")));
    DRIVE(D().WaitGone(kOptions, 5));
    DRIVE(journey::CloseDailyCheck(D()));
    Shot("korean-lobby");
    const auto korean = Shown();
    const auto rows = RowsByEnglish();
    ASSERT_FALSE(rows.empty());
    int translated = 0;
    for (const auto& text : english) {
        auto row = rows.find(text);
        if (row == rows.end()) continue;  // a name or a number
        const std::string ko = row->second.value("KO", "");
        if (ko.empty() || ko == text) continue;
        ++translated;
        EXPECT_TRUE(korean.count(ko)) << "\"" << text << "\" should read \"" << ko << "\"";
        EXPECT_FALSE(korean.count(text)) << "\"" << text << "\" is still in English";
    }
    EXPECT_GE(translated, 6) << "the tabs and the play button at least";
    OpenOptions();
    DRIVE(D().ExpectText(Text("PopupLanguages_002")));
    Shot("korean-options");
}

TEST_F(LobbyPopupsTest, TeamName) {
    Launch("EN", Rookies().Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    DRIVE(D().ExpectText("Rookies"));
    DRIVE(D().Tap(Target::Path("PageHome/TopMenuUI/BtnChangeName")));
    DRIVE(D().Wait(Target::Path("PopupChangeName/Frame/Input")));
    DRIVE(D().Tap(Target::Path("PopupChangeName/Frame/Input")));
    for (int i = 0; i < 7; ++i) DRIVE(D().Key(gui::KeyCode::Backspace));
    // Nothing left: the popup asks for a name.
    DRIVE(D().Tap(Target::Path("PopupChangeName/Frame/BtnOK")));
    DRIVE(D().Wait(Target::Text(Text("PopupChangeName_004"))));
    Shot("name-asked");
    DRIVE(D().Tap(Target::Path("PopupChangeName/Frame/Input")));
    DRIVE(D().Type(" Night Owls "));
    Shot("name-typed");
    DRIVE(D().Tap(Target::Path("PopupChangeName/Frame/BtnOK")));
    DRIVE(D().WaitGone(Target::Path("PopupChangeName")));
    DRIVE(D().ExpectText("Night Owls"));
    Shot("renamed");

    // The profile shows it too, and renames from there.
    DRIVE(D().Tap(Target::Path("PageHome/TopMenuUI/BtnProfile")));
    DRIVE(D().Wait(Target::Path("PopupProfile/Frame/UserName")));
    DRIVE(D().ExpectText("Night Owls"));
    DRIVE(D().Tap(Target::Path("PopupProfile/Frame/BtnChangeName")));
    DRIVE(D().Wait(Target::Path("PopupChangeName/Frame/Input")));
    DRIVE(D().WaitGone(Target::Path("PopupProfile")));
    // The back key leaves the name as it is.
    DRIVE(D().Back());
    DRIVE(D().WaitGone(Target::Path("PopupChangeName")));
    DRIVE(D().ExpectText("Night Owls"));
}

TEST_F(LobbyPopupsTest, Profile) {
    auto player = Rookies();
    player.goods["Trophy"] = 120;
    player.goods["WIN_COUNT"] = 7;
    player.goods["DRAW_COUNT"] = 1;
    player.goods["LOSE_COUNT"] = 3;
    Launch("EN", player.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    DRIVE(D().Tap(Target::Path("PageHome/TopMenuUI/BtnProfile")));
    DRIVE(D().Wait(Target::Path("PopupProfile/Frame/UserName")));
    D().Frames(20);
    Shot("profile");
    for (const char* text : {"Rookies", "120", "Wins", "7", "Draws", "1", "Losses", "3"})
        DRIVE(D().ExpectText(text));
    DRIVE(D().Wait(Target::Path("PopupProfile/Frame/Deck/CardSlot")));
    DRIVE(D().Tap(kBeside));
    DRIVE(D().WaitGone(Target::Path("PopupProfile")));
}

TEST_F(LobbyPopupsTest, PlayerCollection) {
    journey::PlayerFiles player;
    player.goods["Trophy"] = 60;
    Launch("EN", player.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    const Target buy = Target::Path("PlayerCollection/BtnBuyPlayer");
    // The catcher for 50 trophies.
    DRIVE(D().Tap(buy));
    DRIVE(D().Wait(Target::Path("PopupPlayerCollectionBuy/Frame/BtnBuy")));
    DRIVE(D().ExpectText("Catcher"));
    Shot("catcher");
    DRIVE(D().Tap(Target::Path("PopupPlayerCollectionBuy/Frame/BtnBuy")));
    DRIVE(D().WaitGone(Target::Path("PopupPlayerCollectionBuy")));
    DRIVE(D().ExpectText("10"));  // the trophies left
    Shot("catcher-bought");
    // The pitcher costs 100: too few trophies.
    DRIVE(D().Tap(buy));
    DRIVE(D().Wait(Target::Path("PopupPlayerCollectionBuy/Frame/BtnBuy")));
    DRIVE(D().ExpectText("Pitcher"));
    DRIVE(D().Tap(Target::Path("PopupPlayerCollectionBuy/Frame/BtnBuy")));
    DRIVE(D().Wait(Target::Text(Text("Collection_Popup_001"))));
    Shot("too-few-trophies");
    DRIVE(D().Back());
    DRIVE(D().Wait(buy));
}

TEST_F(LobbyPopupsTest, NoticesFromTheTestPanel) {
    if (!kHasTestPanel) GTEST_SKIP() << "the test panel is built in debug builds only";
    Launch("EN", journey::PlayerFiles{}.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    // Every handler of the panel can be reached.
    DRIVE(D().Tap(Target::Path("PageHome/TopMenuUI/BtnTestPanel")));
    DRIVE(D().Wait(Target::Path("PopupTestPanel/Frame/TempDataReset")));
    for (const char* entry : {"TempInAppRivew",
                              "TempSaveToCloud",
                              "TempLoadFromCloud",
                              "TempResetCloud",
                              "TempHobbyBoxOpen",
                              "TempSurpriseBox",
                              "TempTutorialProgressReset",
                              "TempVibration",
                              "TempBannerOn",
                              "TempBannerOff",
                              "TempInstAdOn",
                              "TempRewardOn",
                              "TempShowMediationTestSuite",
                              "TempFirebase_1",
                              "TempFirebase_2",
                              "TempFreeRewardPopup",
                              "TempGetRanker",
                              "TempFirebaseLog",
                              "TempDataReset",
                              "PopupStage",
                              "PopupSetting",
                              "PopupServerMaintenance",
                              "PopupUpdateInfo"})
        EXPECT_EQ(D().Blocker(Target::Path(std::string("PopupTestPanel/Frame/") + entry)), "");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(Target::Path("PopupTestPanel")));

    OpenFromTheTestPanel("PopupStage");
    Shot("stage-list");
    DRIVE(D().Tap(Target::Path("PopupStage/Frame/TopUI/BtnClose")));
    DRIVE(D().WaitGone(Target::Path("PopupStage")));

    OpenFromTheTestPanel("PopupSetting");
    DRIVE(D().Tap(Target::Path("PopupSetting/Frame/BtnPlus")));
    DRIVE(D().ExpectText("11"));  // from the 10 the start-up sets
    DRIVE(D().Tap(Target::Path("PopupSetting/Frame/BtnMinus")));
    DRIVE(D().Tap(Target::Path("PopupSetting/Frame/BtnMinus")));
    DRIVE(D().ExpectText("9"));
    Shot("decision-time");
    DRIVE(D().Tap(Target::Path("PopupSetting/Frame/BtnOK")));
    DRIVE(D().WaitGone(Target::Path("PopupSetting")));

    // The notice ends the game from every button, so it is only looked at.
    OpenFromTheTestPanel("PopupServerMaintenance");
    Shot("maintenance-notice");
}

TEST_F(LobbyPopupsTest, UpdateNoticeFromTheTestPanel) {
    if (!kHasTestPanel) GTEST_SKIP() << "the test panel is built in debug builds only";
    Launch("EN", journey::PlayerFiles{}.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    OpenFromTheTestPanel("PopupUpdateInfo");
    Shot("update-notice");
}

}  // namespace
