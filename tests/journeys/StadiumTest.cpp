// The stadium carousel played by hand: swiped from stadium to stadium, two stadiums unlocked with
// trophies, the third chosen and a bot match played in it: the game server is told that stadium,
// the field shows its ground, and the day's first game over offers the hobby box.

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/gui/Texture.h"
#include "match/net/NetMsgType.h"
#include "tests/journeys/DailyCheck.h"
#include "tests/journeys/JourneyTest.h"
#include "tests/journeys/PlayerFiles.h"
#include "tests/journeys/Reading.h"

namespace {

using drive::Target;
namespace fs = std::filesystem;

const Target kCarousel = Target::Path("PageHome/StadiumSelect/List");
// The centred slot's controls: the neighbours' lie outside the carousel's window.
const Target kBuy = Target::Path("StadiumSlot/BuyStatus/Buyable/BtnBuy");
const Target kPlay = Target::Path("StadiumSlot/BuyStatus/Useable/BtnPlay");
const Target kLocked = Target::Path("StadiumSlot/BuyStatus/Buydisable/Lock");
const Target kAlert = Target::Path("PopupCommonAlert");
const Target kPopupMatch = Target::Path("PopupMatch_v2");
const Target kGameOver = Target::Path("PopupGameOver_v3");
const Target kHandCard = Target::Path("DeckBoardHome/Hand/Card");
const Target kDisabledCard = Target::Path("DeckBoardHome/Hand/Card/Disable");
const Target kHobbyBoxes = Target::Path("PopupHobbyBoxes");

// The stadiums in the carousel's order, by the names their slots show.
const char* const kStadiums[] = {"Stadium_Name_001", "Stadium_Name_002", "Stadium_Name_003",
                                 "Stadium_Name_004", "Stadium_Name_005", "Stadium_Name_Personal"};

// The stadium of the match start the game server echoed, as its replay document records it; -1
// when there is none.
int StadiumOfReplay(const fs::path& replays) {
    for (const auto& file : fs::directory_iterator(replays)) {
        std::ifstream in(file.path());
        const auto document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_discarded()) continue;
        const auto events =
            nlohmann::json::parse(document["replay"].value("replayData", std::string()), nullptr, false);
        if (!events.is_array()) continue;
        for (const auto& event : events)
            if (event.value("MsgType", 0) == static_cast<int>(match::net::NetMsgType::SC_MatchSuccess))
                return nlohmann::json::parse(event.value("ReplayMsg", std::string()), nullptr, false)
                    .value("StadiumIndex", -1);
    }
    return -1;
}

class StadiumTest : public journey::JourneyTest {
protected:
    void ToLobby(const journey::PlayerFiles& files) {
        Launch("EN", files.Prepare());
        CloseDailyCheck();
    }
    // The home page opens the day's check each time it shows until the reward is taken.
    void CloseDailyCheck() {
        DRIVE(journey::CloseDailyCheck(D()));
        DRIVE(D().Wait(Target::Path("PageHome/BottomUI/BtnPlayBall")));
    }

    std::string Read(const Target& target) { return journey::Read(D(), target); }
    std::string Trophies() { return Read(Target::Path("TopLeftUI/Trophy")); }
    std::string Coins() { return Read(Target::Path("TopRightUI/Coin")); }

    // The stadium whose name a player reads in the carousel's window (only the middle slot's
    // name lies inside it).
    bool Centred(const char* nameId) {
        const auto texts = D().VisibleTexts();
        return std::find(texts.begin(), texts.end(), Text(nameId)) != texts.end();
    }
    // A swipe across the carousel towards the stadium `nameId`, `left` for the next one.
    void Swipe(bool left, const char* nameId) {
        if (left)
            DRIVE(D().Drag(Target::Point(560, 560), Target::Point(260, 560)));
        else
            DRIVE(D().Drag(Target::Point(160, 560), Target::Point(460, 560)));
        DRIVE(D().WaitUntil([&] { return Centred(nameId); }, 3, Text(nameId) + " in the middle"));
        D().Frames(45);
    }

