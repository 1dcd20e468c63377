/*
 * Checks how settings are stored and read back: the conventions for bools, ints, strings and
 * comma-joined lists, the defaults written at start, saving on the way to the background, and the
 * chosen stadium. The main test is a table of rows, each with a function that prepares the store
 * and one that checks it. The background test uses a folder on disk and opens it a second time to
 * see what was really written.
 */
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "engine/Application.h"

using coretest::CoreTest;
using P = PlayerPrefManager;
using List = std::optional<std::vector<std::string>>;

TEST_F(CoreTest, PreferenceConventions) {
    struct Row {
        const char* name;
        std::function<void()> given;
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        {"a bool holding 2 reads true", [] { engine::Prefs::SetInt("k", 2); },
         [] { EXPECT_TRUE(P::GetBoolForKey("k")); }},
        {"a bool holding 0 reads false", [] { P::SetBoolForKey("k", false); },
         [] {
             EXPECT_FALSE(P::GetBoolForKey("k"));
             // The fallback is -1, so reading 0 shows that false was written and the key is not
             // merely absent.
             EXPECT_EQ(engine::Prefs::GetInt("k", -1), 0);
         }},
        {"a bool set true is stored as 1", [] { P::SetBoolForKey("k", true); },
         [] { EXPECT_EQ(engine::Prefs::GetInt("k", -1), 1); }},
        {"an absent bool, int and string read false, 0 and \"\"", [] {},
         [] {
             EXPECT_FALSE(P::GetBoolForKey("k"));
             EXPECT_EQ(P::GetIntForKey("k"), 0);
             EXPECT_EQ(P::GetStringForKey("k"), "");
             // Asked last, so it also shows that the three reads above did not store their
             // fallback values.
             EXPECT_FALSE(P::HasKey("k"));
         }},
        {"a bool key holding a string reads false", [] { P::SetStringForKey("k", "1"); },
         [] { EXPECT_FALSE(P::GetBoolForKey("k")); }},
        {"a list item on an absent key is stored alone", [] { P::SetStrListForKey("k", "a"); },
         [] { EXPECT_EQ(P::GetStringForKey("k"), "a"); }},
        {"a second item is joined by one comma",
         [] {
             P::SetStrListForKey("k", "a");
             P::SetStrListForKey("k", "b");
         },
         [] {
             // Both items live in one string, which is split at the comma on reading; an item that
             // itself held a comma would come back as two.
             EXPECT_EQ(P::GetStrListForKey("k"), (List{{"a", "b"}}));
         }},
        {"a list item on a key holding an int replaces it",
         [] {
             // An int is not taken as a first item: the result is "a" and not "7,a".
             P::SetIntForKey("k", 7);
             P::SetStrListForKey("k", "a");
         },
         [] { EXPECT_EQ(P::GetStringForKey("k"), "a"); }},
        {"two commas in a row give an empty item", [] { P::SetStringForKey("k", "a,,b"); },
         [] {
             // Splitting keeps empty pieces: two commas give three items, and an empty string,
             // having no comma, gives one empty item. Only an absent key gives no list, so callers
             // can tell the two apart.
             EXPECT_EQ(P::GetStrListForKey("k"), (List{{"a", "", "b"}}));
         }},
        {"an empty stored string gives one empty item", [] { P::SetStringForKey("k", ""); },
         [] { EXPECT_EQ(P::GetStrListForKey("k"), (List{{""}})); }},
        {"an absent list is no list", [] {}, [] { EXPECT_EQ(P::GetStrListForKey("k"), std::nullopt); }},
        {"Remove and Clear both delete",
         [] {
             P::SetIntForKey("k", 1);
             P::SetIntForKey("j", 1);
             P::Remove("k");
             P::Clear("j");
         },
         [] {
             EXPECT_FALSE(P::HasKey("k"));
             EXPECT_FALSE(P::HasKey("j"));
         }},
        {"defaults on a fresh install", [] { P::Init(); },
         [] {
             EXPECT_EQ(P::GetIntForKey(P::DECISION_TIME_01), 10);
             EXPECT_EQ(P::GetIntForKey(P::DECISION_TIME_02), 5);
             EXPECT_EQ(P::GetIntForKey(P::DECISION_TIME_03), 3);
             for (const char* key : {P::MUSIC_ON, P::SOUND_ON, P::VIBRATION_ON, P::NOTI_ON, P::ON_AUTO_LOGIN})
                 EXPECT_TRUE(P::GetBoolForKey(key)) << key;
             EXPECT_EQ(P::GetIntForKey(P::TUTORIAL_PROGRESSED), 0);
             EXPECT_FALSE(P::GetBoolForKey(P::AGREE_TERMS));
             // The language gets no default, so an absent key still means that none has been
             // chosen.
             EXPECT_FALSE(P::HasKey(P::LANG));
         }},
        {"a changed decision time is back at the next start; a switch turned off stays off",
         [] {
             // The second Init plays the next start. It writes the decision time again whatever is
             // stored, so 25 falls back to 10, but it leaves a switch that already has a value
             // alone, so the music stays off.
             P::Init();
             P::SetIntForKey(P::DECISION_TIME_01, 25);
             P::SetBoolForKey(P::MUSIC_ON, false);
             P::Init();
         },
         [] {
             EXPECT_EQ(P::GetIntForKey(P::DECISION_TIME_01), 10);
             EXPECT_FALSE(P::GetBoolForKey(P::MUSIC_ON));
             EXPECT_TRUE(P::GetBoolForKey(P::SOUND_ON));
         }},
        {"the league grade family", [] { P::SetIntForKey(P::FirstLogLeagueStartGradeKey(3), 1); },
         [] { EXPECT_TRUE(P::HasKey("FirstLog_LeagueStartGrade3")); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting over in memory lets the rows share the keys "k" and "j"; without it the rows
        // about absent keys would find values left by earlier ones.
        engine::Prefs::UseMemory();
        row.given();
        row.check();
    }
}

TEST_F(CoreTest, PreferencesAreSavedWhenTheAppGoesToTheBackground) {
    auto dir = coretest::MakeTempDir();
    // Opened before ColdStart, so the defaults set at start land in this folder as well; the
    // second store below finds the decision time of 10 beside the accepted terms.
    engine::Prefs::Open(dir);
    ColdStart();
    P::SetBoolForKey(P::AGREE_TERMS, true);
    // Nothing in the test asks for a save, so the report of going to the background has to cause
    // it.
    engine::Application::SendEvent(engine::ApplicationEvent::Pause);
    engine.Step();
    EXPECT_FALSE(engine::Prefs::Current()->HasUnsavedChanges());
    engine::PrefsStore reread(dir);
    EXPECT_EQ(reread.GetInt(P::AGREE_TERMS), 1);
    EXPECT_EQ(reread.GetInt(P::DECISION_TIME_01), 10);
    // The store leaves the folder before the folder is deleted, so that no later save goes to a
    // removed path.
    engine::Prefs::UseMemory();
    std::filesystem::remove_all(dir);
}

TEST_F(CoreTest, StadiumIsKeptInItsPreference) {
    ColdStart();
    GlobalData* data = GlobalData::Instance();
    data->LoadStadium();
    EXPECT_EQ(data->Stadium(), 0);  // fresh install: Stadium_001
    data->SetStadium(3);
    EXPECT_EQ(P::GetIntForKey(P::SELECTED_STADIUM), 3);
    // The preference is changed without going through SetStadium, so getting 2 back shows that
    // LoadStadium reads the store again and does not keep the 3 it had.
    P::SetIntForKey(P::SELECTED_STADIUM, 2);
    data->LoadStadium();
    EXPECT_EQ(data->Stadium(), 2);
    EXPECT_EQ(data->CurrentCost(), 0);
}
