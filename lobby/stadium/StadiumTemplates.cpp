/*
 * Builds the carousel's two kinds of stadium slot out of widgets and ties them to their slot
 * components. A shared builder makes the frame, ground picture, figures, buy switch and
 * reward-doubling switch, and stores in the slot's fields the widgets the slot works with. Each
 * specific builder first creates the root and its component, then calls the shared one with its
 * own play handler, and then adds its own parts: ribbons and a changing name, or a ground picker.
 * Drag forwarding comes last because it reaches just the objects that exist by then.
 */
#include "lobby/stadium/StadiumTemplates.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "lobby/home/UIHome.h"
#include "lobby/shell/LobbyShellWidgets.h"
#include "lobby/shell/UILobby.h"
#include "lobby/stadium/PersonalStadiumSlot.h"
#include "lobby/stadium/StadiumSlot.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"

using engine::GameObject;
using namespace shellui;

namespace {

constexpr int kSlotW = 460, kSlotH = 720;

// Looked up at the moment of a press instead of being captured while building. Null while there is
// no lobby or its home page reference is empty, so callers test the result.
UIHome* Home() {
    auto* lobby = UILobby::Instance();
    return lobby ? lobby->UIHome.get() : nullptr;
}

// Binds a slot method as a button callback. The Ref is checked on each press, so an empty one
// makes the press do nothing. T is deduced from both arguments, so the pointer and the method must
// name the same class.
template <class T>
std::function<void()> On(T* slot, void (T::*f)()) {
    engine::Ref<T> self(slot);
    return [self, f] {
        if (auto* s = self.get()) (s->*f)();
    };
}

// A swipe that starts anywhere on a slot, on its picture or one of its buttons, turns the
// carousel; a tap on a button still presses it.
void ForwardDrags(GameObject* root) {
    // Takes the objects that have a collider, since those catch the touch, and skips one that
    // already has a drag view, so none gets two. Widgets added after this call are not covered.
    root->ForEachDescendant([](GameObject* go) {
        if (go->GetComponent<gui::BoxCollider>() && !go->GetComponent<gui::DragScrollView>())
            go->AddComponent<gui::DragScrollView>();
    });
}

// What both slot kinds show: the frame, the ground picture, cost, reward and trophy lines, the
// buy state and the reward-doubling button. Returns the slot's root.
void BuildCommon(StadiumSlotBase* slot, GameObject* root, std::function<void()> onPlay) {
    // The collider spans the whole frame, so a swipe that starts between the buttons is caught too
    // once ForwardDrags has run.
    uiparts::MakeCollider(AddSprite(root, "Frame", kCommon, "panel_dark", kSlotW, kSlotH, 0, {}));
    slot->_textureStadium =
        AddTexture(root, "Ground", StadiumSlotBase::GroundTexture(0), 420, 300, 1, {0, 160, 0});

    AddSprite(root, "IconCost", kCommon, "icon_coin", 36, 36, 2, {-150, -20, 0}, false);
    slot->_lbCost = AddLabel(root, "Cost", 120, 36, 26, 2, {-80, -20, 0});
    AddSprite(root, "IconReward", kCommon, "AP_2", 48, 30, 2, {30, -20, 0}, false);
    slot->_lbReward = AddLabel(root, "Reward", 120, 36, 26, 2, {110, -20, 0});
    AddSprite(root, "IconTrophy", kCommon, "icon_trophy", 36, 36, 2, {-150, -70, 0}, false);
    slot->_lbWinTrophy = AddLabel(root, "WinTrophy", 100, 36, 24, 2, {-80, -70, 0});
    slot->_lbLoseTrophy = AddLabel(root, "LoseTrophy", 100, 36, 24, 2, {40, -70, 0});

    // The builder captures slot and onPlay by reference, so it has to run inside AddSwitch, before
    // this function returns.
    slot->_BuyStatusSwitch = AddSwitch(
        root, "BuyStatus", {"Useable", "Buyable", "Buydisable"}, [&](GameObject* c, const std::string& name) {
            if (name == "Useable") {
                AddButton(c, "BtnPlay", "btn_play", 260, 100, {0, -220, 0}, onPlay);
            } else if (name == "Buyable") {
                AddButton(c, "BtnBuy", "btn_green", 260, 100, {0, -220, 0},
                          On(slot, &StadiumSlotBase::OnClickBuyStadium));
                AddSprite(c, "Trophy", kCommon, "icon_trophy", 40, 40, 4, {-70, -220, 0}, false);
                // Both the Buyable and the Buydisable case add a price label, so the list ends
                // with two entries, and a new price has to be written to both.
                slot->_TrophyPriceLabels.emplace_back(AddLabel(c, "Price", 140, 40, 28, 4, {20, -220, 0}));
            } else {
                AddSprite(c, "Lock", kCommon, "icon_lock", 40, 48, 3, {-70, -220, 0}, false);
                slot->_TrophyPriceLabels.emplace_back(AddLabel(c, "Price", 140, 40, 28, 3, {20, -220, 0}));
            }
        });

    slot->_RewardDoubleBtnSwitch = AddSwitch(
        root, "RewardDouble", {"collect", "lock", "collected"}, [&](GameObject* c, const std::string& name) {
            if (name == "collect") {
                slot->_goRewardDoubleBtn = AddButton(c, "BtnAd", "icon_ad", 64, 64, {150, -130, 0},
                                                     On(slot, &StadiumSlotBase::OnClickCollectRewardDouble));
            } else if (name == "lock") {
                // The locked state has a live button of its own, so a tap there still gets an
                // answer from the slot.
                AddButton(c, "BtnAdLocked", "btn_gray", 64, 64, {150, -130, 0},
                          On(slot, &StadiumSlotBase::OnClickLockRewardDoubleBtn));
            } else {
                slot->_RewardDoubleCheckLabel = AddLabel(c, "Checked", 380, 36, 22, 3, {0, -130, 0});
            }
        });
}

GameObject* BuildStadiumSlot(GameObject* parent) {
    auto* root = GameObject::Create("StadiumSlot", parent);
    auto* slot = root->AddComponent<StadiumSlot>();
    engine::Ref<StadiumSlot> self(slot);
    // The slot's own OnClickPlay runs before the home page's, so whatever it sets is in place when
    // the home page acts.
    BuildCommon(slot, root, [self] {
        auto* s = self.get();
        if (!s) return;
        s->OnClickPlay();
        if (auto* home = Home()) home->OnClickPlay();
    });
    // The two ribbons share one place, size and depth, so the slot must show just one of them.
    // Each changer's prefix is its first sprite's name without the number: "ribbon_01" gives
    // "ribbon_".
    auto* ribbon = AddSprite(root, "Ribbon", kStadium, "ribbon_01", 220, 44, 3, {0, 330, 0}, false);
    slot->_sprChangerRibbon = ribbon->gameObject()->AddComponent<TibSpriteChanger>("ribbon_");
    auto* locked =
        AddSprite(root, "RibbonLocked", kStadium, "ribbon_lock_01", 220, 44, 3, {0, 330, 0}, false);
    slot->_sprChangerRibbonDeactive = locked->gameObject()->AddComponent<TibSpriteChanger>("ribbon_lock_");
    auto* name = AddLabel(root, "Name", 400, 44, 30, 3, {0, 50, 0});
    slot->_lbChangerParserMap = name->gameObject()->AddComponent<TibLabelChangerParser>(
        std::vector<std::string>{"Stadium_Name_001", "Stadium_Name_002", "Stadium_Name_003",
                                 "Stadium_Name_004", "Stadium_Name_005"});
    ForwardDrags(root);
    return root;
}

GameObject* BuildPersonalStadiumSlot(GameObject* parent) {
    auto* root = GameObject::Create("PersonalStadiumSlot", parent);
    auto* slot = root->AddComponent<PersonalStadiumSlot>();
    engine::Ref<PersonalStadiumSlot> self(slot);
    // Same order as the normal slot's handler, but it ends in the home page's personal stadium
    // entry.
    BuildCommon(slot, root, [self] {
        auto* s = self.get();
        if (!s) return;
        s->OnClickPlay();
        if (auto* home = Home()) home->OnClickPlay_PersonalStadium();
    });
    AddLabel(root, "Name", 400, 44, 30, 3, {0, 50, 0}, "Stadium_Name_Personal");
    slot->_MapModeSwitch =
        AddSwitch(root, "MapMode", {"Selected", "Choice"}, [&](GameObject* c, const std::string& name) {
            if (name == "Selected") {
                auto* pick = AddGroup(c, "PickGround", {0, 160, 0});
                // Almost transparent and as large as the ground picture at the same spot, so a tap
                // on the picture starts the choice. It is the new group's first child, which
                // GetChild(0) below relies on.
                AddSprite(pick, "Hit", kCommon, "white", 420, 300, 0, {})->SetAlpha(0.01f);
                MakeTappable(pick->GetChild(0), On(slot, &PersonalStadiumSlot::OnClickStartSelectMode));
                return;
            }
            // Depth 4 puts the shade over the ground picture at depth 1; the five choices go above
            // it at depth 5.
            AddSprite(c, "Shade", kCommon, "dimmed", 440, 320, 4, {0, 160, 0});
            const int grounds[] = {slot->Zero, slot->One, slot->Two, slot->Three, slot->Four};
            for (int i = 0; i < 5; ++i) {
                // The x positions are -168, -84, 0, 84 and 168; a step of 84 with 76-wide pictures
                // leaves gaps of 8.
                auto* g = AddTexture(c, "Ground" + std::to_string(i), StadiumSlotBase::GroundTexture(i), 76,
                                     136, 5, {-168.0f + 84.0f * static_cast<float>(i), 160, 0});
                // Copied for each picture because the tap comes long after the array and the loop
                // are gone.
                const int ground = grounds[i];
                MakeTappable(g->gameObject(), [self, ground] {
                    if (auto* s = self.get()) s->OnClickChoiceThisPersonalStadium(ground);
                });
            }
        });
    ForwardDrags(root);
    return root;
}

}  // namespace

void RegisterStadiumTemplates() {
    // Each name is checked by itself, so calling this again, or with one template already present,
    // registers nothing twice.
    if (!engine::Templates::Has("StadiumSlot")) engine::Templates::Register("StadiumSlot", BuildStadiumSlot);
    if (!engine::Templates::Has("PersonalStadiumSlot"))
        engine::Templates::Register("PersonalStadiumSlot", BuildPersonalStadiumSlot);
}