    // The matchmaking popup, the match on the ground `ground`, played to its game over: each dealt
    // hand's first card, tapped twice.
    void PlayABotMatch(const std::string& ground) {
        DRIVE(D().Wait(kPopupMatch));
        D().Frames(30);
        Shot("matchmaking");
        DRIVE(D().Wait(kHandCard, 30));
        D().Frames(60);
        Shot("match");
        engine::GameObject* field = D().Find(Target::Path("Field/Ground/GroundBat"));
        ASSERT_NE(field, nullptr);
        auto* picture = field->GetComponent<gui::Texture>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->MainTexture(), ground);
        int turns = 0;
        DRIVE(D().WaitUntil(
            [&] {
                if (D().Find(kGameOver)) return true;
                if (!D().NotShown(kDisabledCard).empty() && D().Blocker(kHandCard).empty()) {
                    if (turns == 0) D().Frames(90);
                    auto played = D().Tap(kHandCard);
                    if (played) played = D().Tap(kHandCard);
                    EXPECT_TRUE(played) << played.error;
                    ++turns;
                }
                return false;
            },
            150, "the game-over popup"));
        DRIVE(D().Wait(Target::Path("PopupGameOver_v3/Frame/BtnNext")));
        Shot("game-over");
    }

    // The stadium of the match start, as the game server echoed it in the match it recorded; -1
    // when there is no record.
    int RecordedStadium() {
        const fs::path replays = DataFolder().parent_path() / "gameserver" / "replays";
        const drive::Result written = D().WaitUntil(
            [&] {
                std::error_code ec;
                return fs::exists(replays, ec) && !fs::is_empty(replays, ec);
            },
            5, "the match's replay");
        return written.ok() ? StadiumOfReplay(replays) : -1;
    }
};

// Each stadium in turn; the second and third unlocked with trophies (the fourth too dear), the
// third played: its index goes to the game server and its ground is the field's.
TEST_F(StadiumTest, UnlockAndPlayAStadium) {
    serviceOptions.writeReplays = true;
    journey::PlayerFiles files;
    files.goods["Trophy"] = 450;
    files.goods["COIN"] = 300;
    ToLobby(files);
    EXPECT_EQ(Trophies(), "450");

    DRIVE(D().Tap(Target::Path("PageHome/BottomUI/BtnPlayBall")));
    DRIVE(D().Wait(kPlay));
    DRIVE(D().ExpectText(Text("Stadium_Name_001")));
    Shot("carousel");
    // The page below takes no taps while the carousel is open; the back key puts it away.
    EXPECT_NE(D().Blocker(Target::Path("PageHome/CenterMenuUI/BtnShop")), "");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kCarousel));
    DRIVE(D().Tap(Target::Path("PageHome/BottomUI/BtnPlayBall")));
    DRIVE(D().Wait(kPlay));

    // Through every stadium to the personal one: the next to unlock offers its price, the rest
    // are locked.
    for (int i = 1; i < 6; ++i) {
        ASSERT_NO_FATAL_FAILURE(Swipe(true, kStadiums[i]));
        Shot(std::string("stadium-") + std::to_string(i + 1));
        if (i == 1)
            DRIVE(D().Wait(kBuy));
        else if (i < 5)
            DRIVE(D().Wait(kLocked));
        else
            DRIVE(D().Wait(Target::Path("PersonalStadiumSlot/BuyStatus/Buydisable/Lock")));
    }
    // Back to the second: 100 trophies open it.
    for (int i = 4; i >= 1; --i) ASSERT_NO_FATAL_FAILURE(Swipe(false, kStadiums[i]));
    DRIVE(D().Tap(kBuy));
    DRIVE(D().Wait(kPlay));
    EXPECT_EQ(Trophies(), "350");
    Shot("stadium-2-unlocked");
    // The third is now for sale: 300 more.
    ASSERT_NO_FATAL_FAILURE(Swipe(true, kStadiums[2]));
    DRIVE(D().Tap(kBuy));
    DRIVE(D().Wait(kPlay));
    EXPECT_EQ(Trophies(), "50");
    // The fourth asks 700: the alert, and nothing spent.
    ASSERT_NO_FATAL_FAILURE(Swipe(true, kStadiums[3]));
    DRIVE(D().Tap(kBuy));
    DRIVE(D().Wait(kAlert));
    DRIVE(D().ExpectText(Text("Collection_Popup_001")));
    Shot("not-enough-trophies");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kAlert));
    EXPECT_EQ(Trophies(), "50");

    // The third, played.
    ASSERT_NO_FATAL_FAILURE(Swipe(false, kStadiums[2]));
    DRIVE(D().Tap(kPlay));
    ASSERT_NO_FATAL_FAILURE(PlayABotMatch("textures/ground_03.png"));
    EXPECT_EQ(RecordedStadium(), 2);

    // Next, OK: the day's first game over offers the hobby box. Three covers open; the back key
    // closes the board.
    DRIVE(D().Tap(Target::Path("PopupGameOver_v3/Frame/BtnNext")));
    DRIVE(D().WaitGone(Target::Path("PopupGameOver_v3/Frame/BtnNext")));
    DRIVE(D().Tap(Target::Path("PopupGameOver_v3/Frame/BtnOK")));
    DRIVE(D().Wait(kHobbyBoxes, 5));
    D().Frames(20);
    Shot("hobby-box");
    for (int i = 0; i < 3; ++i) {
        DRIVE(D().Tap(Target::Path("HobbyBoxItem/Cover")));
        D().Frames(20);
    }
    DRIVE(D().Wait(Target::Path("PopupHobbyBoxes/Frame/Bottom/AddChoice/BtnPass")));
    // No pick left: a fourth cover opens nothing.
    DRIVE(D().Tap(Target::Path("HobbyBoxItem/Cover")));
    D().Frames(20);
    Shot("hobby-box-opened");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kHobbyBoxes));

    // When the hobby pack was among the picks, it opens as the board closes.
    D().Frames(30);
    if (D().Find(Target::Path("PopupPack"))) {
        DRIVE(D().Wait(Target::Path("PopupPack/Frame/Bottom/BtnOK")));
        DRIVE(D().Tap(Target::Path("PopupPack/Frame/Bottom/BtnOK")));
        DRIVE(D().WaitGone(Target::Path("PopupPack")));
    }

    // Back in the lobby the carousel opens on the stadium last played.
    CloseDailyCheck();
    DRIVE(D().Tap(Target::Path("PageHome/BottomUI/BtnPlayBall")));
    DRIVE(D().Wait(kPlay));
    EXPECT_TRUE(Centred(kStadiums[2]));
    Shot("carousel-after");
}

