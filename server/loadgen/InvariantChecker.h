#pragma once

#include <string>
#include <vector>

#include "match/net/SCPlayResult.h"
#include "match/net/SCTurnStart.h"

namespace loadgen {

// Checks what a client relies on in every turn start and play result of one match, seen by one player.
class InvariantChecker {
public:
    // A new match (or rematch) with the player on `side`.
    void Reset(match::net::TeamType side);

    void CheckTurnStart(const match::net::SCTurnStart& start);
    void CheckPlayResult(const match::net::SCPlayResult& result);

    const std::vector<std::string>& Errors() const { return errors_; }
    int Results() const { return results_; }

private:
    void Fail(const std::string& what);

    match::net::TeamType side_ = match::net::TeamType::HOME;
    match::net::SCPlayResult previous_;
    bool offense_ = false;  // the player bats in the current half
    int results_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace loadgen
