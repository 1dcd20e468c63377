/*
 * Creates the actors of a match field from templates, stands them on the ground's anchors and
 * returns them to rest between turns. Start prepares the ground first and the players after it,
 * both according to the side FieldMatch reports as batting. SetPlayers replaces the whole cast,
 * while ResetPlayerPosition keeps the same actors and only repositions and idles them. The fielder
 * list is indexed by category, so its order must match both the enum and the anchors.
 */
#include "field/CoreResourceManager.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "field/FieldMatch.h"
#include "field/Ground.h"
#include "field/NewBall.h"
#include "field/NewCatcher.h"
#include "field/NewHitter.h"
#include "field/NewPitcher.h"
#include "field/NewRunner.h"
#include "field/ObjectPoolManager.h"

using match::net::BaseType;

namespace {
const char* BaseName(BaseType b) {
    switch (b) {
        case BaseType::NONE:
            return "NONE";
        case BaseType::B1:
            return "B1";
        case BaseType::B2:
            return "B2";
        case BaseType::B3:
            return "B3";
        case BaseType::HOME:
            return "HOME";
    }
    // A value outside the listed cases still gives printable text for the log line.
    return "?";
}
}  // namespace

CoreResourceManager::CoreResourceManager(NewBall* ball, ::Ground* ground, engine::GameObject* objectParent)
    : _ball(ball), _ground(ground), _goObjectParent(objectParent) {}

void CoreResourceManager::Start() {
    SetStadium();
    SetGround();
    SetPlayers();
}

void CoreResourceManager::SetStadium() {
    if (_ground) _ground->SetTexture();
}

void CoreResourceManager::SetGround() {
    if (_ground) _ground->SetGround(FieldMatch::IsOffense());
}

// Returns null when the template yields no object. Without a ground or a matching anchor the actor
// is still returned, standing where instantiation put it.
engine::GameObject* CoreResourceManager::Create(const std::string& templateName, int anchor) {
    auto* go = engine::Resources::Instantiate(templateName, _goObjectParent.get());
    if (!go) return nullptr;
    go->transform().SetLocalScale({1, 1, 1});
    if (auto* a = _ground ? _ground->GetBase(static_cast<Ground::BasePosition>(anchor)) : nullptr)
        go->transform().SetPosition(a->transform().Position());
    return go;
}

void CoreResourceManager::SetPlayers() {
    // Destroys the whole game object, not just the actor component, and skips empty references.
    auto destroy = [](engine::Component* c) {
        if (c) engine::Destroy(c->gameObject());
    };
    // The old cast goes before the template check, so if the pool is missing the runner and
    // fielder lists end up empty.
    destroy(_hitter.get());
    destroy(_pitcher.get());
    destroy(_catcher.get());
    for (auto& r : _listRunner) destroy(r.get());
    for (auto& f : _listFielder) destroy(f.get());
    _listRunner.clear();
    _listFielder.clear();

    auto* pool = ObjectPoolManager::Instance();
    if (!pool) {
        engine::Log::Error("CoreResourceManager: no actor templates in the scene");
        return;
    }
    bool batting = FieldMatch::IsOffense();
    using BP = Ground::BasePosition;
    // The second argument is a null pointer passed only for its type, which selects the component
    // to fetch.
    auto get = [](engine::GameObject* go, auto* type) -> decltype(type) {
        return go ? go->GetComponent<std::remove_pointer_t<decltype(type)>>() : nullptr;
    };
    // When the local side bats, the hitter and runners use its templates and the pitcher, catcher
    // and fielders use the opponent's; otherwise the roles swap.
    _hitter = get(Create(batting ? pool->GoHitterMine() : pool->GoHitterOther(), int(BP::BATTING_POSITION)),
                  static_cast<NewHitter*>(nullptr));
    _pitcher =
        get(Create(batting ? pool->GoPitcherOther() : pool->GoPitcherMine(), int(BP::PITCHING_POSITION)),
            static_cast<NewPitcher*>(nullptr));
    _catcher =
        get(Create(batting ? pool->GoCatcherOther() : pool->GoCatcherMine(), int(BP::CATCHING_POSITION)),
            static_cast<NewCatcher*>(nullptr));
    for (int i = 0; i < kRunnerCount; ++i) {
        auto* go = Create(batting ? pool->GoRunnerMine() : pool->GoRunnerOther(), int(BP::HOME_BASE));
        // A runner that could not be created is left out, so the list can hold fewer than
        // kRunnerCount entries.
        if (!go) continue;
        go->SetActive(false);
        _listRunner.emplace_back(go->GetComponent<NewRunner>());
    }
    for (int i = 0; i < static_cast<int>(NewFielder::FielderCategory::NUM); ++i) {
        auto* go = Create(batting ? pool->GoFielderOther() : pool->GoFielderMine(), int(BP::B1_POSITION) + i);
        // Unlike runners, a failed fielder keeps a null entry, because dropping it would shift the
        // later ones away from their category index.
        _listFielder.emplace_back(go ? go->GetComponent<NewFielder>() : nullptr);
    }
}

void CoreResourceManager::ResetPlayerPosition() {
    if (auto* h = Hitter()) {
        h->SetActive(true);
        h->OnIdle();
    }
    if (auto* p = Pitcher()) p->OnIdle();
    if (auto* c = Catcher()) c->OnIdle();
    if (auto* b = Ball()) b->Init();
    for (auto& ref : _listRunner) {
        NewRunner* r = ref.get();
        if (!r) continue;
        if (const auto& info = r->RunnerInfo()) {
            engine::Log::Info(
                fmt::format("{} {} {} {}", BaseName(info->CurrentBase), BaseName(info->DestinationBase),
                            BaseName(r->FinalDestinationBase()), info->IsOut ? "True" : "False"));
            // With no destination the runner stays put: one on B1 gets B1 as final base, so the
            // lead-off lookup below uses that base.
            if (info->DestinationBase == BaseType::NONE) r->SetFinalDestinationBase(info->CurrentBase);
            if (auto* spot = _ground ? _ground->GetLeadOff(r->FinalDestinationBase()) : nullptr)
                r->transform().SetPosition(spot->transform().Position());
        }
        r->OnIdle();
    }
    for (int i = 0; i < static_cast<int>(_listFielder.size()); ++i) {
        NewFielder* f = _listFielder[i].get();
        if (!f) continue;
        // Anchor 7 is the first fielder spot in the layout table, so fielder 0 stands at 7 and
        // fielder 6 at 13, in right field.
        if (auto* a = _ground ? _ground->GetBase(static_cast<Ground::BasePosition>(7 + i)) : nullptr)
            f->transform().SetPosition(a->transform().Position());
        f->OnIdle();
    }
}

NewFielder* CoreResourceManager::GetFielder(NewFielder::FielderCategory category) const {
    // A negative category becomes a huge unsigned value, so the single upper bound check rejects
    // it too.
    size_t i = static_cast<size_t>(category);
    return i < _listFielder.size() ? _listFielder[i].get() : nullptr;
}
