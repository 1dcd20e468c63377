#pragma once

// Registers the templates of the card page and its popups by resource name: the page "UICard",
// the tiles "DeckCardSlot", "FindableDeckCardSlot", "CardSlot", "SelectCardSlot",
// "EmoticonInventorySlot", "DeckProfile", the rows "CardAttributeSlot" and
// "CardUpgradeAttributeSlot", and the popups "PopupTacticCardInfo", "PopupCardUpgrade",
// "PopupDeckPresetBuy", "PopupEmoticonInfo", "PopupSelectCard" and "PopupDeckRecommendation".
void RegisterCardTemplates();

namespace engine {
class GameObject;
}
// The card page built under `parent`, ready for the lobby shell to open (its UICard's SetInfo);
// null when the templates are not registered.
engine::GameObject* BuildCardPage(engine::GameObject* parent);
