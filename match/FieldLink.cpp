#include "match/FieldLink.h"

// No field in the match scene yet: every call finds nothing to drive.
namespace FieldLink {

bool PlayBT(int /*btType*/) {
    return false;
}

void ResetPlayerPosition() {}

void SetGround() {}

void SetPlayers() {}

std::size_t RunnerCount() {
    return 0;
}

void SetRunnerInfo(std::size_t /*index*/, const match::net::RunnerInfo& /*runnerInfo*/) {}

}  // namespace FieldLink
