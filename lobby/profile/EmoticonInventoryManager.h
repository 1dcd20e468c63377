#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Grid;
class Label;
}  // namespace gui
class EmoticonInventorySlot;
class TibSwitch;
class TibTable;

// The emoticon tab of the card page: the three sets with their ownership, the count owned, the set
// in use (the stored preference "SelectedEmoticon", which the match reads) and its previews.
class EmoticonInventoryManager : public engine::Component {
public:
    static constexpr int _AllEmoticonCount = 3;
    static constexpr int kPreviewCount = 8;
    static constexpr const char* kSelectedEmoticon = "SelectedEmoticon";
    using Previews = std::array<engine::Ref<engine::GameObject>, kPreviewCount>;

    void SetInfo();
    void Init();
    // Makes a set the one in use; a set the player does not own is refused.
    void UseEmoticon(int index);
    void PlayAnimationPreview(int value);

    static bool IsOwned(int index);
    // The stored choice, read safely: a value outside the sets, or a set not owned, is set 0.
    static int StoredChoice();
    // Hides every preview of the three sets.
    static void HideAll(const std::array<Previews, _AllEmoticonCount>& previews);

    std::string _SlotPrefab = "EmoticonInventorySlot";
    engine::Ref<gui::Grid> _HaveEmoticons;
    engine::Ref<TibSwitch> _EmoticonSwitch;
    engine::Ref<TibTable> _Panel;
    engine::Ref<gui::Label> _EmoticonCountLabel;
    std::vector<engine::Ref<EmoticonInventorySlot>> _SlotList;
    std::array<Previews, _AllEmoticonCount> _EmoticonPreviewAnis{};
    bool _Inited = false;
};
