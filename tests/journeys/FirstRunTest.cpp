// A new player's first run, from an empty data folder to the lobby.

#include "tests/journeys/JourneyTest.h"

namespace {

using drive::Target;

class FirstRunTest : public journey::JourneyTest {};

TEST_F(FirstRunTest, TermsThenTheTutorialMatch) {
    Launch();
    DRIVE(D().Wait(Target::Text("Terms of service"), 20));
    Shot("terms");
    DRIVE(D().Tap(Target::Path("PopupTerms/Frame/ToggleTerms")));
    DRIVE(D().Tap(Target::Path("PopupTerms/Frame/TogglePolicy")));
    DRIVE(D().Wait(Target::Path("TutorialManager/BgBlack"), 30));
    Shot("tutorial");
}

}  // namespace
