// A replay document as the replay list and the replay scene read it: the document the game server
// stored, its two inner texts (the event list and the decks), and every event's message handed to
// the replay's match manager as playback would (without a screen to show it on). The same text is
// also read as a list document. Checks:
// - a document is stored for playback exactly when it reads whole, and then with every event;
// - playback of any stored document gets through all its events;
// - a list document keeps only the entries whose decks read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/GlobalData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "fuzz/FuzzSupport.h"
#include "match/replay/ReplayLibrary.h"
#include "match/replay/ReplayListInfo.h"
#include "match/replay/ReplayManager.h"
#include "match/replay/ReplaySlot.h"
#include "match/replay/ReplayTotalData.h"

namespace {

// The replay scene's match manager, with its event pump in reach and the game-over popup (the
// screens' business) left out.
class ReplayPlayer final : public ReplayManager {
public:
    void OnOpponentExit() override {}
    int Events() const { return ReplayEventCount(); }
    void Dispatch(int index) { DispatchReplayEvent(index); }
};

std::unique_ptr<engine::Engine> engineInstance;
GlobalData* global = nullptr;
ReplayPlayer* player = nullptr;

void Play(const engine::json::Json& document) {
    global->SetReplayTotalData(nullptr);
    const bool stored = ReplaySlot::ProcessReplay(document);
    const auto& replay = global->ReplayTotalData();
    fuzz::Check(stored == (replay != nullptr), "a replay was stored or not against the answer");

    const engine::json::Json* node = document.is_object() ? &document : nullptr;
    ReplayTotalData direct;
    bool whole = false;
    if (node) {
        auto it = node->find("replay");
        whole = it != node->end() && !it->is_null() && engine::json::FromJson(*it, direct) &&
                direct.ConvertData();
    }
    fuzz::Check(stored == whole,
                "a replay was stored though it does not read whole, or refused though it does");
    if (!stored) return;
    fuzz::Check(replay->convertedReplayData.size() == direct.convertedReplayData.size(),
                "a stored replay lost events");

    player->SetReplay(replay);
    player->ResetSettled();
    fuzz::Check(player->Events() == static_cast<int>(replay->convertedReplayData.size()),
                "playback does not see every event");
    for (int i = 0; i < player->Events(); ++i) player->Dispatch(i);
    player->SetReplay(nullptr);
}

void ReadList(const engine::json::Json& document) {
    ReplayListInfo list;
    std::string error;
    if (!ReplayLibrary::ReadListDocument(document, list, &error)) return;
    if (!list.replays) return;
    for (ReplayInfo& entry : *list.replays)
        fuzz::Check(entry.ConvertData(), "a list kept an entry whose decks do not read");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engineInstance = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
    global = engine::GameObject::Create("GlobalData")->AddComponent<GlobalData>();
    player = engine::GameObject::Create("ReplayManager")->AddComponent<ReplayPlayer>();
    player->SetPlayType(GamePlayManager::PLAY_TYPE::REPLAY);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::json::Json document;
    if (!engine::json::Parse(fuzz::Text(data, size), document)) return 0;
    Play(document);
    ReadList(document);
    return 0;
}
