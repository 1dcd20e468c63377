#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}
namespace gui {
class Panel;
class Sprite;
}  // namespace gui
class UIPopup;

// The scene's popup stack. Popups are made from templates by resource name and stacked above the
// screen, each on its own base depth (100 apart), with one shared background layer lying just
// under the top popup: it dims what is below (or nearly not, for popups without a dimmed layer)
// and catches taps. The back key and a background tap reach the top popup only.
class PopupManager : public engine::Singleton<PopupManager> {
public:
    using Callback = std::function<void(engine::GameObject* goPopup)>;

    static constexpr engine::Color dimmedColor{1, 1, 1, 166.0f / 255.0f};
    // Alpha 1/255 and not 0, so the layer still takes taps.
    static constexpr engine::Color noDimmedColor{1, 1, 1, 1.0f / 255.0f};
    // The lowest depth of the stack: the popups and their background share the scene's widget
    // root with the screens, whose own panels all lie below it.
    static constexpr int kStackDepth = 100;

    // The manager's object as a scene holds it: the background panel with its full-screen black
    // sprite, whose taps reach OnClickBackBg.
    static PopupManager* Create(engine::GameObject* parent = nullptr);

    // A later copy in the same scene destroys its own object; either way the stack starts empty.
    void Awake() override;

    // Opens the popup of the template `name` under the manager. Unless accumulated it first closes
    // every open popup (after the new one has been made). The callback gets the new popup's object
    // once the popup is stacked and re-depthed. Null when the template is missing or has no popup.
    UIPopup* CreatePopup(std::string_view name, bool isAccumulated = false, bool hasDimmedLayer = true,
                         const Callback& callback = nullptr);
    // Closes the top-most popup.
    void RemovePopup();
    // Closes exactly `popup`; one that is not listed changes nothing.
    void RemovePopup(UIPopup* popup);
    void RemoveAll(bool updateDepth = true);
    void UpdateDepth();
    UIPopup* GetTopMost() const;
    int Count() const;
    // A tap on the background: closes the top popup when it asked for a dimmed layer.
    void OnClickBackBg();

    engine::Ref<gui::Panel> _panelBG;
    engine::Ref<gui::Sprite> _sprBlackBg;
    bool _shouldCloseOnBackBg = true;

private:
    void Prune();

    std::vector<engine::Ref<UIPopup>> _listUIPopup;
};
