#pragma once

namespace engine {
class GameObject;
}

// The LOBBY scene's objects under its UI root: the shell, its bars and its pages. The card, shop,
// league and live pages come from the templates "UICard", "UIShop", "UILeague" and "UILive" when
// they are registered (their root or a child carries the page's LobbyPage component).
void BuildLobby(engine::GameObject* uiRoot);
