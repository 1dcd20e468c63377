#pragma once

// The records of the game-server wire, for the targets that read payloads as each of them.

#include <cstddef>
#include <tuple>

#include "match/net/NetMessages.h"

namespace fuzz {

using WireRecords =
    std::tuple<match::net::CSLogin, match::net::CSMatchStart, match::net::CSTurnReady, match::net::CSPlay,
               match::net::CSChat, match::net::CSRematchRequest, match::net::CSRematchReady,
               match::net::CSExtraHomeplateReward, match::net::SCLoginResult, match::net::SCMatchSucess,
               match::net::SCTurnStart, match::net::SCPlayResult, match::net::SCExitOpponent,
               match::net::SCChat, match::net::SCRematchRequest, match::net::SCRematchAccept,
               match::net::SCRematchSucess, match::net::SCRematchFail, match::net::SCExtraHomeplateReward>;

inline constexpr std::size_t kWireRecordCount = std::tuple_size_v<WireRecords>;

// Calls f with an empty record of the `index`-th kind (index below kWireRecordCount).
template <class F, std::size_t I = 0>
void WithWireRecordAt(std::size_t index, F&& f) {
    if constexpr (I < kWireRecordCount) {
        if (index == I) {
            f(std::tuple_element_t<I, WireRecords>{});
            return;
        }
        WithWireRecordAt<F, I + 1>(index, std::forward<F>(f));
    }
}

// Calls f with an empty record whose id is `type`; false when no record has that id.
template <class F, std::size_t I = 0>
bool WithWireRecordOf(match::net::NetMsgType type, F&& f) {
    if constexpr (I < kWireRecordCount) {
        using T = std::tuple_element_t<I, WireRecords>;
        if (T::kType == type) {
            f(T{});
            return true;
        }
        return WithWireRecordOf<F, I + 1>(type, std::forward<F>(f));
    } else {
        return false;
    }
}

}  // namespace fuzz
