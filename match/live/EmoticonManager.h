#pragma once

#include <array>
#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}
namespace gui {
class Panel;
class Sprite;
}  // namespace gui
class EmoticonSlot;
class TibSwitch;

// The match's emoticon panel and the two places where emoticons play: the player's beside the own
// team, the opponent's beside theirs. The panel shows the button set chosen in the lobby.
class EmoticonManager : public engine::Singleton<EmoticonManager> {
public:
    static constexpr int kSetCount = 3;
    static constexpr int kEmoticonCount = 24;

    void Awake() override;

    void OnClickEmoticon();
    void OpenEmoticon();
    void CloseEmoticon();
    // An index outside the 24 emoticons is ignored.
    void ShowMyEmoticon(int index);
    void ShowOpponentEmoticon(int index);
    bool IsOpenEmoticon() const { return _isOpenEmoticon; }

    std::vector<engine::Ref<gui::Sprite>> _sprEmoticonBG;
    engine::Ref<engine::GameObject> _goMyEmoticon;
    engine::Ref<engine::GameObject> _goOpponentEmoticon;
    std::vector<engine::Ref<EmoticonSlot>> _myEmoticonSlots;
    std::vector<engine::Ref<EmoticonSlot>> _opponentEmoticonSlots;
    engine::Ref<TibSwitch> _EmoticonBtnSwitch;
    std::array<engine::Ref<engine::GameObject>, kSetCount> _EmoticonBtnTables;
    // Holds the panel and both display places; it is lifted over every open popup when the panel
    // opens, since the game-over popup opens it too.
    engine::Ref<gui::Panel> _panel;

private:
    void RaiseAbovePopups();
    // The stored set, read anew each time; a damaged value falls back to the first set.
    void ShowChosenSet();
    gui::Sprite* PanelBG() const;
    static void Show(const std::vector<engine::Ref<EmoticonSlot>>& slots, int index);

    bool _isOpenEmoticon = false;
    int _UseEmoticonIndex = 0;
};
