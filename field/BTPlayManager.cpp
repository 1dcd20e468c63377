/*
 * Loads one behaviour tree per play kind and plays them one at a time. PlayBT ends the previous
 * play, stops a tree left running and enables the new one, which is to reach EndPlay by itself.
 * _endPending ties these together: it is up from the start of a play until its end step, and both
 * EndPlay and FinishPlay lower it before calling OnFinishResultFinal, so that a nested FinishPlay
 * does not run the step twice.
 */
#include "field/BTPlayManager.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "field/FieldMatch.h"
#include "field/FieldTaskRegistry.h"

using match::net::PitchingResultType;

std::string BTPlayManager::TreeFile(BT_TYPE type) {
    // The type must be one of the enum's values: it indexes kTypeNames unchecked.
    return fmt::format("trees/field/{}.json", kTypeNames[static_cast<int>(type)]);
}

// Several results share a tree: a strike-out plays the strike tree, a full count the ball tree.
BTPlayManager::BT_TYPE BTPlayManager::TypeOf(PitchingResultType r) {
    using P = PitchingResultType;
    switch (r) {
        case P::STRIKE:
        case P::STRIKE_OUT:
        case P::TWO_STRIKE:
            return BT_TYPE::BT_THROW_STRIKE;
        case P::BALL:
        case P::FOUR_BALL:
        case P::INTENTIONAL_WALK:
        case P::FULL_COUNT:
        case P::THREE_BALL:
            return BT_TYPE::BT_THROW_BALL;
        case P::OUT:
            return BT_TYPE::BT_FLY_OUT;
        case P::HIT:
        case P::HIT_RUN:
            return BT_TYPE::BT_HIT;
        case P::DOUBLE_HIT:
            return BT_TYPE::BT_DOUBLE_HIT;
        case P::TRIPLE_HIT:
            return BT_TYPE::BT_TRIPLE_HIT;
        case P::HOMERUN:
            return BT_TYPE::BT_HOMERUN;
        case P::DOUBLE_PLAY:
            return BT_TYPE::BT_DOUBLE_PLAY;
        case P::PICK_OFF:
            return BT_TYPE::BT_PICK_OFF;
        case P::PITCH_OUT:
            return BT_TYPE::BT_PITCH_OUT;
        case P::SACRIFICE_BUNT:
            return BT_TYPE::BT_BUNT;
        case P::STEAL_BASE:
            return BT_TYPE::BT_STEAL;
        case P::DEAD_BALL:
            return BT_TYPE::BT_PITCH_BEAN_BALL;
        case P::WILD_PITCH:
            return BT_TYPE::BT_WILD_PITCH;
        case P::PICK_OFF_FAIL:
            return BT_TYPE::BT_PICK_OFF_FAIL;
        case P::PITCH_OUT_FAIL:
            return BT_TYPE::BT_PITCH_OUT_FAIL;
        default:
            return BT_TYPE::BT_NONE;
    }
}

void BTPlayManager::Awake() {
    // A manager that fails to claim the instance loads nothing.
    if (!ClaimInstance()) return;
    RegisterFieldTasks();
    _listBT.clear();
    for (int i = 0; i < kTreeCount; ++i) {
        auto* tree = gameObject()->AddComponent<bt::BehaviorTree>();
        std::string error;
        if (!tree->Load(TreeFile(static_cast<BT_TYPE>(i)), &error)) {
            engine::Destroy(tree);
            // A null keeps the place, so that the index still equals the kind: if tree 6 is
            // refused, BT_STEAL stays at 7.
            _listBT.emplace_back(nullptr);
            continue;
        }
        _listBT.emplace_back(tree);
    }
}

bt::BehaviorTree* BTPlayManager::Tree(BT_TYPE type) const {
    // A negative value becomes a huge index and fails the range check below.
    size_t i = static_cast<size_t>(type);
    return i < _listBT.size() ? _listBT[i].get() : nullptr;
}

void BTPlayManager::PlayBT(BT_TYPE btType) {
    FinishPlay();
    // FinishPlay returns early for a play past its end step; its tree may still be running and is
    // stopped here.
    StopTrees("the next play");
    _currentBtType = btType;
    bt::BehaviorTree* tree = Tree(btType);
    if (!tree) {
        engine::Log::Error(fmt::format("BTPlayManager: no tree for play kind {}; the play ends at once",
                                       static_cast<int>(btType)));
        FieldMatch::OnFinishResultFinal();
        return;
    }
    // Raised before the tree starts, as the tree may reach EndPlay inside EnableBehavior.
    _endPending = true;
    tree->EnableBehavior();
}

void BTPlayManager::FinishPlay() {
    // A play past its end step is left alone: its tree is ending by itself, maybe in this very
    // call (the step can start the next turn at once).
    if (!_endPending) return;
    _endPending = false;
    StopTrees("the end of its play");
    FieldMatch::OnFinishResultFinal();
}

void BTPlayManager::StopTrees(const char* why) {
    for (auto& t : _listBT) {
        if (t && t->IsRunning()) {
            engine::Log::Warning(fmt::format("BTPlayManager: {} stopped for {}", t->TreeName(), why));
            t->DisableBehavior();
        }
    }
}

void BTPlayManager::EndPlay() {
    if (auto* director = Instance()) director->_endPending = false;
    FieldMatch::OnFinishResultFinal();
}
