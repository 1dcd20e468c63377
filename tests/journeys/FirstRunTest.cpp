// A new player's first run, from an empty data folder to the lobby: the terms, the tutorial match
// played by following its guide, every popup after it and the lobby's own tutorial texts. The back
// key is tried on each popup on the way: it may move the player on, never leave them stuck.

#include <initializer_list>
#include <string>
#include <utility>

#include "core/DataParser.h"
#include "core/PlayerPrefManager.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Prefs.h"
#include "tests/journeys/JourneyTest.h"

namespace {

using drive::Target;

const Target kGuideBackground = Target::Path("TutorialManager/BgBlack");
const Target kTapHint = Target::Path("TutorialManager/TouchHelp/Hand");
const Target kTapHintCard = Target::Path("TutorialManager/TouchHelp/Card");
const Target kHandCardPicture = Target::Path("DeckBoardHome/Hand/Card/Picture");
const Target kDropZone = Target::Path("DeckBoardHome/DropZone");
const Target kGameOver = Target::Path("PopupGameOver_v3");
const Target kHobbyBoard = Target::Path("PopupHobbyBoxes");
const Target kCover = Target::Path("PopupHobbyBoxes/Frame/Items/HobbyBoxItem/Cover");
const Target kPrizePicture = Target::Path("PopupHobbyBoxes/Frame/Items/HobbyBoxItem/Image");
const Target kPackPopup = Target::Path("PopupPack");
const Target kPackReveal = Target::Path("PopupPack/Frame/TapTarget");  // shown while a card is revealed
const Target kPackOk = Target::Path("PopupPack/Frame/Bottom/BtnOK");
const Target kLobbyTutorial = Target::Path("PopupTutorial/TapArea");
const Target kPlayBall = Target::Path("PageHome/BottomUI/BtnPlayBall");
const Target kPlayBallPointer = Target::Path("PageHome/BottomUI/TutorialPlayball");

class FirstRunTest : public journey::JourneyTest {
protected:
    // The string-table text of `id` in the language played.
    // (The table is read once the client has shown its first screen.)
    static std::string Text(const char* id) {
        auto* strings = DataParser::Instance();
        return strings ? strings->GetStringById(id) : std::string(id);
    }

    // Holds when a player could touch the target now.
    drive::Result Touchable(const Target& target) {
        const std::string why = D().Blocker(target);
        return why.empty() ? drive::Result{} : drive::Result::Fail(why);
    }
    drive::Result Shown(const Target& target) {
        const std::string why = D().NotShown(target);
        return why.empty() ? drive::Result{} : drive::Result::Fail(why);
    }

    // The guide's texts of one step, each read and tapped on, the last left on screen.
    void Read(std::initializer_list<const char*> ids, const std::string& shot) {
        bool first = true;
        for (const char* id : ids) {
            if (!first) DRIVE(D().Tap(kGuideBackground));
            first = false;
            DRIVE(D().Wait(Target::Text(Text(id)), 30));
        }
        D().Frames(40);  // what the step lifts, and a change of sides, settle
        Shot(shot);
    }

    // Taps the guide's background once more: the step's last text goes and the match goes on.
    void ReadOn() { DRIVE(D().Tap(kGuideBackground)); }

    // The hand the guide points with says TAP on the card to play: a tap there lifts the card and
    // shows what it does, a second plays it.
    void PlayWhereItSaysTap(const char* card, const std::string& shot) {
        DRIVE(D().Wait(kTapHint, 30));
        DRIVE(D().ExpectText(Text(card)));
        EXPECT_NE(D().SpriteOf(kTapHintCard), "") << "the hint shows the card's picture";
        EXPECT_NE(D().SpriteOf(kHandCardPicture), "") << "hand cards have pictures";
        for (int tap = 0; tap < 2; ++tap) {
            const auto at = D().Where(kTapHint);
            ASSERT_TRUE(at) << "the TAP hint went away before the card was played";
            DRIVE(D().Tap(Target::Point(at->x, at->y)));
            if (tap == 0) {
                D().Frames(20);  // the card rises
                Shot(shot);
            }
        }
        DRIVE(D().WaitGone(kTapHint, 5));
    }

