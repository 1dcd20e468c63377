/*
 * Runs a server core inside the test process: players and hand-driven connections pass payloads
 * straight into it, and its answers wait in the inboxes of fake peers. Deliver empties those
 * inboxes into the players, whose replies go back to the core and may fill inboxes again. Run
 * alternates that with single steps of the manual clock, so a whole match plays without real
 * waiting. A match has to be created before its players join, because joining takes a session id
 * that CreateMatch returned.
 */
#include "Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/AtomicFile.h"

namespace gameserver::testing {

using namespace match::net;

std::vector<TacticCard> TestDeck(int level) {
    std::vector<TacticCard> deck;
    for (const auto& name : StartDeckNames()) {
        TacticCard card;
        card.Name = name;
        card.Lv = level;
        deck.push_back(card);
    }
    // The two basic cards stay at level 1 whatever `level` is, and they come last, so a test can
    // reach them from the end of the deck.
    for (const char* name : {kBasicPitcherCard, kBasicBatterCard}) {
        TacticCard card;
        card.Name = name;
        card.Lv = 1;
        deck.push_back(card);
    }
    return deck;
}

Harness::Harness(ServerSettings s) : settings(std::move(s)) {
    static int made = 0;
    dataDir = (std::filesystem::temp_directory_path() /
               ("diamond-gs-harness-" + std::to_string(::getpid()) + "-" + std::to_string(made++)))
                  .string();
    // Process ids come round again, and Replays counts whatever files it finds from id 1, so
    // leftovers of an earlier run must go first.
    std::filesystem::remove_all(dataDir);
    replayWriter = std::make_unique<ReplayWriter>(dataDir);
    core = std::make_unique<ServerCore>(settings, PackagedCardTable(), BuiltinEffectTable(), authority,
                                        scheduler, replayWriter.get());
}

// The core holds a raw pointer to the replay writer, so it goes first, while the writer and the
// folder still exist. The error_code overload keeps a failed removal from throwing out of the
// destructor.
Harness::~Harness() {
    core.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

std::vector<ReplayTotalData> Harness::Replays() const {
    std::vector<ReplayTotalData> out;
    for (int id = 1;; ++id) {
        const std::string path = replayWriter->PathOf(id);
        // The first missing id ends the walk: with documents 1 and 2 on disk, id 3 returns both.
        if (!std::filesystem::exists(path)) return out;
        ReplayDocument doc;
        std::string error;
        auto text = engine::ReadWholeFile(path);
        if (!text || !engine::json::Read(*text, doc, &error)) {
            ADD_FAILURE() << path << " does not read: " << error;
            return out;
        }
        out.push_back(std::move(doc.replay));
    }
}

std::vector<std::string> Harness::CreateMatch(MatchType type, const std::vector<std::string>& players,
                                              std::uint32_t seed, std::string gameSessionId) {
    // The default id is built from the seed and the number of clients so far. Two matches with one
    // seed and no join between them need explicit ids.
    if (gameSessionId.empty())
        gameSessionId = "gsess-" + std::to_string(seed) + "-" + std::to_string(clients.size());
    MatchConfig config;
    config.GameSessionId = gameSessionId;
    config.Type = type;
    config.HumanPlayerIds = players;
    config.Seed = seed;
    core->CreateMatch(config);
    std::vector<std::string> ids;
    for (const auto& p : players) ids.push_back(authority.Issue(gameSessionId, p, 0));
    return ids;
}

Harness::Client& Harness::Raw() {
    auto client = std::make_unique<Client>();
    client->peer = std::make_shared<FakePeer>();
    client->id = core->AddPeer(client->peer);
    // Each client sits behind its own pointer, so references handed out earlier stay valid when
    // the vector grows.
    clients.push_back(std::move(client));
    return *clients.back();
}

Harness::Client& Harness::Join(const std::string& psess, const std::string& playerId,
                               loadgen::ProtocolPlayer::Policy policy, int rematches, std::uint32_t seed) {
    Client& client = Raw();
    loadgen::ProtocolPlayer::Options options;
    options.PlayerSessionId = psess;
    options.PlayerId = playerId;
    options.TeamName = "Team " + playerId;
    options.Deck = TestDeck();
    options.Play = policy;
    options.Rematches = rematches;
    options.Seed = seed;
    PeerId id = client.id;
    client.player = std::make_unique<loadgen::ProtocolPlayer>(
        options, [this, id](const std::string& payload) { core->OnPayload(id, payload); },
        [this] { return scheduler.NowMs() * 1000; });
    client.player->OnConnected();
    return client;
}

void Harness::Disconnect(Client& client) {
    client.connected = false;
    core->OnClosed(client.id);
}

// A reply can fill an inbox the inner loop has already passed, so the passes repeat until one
// finds nothing. Payloads of hand-driven clients are dropped here but stay in `all`.
void Harness::Deliver() {
    bool any = true;
    while (any) {
        any = false;
        for (auto& client : clients) {
            while (!client->peer->inbox.empty()) {
                std::string payload = std::move(client->peer->inbox.front());
                client->peer->inbox.pop_front();
                any = true;
                if (client->player && client->connected) client->player->OnPayload(payload);
            }
        }
    }
}

// The limit is checked before each step, so a step that begins in time may end past it. With no
// connected player left to wait for, it returns after one delivery.
void Harness::Run(std::int64_t limitMs) {
    const std::int64_t end = scheduler.NowMs() + limitMs;
    for (;;) {
        Deliver();
        bool allDone = true;
        for (auto& client : clients) {
            if (client->player && client->connected && !client->player->Done() && !client->peer->closed)
                allDone = false;
        }
        if (allDone || scheduler.NowMs() >= end || !scheduler.RunNext()) return;
    }
}

std::vector<std::string> OfType(const std::vector<std::string>& payloads, NetMsgType type) {
    std::vector<std::string> out;
    for (const auto& p : payloads) {
        DecodedPayload d;
        if (DecodeHeader(p, d, nullptr) && d.type == type) out.push_back(p);
    }
    return out;
}

int CountOfType(const std::vector<std::string>& payloads, NetMsgType type) {
    return static_cast<int>(OfType(payloads, type).size());
}

}  // namespace gameserver::testing
