#pragma once

namespace engine {
class GameObject;
}

// Registers every template of the card and shop pages and their popups by resource name, and lets
// the inventory open the pack popup: the shop page "UIShop", the slot "ShopSlot", the popups
// "PopupPackInfo", "PopupShopBuyApCash", "PopupPack", "PopupSurpriseBox", "PopupHobbyBoxes", the
// tiles "PackItem" and "HobbyBoxItem", and those of RegisterCardTemplates.
void RegisterCardShopTemplates();

// The reward templates: "PopupDailyCheck", "DailyCheckSlot", "PopupFreeReward", "FreeRewardSlot",
// "HomeplateRewardSlot", "LocalPersonalShopSlot", "LocalPersonalShopSlot_Reward",
// "PopupYourPackInfo", "YourPackCard". Run by RegisterCardShopTemplates.
void RegisterShopRewardTemplates();

// The personal shop panel under `parent` (the shop page holds one) and the homeplate reward slot
// the home page holds.
engine::GameObject* BuildPersonalShopPanel(engine::GameObject* parent);
engine::GameObject* BuildHomeplateRewardSlot(engine::GameObject* parent);

// The shop page built under `parent`, ready for the lobby shell to open (its UIShop's Open);
// null when the templates are not registered.
engine::GameObject* BuildShopPage(engine::GameObject* parent);
