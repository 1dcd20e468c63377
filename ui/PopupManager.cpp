/*
 * Keeps the open popups in one ordered list and derives from it their depths, the place of the
 * shared background and whether a background tap closes anything. CreatePopup, both RemovePopup
 * overloads and RemoveAll change the list; UpdateDepth then works the rest out again from the list
 * alone. A popup destroyed elsewhere can linger there as an empty or dying reference, so Prune
 * drops such entries before positions are used, and the const readers skip them. The back key and
 * the background tap both find their popup through GetTopMost.
 */
#include "ui/PopupManager.h"

#include <algorithm>
#include <string>

#include "core/TibUtil.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/EventTrigger.h"
#include "engine/gui/Input.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "ui/UIPopup.h"

namespace {

// The back key goes to the top popup of whichever scene's manager is current.
bool BackKeyToTopPopup() {
    auto* manager = PopupManager::Instance();
    UIPopup* top = manager ? manager->GetTopMost() : nullptr;
    // False means that no popup took the key, either for want of a manager or of a live popup.
    if (!top) return false;
    top->OnBackBtnClick();
    return true;
}

}  // namespace

PopupManager* PopupManager::Create(engine::GameObject* parent) {
    auto* object = engine::GameObject::Create("PopupManager", parent);
    // Inactive while it is built, so that Awake waits until _panelBG is set: Awake reaches
    // UpdateDepth, which needs the panel to hide the background.
    object->SetActive(false);
    auto* bg = engine::GameObject::Create("PopupBG", object);
    auto* panel = bg->AddComponent<gui::Panel>();
    auto* blackObject = engine::GameObject::Create("BlackBg", bg);
    auto* black = blackObject->AddComponent<gui::Sprite>();
    black->SetAtlas("Common");
    black->SetSpriteName("white");
    // A white sprite under a black gradient: black, with the alpha the tint gives it.
    black->SetApplyGradient(true);
    black->SetGradient(engine::Color::Black(), engine::Color::Black());
    black->SetDimensions(4096, 4096);
    black->SetAutoResizeBoxCollider(true);
    blackObject->AddComponent<gui::BoxCollider>();
    black->ResizeCollider();

    auto* manager = object->AddComponent<PopupManager>();
    manager->_panelBG = panel;
    manager->_sprBlackBg = black;
    // The handler keeps a Ref and not the bare pointer, so a tap that comes after the manager is
    // gone finds null and does nothing.
    engine::Ref<PopupManager> self(manager);
    gui::EventTrigger::Get(blackObject)->onClick.Add([self] {
        if (auto* m = self.get()) m->OnClickBackBg();
    });
    object->SetActive(true);
    return manager;
}

void PopupManager::Awake() {
    // Only the copy that claims the instance registers the key handlers.
    if (ClaimInstance()) {
        TibUtil::SetBackKeyRoute(TibUtil::BackKeyRoute::TOP_POPUP, BackKeyToTopPopup);
        TibUtil::SetBackKeyPoll([] { return gui::Input::GetKeyUp(gui::KeyCode::Escape); });
    }
    // The list is still empty here; the call matters for its UpdateDepth, which switches the
    // background off.
    RemoveAll(true);
}

void PopupManager::Prune() {
    std::erase_if(_listUIPopup, [](const engine::Ref<UIPopup>& p) { return !p || p->IsDestroying(); });
}

UIPopup* PopupManager::CreatePopup(std::string_view name, bool isAccumulated, bool hasDimmedLayer,
                                   const Callback& callback) {
    engine::GameObject* go = engine::Resources::Instantiate(name, gameObject());
    if (!go) return nullptr;
    auto* popup = go->GetComponent<UIPopup>();
    if (!popup) {
        engine::Log::Error("PopupManager: the template " + std::string(name) + " has no popup");
        engine::Destroy(go);
        return nullptr;
    }
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});

    // Older popups go only once the new one is known to be usable, so a failed creation leaves the
    // stack as it was. Depths are not updated here, since that would hide the background just
    // before the new popup shows it again.
    if (!isAccumulated) RemoveAll(false);
    if (auto* black = _sprBlackBg.get()) black->SetColor(hasDimmedLayer ? dimmedColor : noDimmedColor);
    Prune();
    _listUIPopup.emplace_back(popup);
    popup->SetHasDimmedLayer(hasDimmedLayer);
    popup->CheckNotch();
    UpdateDepth();
    if (callback) callback(go);
    return popup;
}

void PopupManager::RemovePopup() {
    engine::Log::Info("removeall");
    // Without pruning, the last entry could be an empty reference, or a popup already on its way
    // out, and the one visibly on top would stay.
    Prune();
    if (_listUIPopup.empty()) return;
    engine::Destroy(_listUIPopup.back()->gameObject());
    _listUIPopup.pop_back();
    UpdateDepth();
}

void PopupManager::RemovePopup(UIPopup* popup) {
    Prune();
    auto it = std::find_if(_listUIPopup.begin(), _listUIPopup.end(),
                           [popup](const engine::Ref<UIPopup>& p) { return p.get() == popup; });
    // The pointer is only compared until it is found in the list. Null matches nothing, as Prune
    // has removed the empty entries.
    if (it == _listUIPopup.end()) return;
    engine::Destroy(popup->gameObject());
    _listUIPopup.erase(it);
    UpdateDepth();
}

void PopupManager::RemoveAll(bool updateDepth) {
    for (auto& popup : _listUIPopup)
        if (popup && !popup->IsDestroying()) engine::Destroy(popup->gameObject());
    _listUIPopup.clear();
    if (updateDepth) UpdateDepth();
}

// Gives each popup its base depth by position and slips the background in under the last one. With
// three popups the lower two get 100 and 200, the background 300 and the top one 400; a single
// popup gets 200 over a background at 100.
void PopupManager::UpdateDepth() {
    Prune();
    gui::Panel* bg = _panelBG.get();
    if (_listUIPopup.empty()) {
        if (bg) bg->gameObject()->SetActive(false);
        return;
    }
    const int last = static_cast<int>(_listUIPopup.size()) - 1;
    for (int i = 0; i < last; ++i) _listUIPopup[i]->UpdateDepth(kStackDepth + i * 100);
    if (bg) {
        bg->gameObject()->SetActive(true);
        bg->SetDepth(kStackDepth + last * 100);
    }
    _listUIPopup[last]->UpdateDepth(kStackDepth + last * 100 + 100);
    // The top popup alone decides whether a background tap closes it; the popups below have their
    // say again when they become the top.
    _shouldCloseOnBackBg = _listUIPopup[last]->HasDimmedLayer();
}

UIPopup* PopupManager::GetTopMost() const {
    for (auto it = _listUIPopup.rbegin(); it != _listUIPopup.rend(); ++it)
        if (*it && !(*it)->IsDestroying()) return it->get();
    return nullptr;
}

int PopupManager::Count() const {
    return static_cast<int>(
        std::count_if(_listUIPopup.begin(), _listUIPopup.end(),
                      [](const engine::Ref<UIPopup>& p) { return p && !p->IsDestroying(); }));
}

void PopupManager::OnClickBackBg() {
    if (!_shouldCloseOnBackBg) return;
    if (UIPopup* top = GetTopMost()) top->OnClickClose();
}
