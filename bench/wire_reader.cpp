// The game server's reading of client messages: the hand-written wire reader (match/net/WireReader.h)
// against simdjson's on-demand parser, on the messages a server reads in a three-inning match, in
// their proportions (per player: the login, the match start, 126 turn readies and plays, an emoticon
// every seventh turn, a ping every 5 s of a match at a 0.5 s think time).
//
// Each reader does what the server does with a message: find its MsgType (the payload must be an
// object with an integer MsgType), then read the record of that type, declining (to the document
// reader, not exercised here) whatever is not in the plain forms peers send. The simdjson reader
// below keeps the hand-written reader's rules (exact keys, each once, unknown keys skipped unless
// they name a member in another case, numbers that fit, nothing after the object) and gets its input
// padded as simdjson needs, for free; both give the same records.
//
// Built only where simdjson is installed, with the project's flags (generic x86-64, as the server is
// built; simdjson's On-Demand front end picks its kernels when it is compiled, so it then runs its
// fallback kernel) or, with -DDIAMOND_BENCH_NATIVE=ON, for this machine's vector instructions. The
// result is in docs/performance.md.
#include <benchmark/benchmark.h>

#include <simdjson.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "match/net/NetMessages.h"
#include "server/gameserver/Bot.h"
#include "server/gameserver/CardTable.h"

namespace {

using namespace match::net;
namespace od = simdjson::ondemand;

// ---- a record reader over simdjson's on-demand values, with the wire reader's rules -------------

template <class T>
bool SimdRead(od::value value, T& out);

template <class T>
bool SimdNullable(od::value value, T& out) {
    auto null = value.is_null();
    if (null.error()) return false;
    if (null.value_unsafe()) {
        if constexpr (wire::IsOptionalType<T>::value) {
            out.reset();
            return true;
        } else {
            return engine::json::kNullKeepsValue<T>;
        }
    }
    return SimdRead(value, out);
}

template <class T>
bool SimdRecord(od::object object, T& out) {
    using Table = wire::RecordTable<T>;
    std::uint64_t seen = 0;
    bool ok = true;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        for (auto field : object) {
            if (field.error()) {
                ok = false;
                return;
            }
            od::raw_json_string key = field.value_unsafe().key();
            std::size_t index = Table::kCount;
            ((index == Table::kCount && key.unsafe_is_equal(Table::kNames[I]) ? (void)(index = I) : (void)0),
             ...);
            if (index == Table::kCount) {
                std::string_view unescaped;
                if (field.value_unsafe().unescaped_key().get(unescaped)) {
                    ok = false;
                    return;
                }
                for (auto name : Table::kNames) {
                    if (engine::json::EqualsIgnoreCase(name, unescaped)) {
                        ok = false;
                        return;
                    }
                }
                continue;  // skipped by the next step of the iteration
            }
            const std::uint64_t bit = std::uint64_t{1} << index;
            if (seen & bit) {
                ok = false;
                return;
            }
            seen |= bit;
            od::value value = field.value_unsafe().value();
            ((index == I ? (void)(ok = SimdNullable(value, out.*(std::get<I>(Table::kFields).member)))
                         : (void)0),
             ...);
            if (!ok) return;
        }
    }
    (std::make_index_sequence<Table::kCount>());
    return ok;
}

