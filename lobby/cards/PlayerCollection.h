#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class PlayerCollectionItem;

// The ten collectible players of the lobby, bought in a fixed order with trophies.
class PlayerCollection : public engine::Component {
public:
    static constexpr int kCount = 10;
    static constexpr const char* kTicket = "PlayerCollectionElapsedCount";

    // The place template, by name, and where the places go.
    std::string _ItemPrefab = "PlayerCollectionItem";
    engine::Ref<engine::GameObject> _ItemParent;
    std::array<engine::Vector3, kCount> _ItemPositions{};
    std::array<int, kCount> _Price{};
    std::vector<engine::Ref<PlayerCollectionItem>> _ItemList;

    void Start() override { Init(); }
    void Init();
    void ItemStatusUpdate();
    void OnClickOpenBuyCollectionPopup();
    bool BuyCollection();

    // How many players are owned (0..10).
    static int Owned();
};
