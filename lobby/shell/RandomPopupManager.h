#pragma once

#include <functional>

// Whether the hobby box (after a game over) and the surprise box (after a pack) are offered: a
// percentage chance, with a saved count of misses in a row that turns a long run of misses into a
// hit. Static only; the counters live in the inventory.
class RandomPopupManager {
public:
    RandomPopupManager() = delete;

    static constexpr int HobbyBox = 10;
    static constexpr int SurpriseBox = 20;
    static constexpr const char* HobbyBoxFailCount = "HobbyBoxFailCount";
    static constexpr const char* SurpriseBoxFailCount = "SurpriseBoxFailCount";
    static constexpr const char* HobbyBoxAppearanceOverlayCount = "HobbyBoxAppearanceOverlayCount";

    static bool CheckHobbyBox();
    static bool CheckSurprisePopup();
    // The local day changed: the day's checks count from 0 again.
    static void ResetHobbyBoxAppearanceOverlayCount();
    static bool Check(int per);

    // Misses in a row that force a hit for a base chance: 100 / chance.
    static int ForcedAfter(int chance);
    // The draw in [0, 100); empty restores the engine's shared sequence.
    static void SetRandom(std::function<int()> draw);
};
