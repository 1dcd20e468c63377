#pragma once

// Registers the templates of the card page and its popups by resource name: the page "UICard",
// the tiles "DeckCardSlot", "FindableDeckCardSlot", "CardSlot", "SelectCardSlot",
// "EmoticonInventorySlot", "DeckProfile", the rows "CardAttributeSlot" and
// "CardUpgradeAttributeSlot", and the popups "PopupTacticCardInfo", "PopupCardUpgrade",
// "PopupDeckPresetBuy", "PopupEmoticonInfo", "PopupSelectCard" and "PopupDeckRecommendation".
void RegisterCardTemplates();