template <class T>
bool SimdRead(od::value value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        return !value.get_bool().get(out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!SimdRead(value, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t v = 0;
        if (value.get_int64().get(v)) return false;
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        od::number_type type;
        if (value.get_number_type().get(type)) return false;
        double v = 0;
        if (type == od::number_type::signed_integer) {
            std::int64_t whole = 0;
            if (value.get_int64().get(whole)) return false;
            v = static_cast<double>(whole);
        } else if (value.get_double().get(v)) {
            return false;
        }
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string_view text;
        if (value.get_string().get(text)) return false;
        out.assign(text);
        return true;
    } else if constexpr (wire::IsOptionalType<T>::value) {
        typename T::value_type v{};
        if (!SimdNullable(value, v)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (wire::IsVectorType<T>::value) {
        od::array array;
        if (value.get_array().get(array)) return false;
        T items;
        for (auto element : array) {
            typename T::value_type item{};
            od::value v;
            if (element.get(v) || !SimdNullable(v, item)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (engine::json::Record<T>) {
        od::object object;
        if (value.get_object().get(object)) return false;
        return SimdRecord(object, out);
    } else {
        return false;
    }
}

// A payload as it came off the frame reader, and padded as simdjson reads it.
struct Message {
    std::string text;
    simdjson::padded_string padded;
};

// After the root value, no more tokens (On-Demand does not look for them by itself).
bool AtEnd(od::document& doc) {
    return doc.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

class SimdReader {
public:
    // The MsgType of a payload that is an object with an integer MsgType, the first member or not.
    bool Header(const Message& m, NetMsgType& type) {
        od::document doc;
        od::object object;
        if (parser_.iterate(m.padded).get(doc) || doc.get_object().get(object)) return false;
        NetMsgBase base;
        if (!SimdRecord(object, base) || !AtEnd(doc)) return false;
        type = base.MsgType;
        return true;
    }
    template <class T>
    bool Body(const Message& m, T& out) {
        od::document doc;
        od::object object;
        if (parser_.iterate(m.padded).get(doc) || doc.get_object().get(object)) return false;
        T value = out;
        if (!SimdRecord(object, value) || !AtEnd(doc)) return false;
        out = std::move(value);
        return true;
    }

private:
    od::parser parser_;
};

// ---- the message mix ------------------------------------------------------------------------------

std::vector<Message> MatchMix() {
    const auto& cards = gameserver::PackagedCardTable();
    std::vector<TacticCard> deck;
    for (const auto& name : gameserver::StartDeckNames()) {
        TacticCard card;
        card.Name = name;
        card.Lv = 7;
        deck.push_back(card);
    }
    for (const char* name : {gameserver::kBasicPitcherCard, gameserver::kBasicBatterCard}) {
        TacticCard card;
        card.Name = name;
        card.Lv = 1;
        deck.push_back(card);
    }
    CSLogin login;
    login.PlayerSessionID = "psess-5b1f3c0e-8d2a-4f6b-9c71-2e4d8a9f0b13";
    login.PlayerID = "a1b2c3d4-e5f6-4789-9abc-def012345678";
    login.TeamName = "Load 1234";
    login.Country = "kr";
    login.TeamLv = 17;
    login.ELO = 1320;
    login.TacticCardDeck = deck;
    // Plays send back a card as the server dealt it, every member filled.
    auto dealt = gameserver::RebuildDeck(cards, deck, 2, nullptr);
    std::vector<std::string> plays;
    for (const auto& card : *dealt) {
        CSPlay play;
        play.UseTacticCard = card;
        play.UseTacticCard.IsDraw = true;
        play.UseTacticCard.IsCostAvailable = true;
        plays.push_back(EncodeMessage(play));
    }
    CSChat chat;
    chat.EmoticonIndex = 11;
    CSMatchStart start;
    start.StadiumIndex = 2;

    std::vector<std::string> texts = {EncodeMessage(login), EncodeMessage(start)};
    for (int turn = 0; turn < 126; ++turn) {
        texts.push_back(EncodeMessage(CSTurnReady{}));
        texts.push_back(plays[static_cast<std::size_t>(turn) % plays.size()]);
        if (turn % 7 == 0) texts.push_back(EncodeMessage(chat));
        if (turn % 7 == 3) texts.push_back(PingPayload(NetMsgType::CS_Ping));
    }
    std::vector<Message> mix;
    for (auto& t : texts) mix.push_back({t, simdjson::padded_string(t)});
    return mix;
}

// What the server keeps of a message, to check both readers agree and to keep the work.
struct Decoded {
    NetMsgType type = NetMsgType::NONE;
    CSLogin login;
    CSPlay play;
    CSChat chat;
    CSMatchStart start;
};

// The hand-written reader, as the server uses it.
struct HandReader {
    bool Header(const Message& m, NetMsgType& type) {
        DecodedPayload d;
        if (!DecodeHeader(m.text, d, nullptr)) return false;
        type = d.type;
        return true;
    }
    template <class T>
    bool Body(const Message& m, T& record) {
        return TryReadWire(m.text, record);
    }
};

// The server's flow: the header checks the whole payload and gives the type, then the record of that
// type is read. With `once`, one pass: the MsgType peeked from the first member, then the record read
// whole (which checks all of it, its MsgType included); messages without a record get the header.
template <class Reader>
bool Decode(Reader& reader, const Message& m, Decoded& out, bool once) {
    bool peeked = once && PeekMsgType(m.text, out.type);
    if (!peeked && !reader.Header(m, out.type)) return false;
    auto read = [&](auto& record) {
        return reader.Body(m, record) && (!peeked || record.MsgType == out.type);
    };
    switch (out.type) {
        case NetMsgType::CS_Login:
            return read(out.login);
        case NetMsgType::CS_Play:
            return read(out.play);
        case NetMsgType::CS_Chat:
            return read(out.chat);
        case NetMsgType::CS_MatchStart:
            return read(out.start);
        default:
            return !peeked || reader.Header(m, out.type);  // turn ready, ping: the type is all
    }
}

bool SameRecords(const std::vector<Message>& mix) {
    HandReader hand;
    SimdReader simd;
    for (const auto& m : mix) {
        Decoded a, b;
        if (!Decode(hand, m, a, false) || !Decode(simd, m, b, false)) return false;
        if (a.type != b.type || !(a.login == b.login) || !(a.play == b.play) || !(a.chat == b.chat) ||
            !(a.start == b.start))
            return false;
    }
    return true;
}

std::size_t Bytes(const std::vector<Message>& mix) {
    std::size_t total = 0;
    for (const auto& m : mix) total += m.text.size();
    return total;
}

// One reader alone over the mix, in the server's flow.
template <class Reader>
void BM_Reader(benchmark::State& state) {
    const auto mix = MatchMix();
    if (!SameRecords(mix)) return state.SkipWithError("the two readers disagree");
    Reader reader;
    Decoded out;
    for (auto _ : state) {
        for (const auto& m : mix) {
            if (!Decode(reader, m, out, false)) state.SkipWithError("declined");
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bytes(mix)));
}
BENCHMARK(BM_Reader<HandReader>)->Name("BM_HandWrittenReader")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reader<SimdReader>)->Name("BM_SimdjsonOnDemand")->Unit(benchmark::kMicrosecond);

// Both readers in alternation, so that a shared machine's load falls on both alike: each round reads
// the mix once with each (in turn first), and the medians of the rounds are reported.
void BM_SideBySide(benchmark::State& state) {
    const auto mix = MatchMix();
    if (!SameRecords(mix)) return state.SkipWithError("the two readers disagree");
    HandReader byHand;
    SimdReader bySimd;
    Decoded out;
    std::vector<double> hand, simd;
    const bool once = state.range(0) == 1;
    auto time = [&](auto& reader) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& m : mix) {
            Decode(reader, m, out, once);
            benchmark::DoNotOptimize(out);
        }
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        if (hand.size() % 2 == 0) {
            hand.push_back(time(byHand));
            simd.push_back(time(bySimd));
        } else {
            simd.push_back(time(bySimd));
            hand.push_back(time(byHand));
        }
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["hand_us"] = median(hand);
    state.counters["simdjson_us"] = median(simd);
    state.counters["simdjson_over_hand"] = median(simd) / median(hand);
}
BENCHMARK(BM_SideBySide)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
