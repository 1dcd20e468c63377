/*
 * Forwards the match's field calls to the one driver held in Current. Each function is tested on
 * its own, so a partly filled driver works: a missing PlayBT reports false, a missing RunnerCount
 * reports 0, and the other calls do nothing.
 */
#include "match/live/FieldLink.h"

#include <utility>

namespace FieldLink {

namespace {

// Built on first use, so a driver can be registered even during static initialisation.
Driver& Current() {
    static Driver driver;
    return driver;
}

}  // namespace

void SetDriver(Driver driver) {
    Current() = std::move(driver);
}

bool PlayBT(int btType) {
    auto& f = Current().PlayBT;
    return f && f(btType);
}

void FinishPlay() {
    if (auto& f = Current().FinishPlay) f();
}

void ResetPlayerPosition() {
    if (auto& f = Current().ResetPlayerPosition) f();
}

void SetGround() {
    if (auto& f = Current().SetGround) f();
}

void SetPlayers() {
    if (auto& f = Current().SetPlayers) f();
}

std::size_t RunnerCount() {
    auto& f = Current().RunnerCount;
    return f ? f() : 0;
}

void SetRunnerInfo(std::size_t index, const match::net::RunnerInfo& runnerInfo) {
    if (auto& f = Current().SetRunnerInfo) f(index, runnerInfo);
}

}  // namespace FieldLink
