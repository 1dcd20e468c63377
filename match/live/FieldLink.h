#pragma once

#include <cstddef>
#include <functional>

#include "match/net/RunnerInfo.h"

// The few calls the match makes into the field animation: the play director's trees and the field
// holder's actors. The field registers its driver when it is linked in; without one (headless runs,
// a scene built without a field) every call finds nothing to drive.
namespace FieldLink {

struct Driver {
    // Starts the field's tree of that type; false when the scene has no play director.
    std::function<bool(int btType)> PlayBT;
    // Ends the play still on the field, with its end-of-play step when it has not had it.
    std::function<void()> FinishPlay;
    // Field actors back in place for a new pitch.
    std::function<void()> ResetPlayerPosition;
    // The batting side's ground shown, the fielding side's hidden.
    std::function<void()> SetGround;
    // Field actors made again for the current batting side.
    std::function<void()> SetPlayers;
    // How many runner actors the field holds.
    std::function<std::size_t()> RunnerCount;
    // Hands runner actor `index` its record (a record at NONE/NONE hides it).
    std::function<void(std::size_t index, const match::net::RunnerInfo& runnerInfo)> SetRunnerInfo;
};

// Replaces the driver; an empty one unlinks the field.
void SetDriver(Driver driver);

bool PlayBT(int btType);
void FinishPlay();
void ResetPlayerPosition();
void SetGround();
void SetPlayers();
std::size_t RunnerCount();
void SetRunnerInfo(std::size_t index, const match::net::RunnerInfo& runnerInfo);

}  // namespace FieldLink
