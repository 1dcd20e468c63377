// The one JSON mapper, through the records that cross the network and the files: the game-server
// messages, the saved-data records and the league's cloud records. The input is "RECORD\nJSON" (a
// record name this target does not know picks one by its bytes). Checks:
// - a refused read says why and leaves the record as it was;
// - a record read, written, and read again is the record written (the writer's text reads back
//   as itself).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GiftInfo.h"
#include "core/NoticeInfo.h"
#include "data/DeckUnit.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_PRICE.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "fuzz/FuzzSupport.h"
#include "league/LeagueDeck.h"
#include "league/LeagueUserData.h"
#include "league/UserMessage.h"
#include "match/net/NetMessages.h"

namespace {

using namespace match::net;
namespace json = engine::json;

template <class T>
void CheckRecord(std::string_view text) {
    T record{};
    const std::string before = json::Write(record);
    std::string error;
    if (!json::Read(text, record, &error)) {
        fuzz::Check(!error.empty(), "a refused read gave no reason");
        fuzz::Check(json::Write(record) == before, "a refused read changed the record", error);
        return;
    }
    // What the league does with a record it has read.
    if constexpr (std::is_same_v<T, LeagueUserData>) record.GetDeck();
    if constexpr (std::is_same_v<T, UserMessage>) record.Kind();
    if constexpr (std::is_base_of_v<MessageInfo, T>) record.GetGiftAssetCnt("COIN");

    const std::string written = json::Write(record);
    T back{};
    fuzz::Check(json::Read(written, back, &error), "a written record does not read", written + "\n" + error);
    fuzz::Check(json::Write(back) == written, "a written record read back differently", written);
}

struct Reader {
    std::string_view name;
    void (*check)(std::string_view);
};

const Reader kReaders[] = {
    {"CSLogin", &CheckRecord<CSLogin>},
    {"CSMatchStart", &CheckRecord<CSMatchStart>},
    {"CSTurnReady", &CheckRecord<CSTurnReady>},
    {"CSPlay", &CheckRecord<CSPlay>},
    {"CSChat", &CheckRecord<CSChat>},
    {"CSRematchRequest", &CheckRecord<CSRematchRequest>},
    {"CSRematchReady", &CheckRecord<CSRematchReady>},
    {"CSExtraHomeplateReward", &CheckRecord<CSExtraHomeplateReward>},
    {"SCLoginResult", &CheckRecord<SCLoginResult>},
    {"SCMatchSucess", &CheckRecord<SCMatchSucess>},
    {"SCTurnStart", &CheckRecord<SCTurnStart>},
    {"SCPlayResult", &CheckRecord<SCPlayResult>},
    {"SCExitOpponent", &CheckRecord<SCExitOpponent>},
    {"SCChat", &CheckRecord<SCChat>},
    {"SCRematchRequest", &CheckRecord<SCRematchRequest>},
    {"SCRematchAccept", &CheckRecord<SCRematchAccept>},
    {"SCRematchSucess", &CheckRecord<SCRematchSucess>},
    {"SCRematchFail", &CheckRecord<SCRematchFail>},
    {"SCExtraHomeplateReward", &CheckRecord<SCExtraHomeplateReward>},
    {"TacticCard", &CheckRecord<TacticCard>},
    {"RunnerInfo", &CheckRecord<RunnerInfo>},
    {"HomeplateAdReward", &CheckRecord<HomeplateAdReward>},
    {"LocalData_GOOD", &CheckRecord<LocalData_GOOD>},
    {"LocalData_CARD", &CheckRecord<LocalData_CARD>},
    {"LocalData_DeckInfo", &CheckRecord<LocalData_DeckInfo>},
    {"LocalData_PRICE", &CheckRecord<LocalData_PRICE>},
    {"LocalData_TICKET", &CheckRecord<LocalData_TICKET>},
    {"LocalData_TEXT", &CheckRecord<LocalData_TEXT>},
    {"DeckUnit", &CheckRecord<DeckUnit>},
    {"LeagueUserData", &CheckRecord<LeagueUserData>},
    {"LeagueDeck", &CheckRecord<LeagueDeck>},
    {"UserMessage", &CheckRecord<UserMessage>},
    {"MessageInfo", &CheckRecord<MessageInfo>},
    {"GiftInfo", &CheckRecord<GiftInfo>},
    {"NoticeInfo", &CheckRecord<NoticeInfo>},
};

const Reader& PickReader(std::string_view label) {
    std::size_t hash = 0;
    for (const Reader& reader : kReaders) {
        if (reader.name == label) return reader;
    }
    for (unsigned char c : label) hash = hash * 31 + c;
    return kReaders[hash % std::size(kReaders)];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [label, body] = fuzz::SplitLabel(fuzz::Text(data, size));
    PickReader(label).check(body);
    return 0;
}
