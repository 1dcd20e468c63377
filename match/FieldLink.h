#pragma once

#include <cstddef>

#include "match/net/RunnerInfo.h"

// The few calls the match makes into the field animation: the play director's trees and the
// field holder's actors. The field fills these in when it lands in the scene; a match scene
// without a field (headless runs, or a scene built without one) gets false or nothing back.
namespace FieldLink {

// Starts the field's tree of that type; false when the scene has no play director.
bool PlayBT(int btType);
// Field actors back in place for a new pitch.
void ResetPlayerPosition();
// The batting side's ground shown, the fielding side's hidden.
void SetGround();
// Field actors made again for the current batting side.
void SetPlayers();
// How many runner actors the field holds.
std::size_t RunnerCount();
// Hands runner actor `index` its record (a record at NONE/NONE hides it).
void SetRunnerInfo(std::size_t index, const match::net::RunnerInfo& runnerInfo);

}  // namespace FieldLink
