#pragma once

// The tabs of the lobby's bottom bar.
enum class LobbyStatus { none = -1, Home = 0, Card = 1, Shop = 2, Play = 3, League = 4 };
