/*
 * Places a runner for a record, sends it round the bases through a behavior tree and settles it
 * afterwards. OnRun with a record stores it and starts the tree; OnSequenceFinished reads the
 * stored record back to hide or idle the runner and perhaps add a run. The OnRun that takes a
 * direction only changes the animation.
 */
#include "field/NewRunner.h"

#include "core/SoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/bt/BehaviorTree.h"
#include "field/CoreResourceManager.h"
#include "field/FieldMatch.h"
#include "field/Ground.h"

using match::net::BaseType;

NewRunner::NewRunner(bt::BehaviorTree* tree, field::AnimList anims)
    : _bt(tree), _listSprAnim(std::move(anims)) {}

void NewRunner::Awake() {
    _originalFps = field::RecordFps(_listSprAnim);
}

void NewRunner::PlayAnim() {
    field::PlayAnim(_listSprAnim, static_cast<int>(_animType), &_originalFps, false);
}

void NewRunner::SetInfo(const match::net::RunnerInfo& info) {
    _runnerInfo = info;
    gameObject()->SetActive(info.CurrentBase != BaseType::NONE);
    auto* core = CoreResourceManager::Instance();
    Ground* ground = core ? core->Ground() : nullptr;
    if (ground) {
        // The spot comes from the destination while visibility follows the current base; with no
        // spot the runner stays where it was.
        if (auto* spot = ground->GetLeadOff(info.DestinationBase))
            transform().SetPosition(spot->transform().Position());
    }
}

void NewRunner::OnRun(const match::net::RunnerInfo& info) {
    _runnerInfo = info;
    // Out with nowhere to run: the tree is not started, so the runner is hidden right here.
    if (info.IsOut && info.DestinationBase == BaseType::NONE) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(info.CurrentBase != BaseType::NONE || info.DestinationBase != BaseType::NONE);
    _finalDestinationBase = info.DestinationBase;
    bt::BehaviorTree* t = _bt.get();
    if (!t || !t->HasTree()) {
        // Without its tree the runner cannot run; it settles at once so that its run still counts.
        engine::Log::Error("NewRunner: no runner tree; the runner settles where it stands");
        OnSequenceFinished();
        return;
    }
    // Both variables have to be in place before the tree is enabled, as it runs on them.
    t->SetVariableValue("CurrentBase", static_cast<int>(info.CurrentBase));
    t->SetVariableValue("DestinationBase", static_cast<int>(info.DestinationBase));
    t->EnableBehavior();
}

void NewRunner::OnRun(int direction) {
    // The codes are not the enum values: 3 selects RUN_B1, which is 2.
    switch (direction) {
        case 1:
            _animType = ANIM_TYPE::RUN_B2;
            break;
        case 3:
            _animType = ANIM_TYPE::RUN_B1;
            break;
        case 7:
            _animType = ANIM_TYPE::RUN_B3;
            break;
        case 9:
            _animType = ANIM_TYPE::RUN_HOME;
            break;
        default:
            break;
    }
    PlayAnim();
}

void NewRunner::OnSequenceFinished() {
    if (auto* t = _bt.get()) t->DisableBehavior();
    if (!_runnerInfo) return;
    const auto& info = *_runnerInfo;
    if (info.IsOut) {
        _finalDestinationBase = BaseType::NONE;
        gameObject()->SetActive(false);
        return;
    }
    OnIdle();
    gameObject()->SetActive(info.DestinationBase != BaseType::HOME &&
                            (info.CurrentBase != BaseType::NONE || info.DestinationBase != BaseType::NONE));
    if (info.DestinationBase != BaseType::HOME || !FieldMatch::HasManager()) return;
    const auto& result = FieldMatch::PlayResult();
    bool ordinary = !result.IsGameEnd && !result.IsOffensiveDefensiveChange && !result.IsInningChange;
    // At game end a run counts only if the batting side's tactic card took effect; while the local
    // side fields, that is the opponent's card. Without a game end, a change of sides or inning
    // keeps the run from being added here.
    bool lastRunCounts =
        result.IsGameEnd && (FieldMatch::IsOffense() ? result.MyUseTacticCard.IsActivateEffect
                                                     : result.OpponentUseTacticCard.IsActivateEffect);
    if (!ordinary && !lastRunCounts) return;
    FieldMatch::AddScore();
    if (auto* s = SoundPlayer::Instance()) s->Play(SoundPlayer::SOUND::SCORE, 0, 1, false);
}
