#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "match/replay/ReplayListInfo.h"

namespace engine {
class GameObject;
}
namespace gui {
class ScrollView;
class Table;
}  // namespace gui
class ReplaySlot;

// The lobby's replay list page: one row per stored match of a list document, at most twenty.
class UILive : public engine::Component {
public:
    static constexpr int MAX_SLOT_NUM = 20;

    void SetInfo(const ReplayListInfo& replayListInfo);
    void GenerateReplaySlots();
    void ClearList();
    void ResetTopUI();
    engine::Routine ResetForUINotch();
    engine::Routine ResetScrollView();
    void ResetUI();

    const std::vector<engine::Ref<ReplaySlot>>& Rows() const { return _listReplaySlot; }

    engine::Ref<engine::GameObject> _goTopUI;
    engine::Ref<gui::ScrollView> _scrollView;
    // The row template, by resource name.
    std::string _goReplaySlot = "ReplaySlot";
    engine::Ref<gui::Table> _tableSlot;

private:
    void ResetScroll();

    ReplayListInfo _replayListInfo;
    std::vector<engine::Ref<ReplaySlot>> _listReplaySlot;
};