// Every stadium unlocked in turn up to the personal one, whose ground the player picks (the ice
// arena's); its match is played there: the game server is told that ground, the field shows it.
TEST_F(StadiumTest, ThePersonalStadiumOnAGroundOfItsChoice) {
    serviceOptions.writeReplays = true;
    journey::PlayerFiles files;
    files.goods["Trophy"] = 5600;
    files.goods["COIN"] = 400;
    ToLobby(files);
    DRIVE(D().Tap(Target::Path("PageHome/BottomUI/BtnPlayBall")));
    DRIVE(D().Wait(kPlay));
    for (int i = 1; i < 5; ++i) {
        ASSERT_NO_FATAL_FAILURE(Swipe(true, kStadiums[i]));
        DRIVE(D().Tap(kBuy));
        DRIVE(D().Wait(kPlay));
    }
    ASSERT_NO_FATAL_FAILURE(Swipe(true, kStadiums[5]));
    DRIVE(D().Tap(Target::Path("PersonalStadiumSlot/BuyStatus/Buyable/BtnBuy")));
    DRIVE(D().Wait(Target::Path("PersonalStadiumSlot/BuyStatus/Useable/BtnPlay")));
    EXPECT_EQ(Trophies(), "0");

    // A tap on its picture offers the five grounds; the ice arena's is chosen.
    DRIVE(D().Tap(Target::Path("PersonalStadiumSlot/MapMode/Selected/PickGround/Hit")));
    DRIVE(D().Wait(Target::Path("PersonalStadiumSlot/MapMode/Choice/Ground4")));
    Shot("ground-choice");
    DRIVE(D().Tap(Target::Path("PersonalStadiumSlot/MapMode/Choice/Ground4")));
    DRIVE(D().WaitGone(Target::Path("PersonalStadiumSlot/MapMode/Choice/Ground4")));
    engine::GameObject* picture = D().Find(Target::Path("PersonalStadiumSlot/Ground"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetComponent<gui::Texture>()->MainTexture(), "textures/ground_05.png");
    Shot("ground-chosen");

    DRIVE(D().Tap(Target::Path("PersonalStadiumSlot/BuyStatus/Useable/BtnPlay")));
    ASSERT_NO_FATAL_FAILURE(PlayABotMatch("textures/ground_05.png"));
    EXPECT_EQ(RecordedStadium(), 4);
}

}  // namespace