    // The same card played by dragging it from under the hint onto the board.
    void DragWhereItSaysTap() {
        DRIVE(D().Wait(kTapHint, 30));
        const auto from = D().Where(kTapHint);
        ASSERT_TRUE(from);
        DRIVE(D().Drag(Target::Point(from->x, from->y), kDropZone));
        DRIVE(D().WaitGone(kTapHint, 5));
    }
};

TEST_F(FirstRunTest, TermsTheTutorialMatchItsPopupsAndTheLobbyTutorial) {
    Launch();
    DRIVE(D().Wait(Target::Path("PopupTerms/Frame/ToggleTerms"), 20));
    DRIVE(D().ExpectText(Text("PopupTerms_Title")));
    Shot("terms");
    // Consent cannot be skipped: the back key leaves the terms where they are.
    DRIVE(D().Back());
    D().Frames(30);
    DRIVE(D().ExpectText(Text("PopupTerms_Title")));
    DRIVE(D().Tap(Target::Path("PopupTerms/Frame/ToggleTerms")));
    DRIVE(D().Tap(Target::Path("PopupTerms/Frame/TogglePolicy")));

    // Turn 0, on defence: the welcome, then TAP on Max Pitch.
    ASSERT_NO_FATAL_FAILURE(Read({"TutorialManager_01"}, "guide-welcome"));
    DRIVE(D().Back());  // the match has nothing to leave to: the guide stays
    D().Frames(10);
    DRIVE(D().ExpectText(Text("TutorialManager_01")));
    DRIVE(D().Tap(kGuideBackground));
    DRIVE(D().Wait(Target::Text(Text("TutorialManager_02"))));
    ASSERT_NO_FATAL_FAILURE(PlayWhereItSaysTap("CardName_MAXPITCH", "guide-tap-lifts-the-card"));
    ASSERT_NO_FATAL_FAILURE(Read({"TutorialManager_03"}, "guide-showdown"));
    ASSERT_NO_FATAL_FAILURE(ReadOn());

    // Turn 1: Curveball, played by a drag this time.
    ASSERT_NO_FATAL_FAILURE(Read({"TutorialManager_04"}, "guide-cost"));
    ASSERT_NO_FATAL_FAILURE(DragWhereItSaysTap());
    ASSERT_NO_FATAL_FAILURE(Read({"TutorialManager_05"}, "guide-cost-back"));
    ASSERT_NO_FATAL_FAILURE(ReadOn());

    // Turn 2, at bat after the change of sides: an instant card.
    ASSERT_NO_FATAL_FAILURE(Read({"TutorialManager_06", "TutorialManager_07"}, "guide-instant"));
    ASSERT_NO_FATAL_FAILURE(PlayWhereItSaysTap("CardName_SUDDEN", "guide-instant-lifted"));
    ASSERT_NO_FATAL_FAILURE(Read({"TutorialManager_08", "TutorialManager_09"}, "guide-last"));
    ASSERT_NO_FATAL_FAILURE(ReadOn());

    // The first free turn: the hint still points, and its card wins the match.
    ASSERT_NO_FATAL_FAILURE(PlayWhereItSaysTap("CardName_SUDDEN", "free-turn"));
    DRIVE(D().Wait(Target::Text(Text("PopupGameOver_Result_001")), 60));
    DRIVE(D().Wait(Target::Path("PopupGameOver_v3/Frame/BtnNext"), 10));
    Shot("victory");

    // The back key on the game-over popup means Next, then OK.
    DRIVE(D().Back());
    DRIVE(D().WaitGone(Target::Path("PopupGameOver_v3/Frame/BtnNext"), 5));
    Shot("victory-final");
    DRIVE(D().Tap(Target::Path("PopupGameOver_v3/Frame/BtnOK")));

    // The day's first game over offers the hobby box: three picks.
    DRIVE(D().Wait(kCover, 10));
    Shot("hobby-box");
    for (int pick = 0; pick < 3; ++pick) DRIVE(D().Tap(kCover));
    DRIVE(D().Wait(Target::Text(Text("PopupHobbyBoxes_Pass"))));
    D().Frames(30);
    Shot("hobby-box-picked");
    const auto hobbyPack = LocalMetaDataManager::GetPack("HOBBY_PACK");
    ASSERT_TRUE(hobbyPack);
    EXPECT_NE(D().SpriteOf(kPrizePicture).find(hobbyPack->ImageName), std::string::npos)
        << "the hobby pack prize shows its pack";
    // The back key closes the board as Pass does; the pack won opens.
    DRIVE(D().Back());
    DRIVE(D().Wait(kPackPopup, 10));
    DRIVE(D().WaitGone(kHobbyBoard, 5));
    DRIVE(D().Wait(kPackReveal, 5));
    Shot("pack-opening");
    EXPECT_NE(D().SpriteOf(Target::Path("PopupPack/Frame/Image")), "") << "the card revealed has its picture";
    // While the cards are revealed the back key waits for them.
    DRIVE(D().Back());
    DRIVE(D().Wait(kPackOk, 20));
    DRIVE(Shown(kPackPopup));
    Shot("pack-opened");
    DRIVE(D().Tap(kPackOk));

    // The lobby's tutorial after a won tutorial match, one text a tap, then the pointer at Play.
    const std::pair<const char*, const char*> lobbyTexts[] = {{"UIHome_Tutorial_002", "lobby-tutorial-1"},
                                                              {"UIHome_Tutorial_003", "lobby-tutorial-2"},
                                                              {"UIHome_Tutorial_004", "lobby-tutorial-3"}};
    for (auto [id, shot] : lobbyTexts) {
        DRIVE(D().Wait(Target::Text(Text(id)), 30));
        Shot(shot);
        DRIVE(D().Tap(kLobbyTutorial));
    }
    DRIVE(D().WaitGone(kLobbyTutorial, 5));
    DRIVE(D().Wait(kPlayBallPointer, 5));
    DRIVE(D().Wait(kPlayBall, 5));
    DRIVE(Touchable(kPlayBall));
    Shot("lobby-tutorial-done");
}

// The lobby's tutorial closed with the back key instead: the home page is free to use, and the
// pointer that ends the tutorial does not show.
TEST_F(FirstRunTest, TheBackKeyOnTheLobbyTutorialLeavesTheHomePageFree) {
    Launch("EN", [](const std::filesystem::path& data) {
        engine::PrefsStore prefs(data);
        prefs.SetInt(PlayerPrefManager::AGREE_TERMS, 1);
        prefs.SetInt(PlayerPrefManager::TUTORIAL_PROGRESSED, 1);  // the tutorial match was won
        ASSERT_TRUE(prefs.Save());
    });
    DRIVE(D().Wait(kLobbyTutorial, 30));
    DRIVE(D().ExpectText(Text("UIHome_Tutorial_002")));
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kLobbyTutorial, 5));
    DRIVE(D().Wait(kPlayBall, 5));
    DRIVE(Touchable(kPlayBall));
    EXPECT_NE(D().NotShown(kPlayBallPointer), "") << "the pointer shows only after the last text";
    Shot("lobby-tutorial-back");
}

}  // namespace
