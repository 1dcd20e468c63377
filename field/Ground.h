/*
 * Holds the ground textures, the two view objects and the anchors that give field places a
 * position. A caller fills a Scene once and the constructor copies it into references; afterwards
 * SetTexture and SetGround change what is shown, while GetBase and GetLeadOff answer where a place
 * is. The BasePosition numbers tie the enum, its name table and the anchor list together, so these
 * three must change in step.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "match/net/NetEnums.h"

namespace gui {
class Texture;
}

// The match field's ground pictures and its 24 named places (anchors) that actors and tasks move to.
class Ground : public engine::Component {
public:
    // Values start at zero while picture names start at one, so index 0 goes with "ground_01" and
    // index 4 with "ground_05". Stadium_Num is the count, not a picture.
    enum class Stadium {
        Stadium_001 = 0,
        Stadium_002 = 1,
        Stadium_003 = 2,
        Stadium_004 = 3,
        Stadium_005 = 4,
        Stadium_Num = 5
    };
    // Each value is an index into the anchor list, which is why the numbers are written out.
    // Inserting a place in the middle would make every later value point at its neighbour's anchor
    // unless the scene's list is shifted too.
    enum class BasePosition {
        FIRST_BASE = 0,
        SECOND_BASE = 1,
        THIRD_BASE = 2,
        HOME_BASE = 3,
        BATTING_POSITION = 4,
        PITCHING_POSITION = 5,
        CATCHING_POSITION = 6,
        B1_POSITION = 7,
        B2_POSITION = 8,
        B3_POSITION = 9,
        SS_POSITION = 10,
        LF_POSITION = 11,
        CF_POSITION = 12,
        RF_POSITION = 13,
        OUTFIELDPLAY_B2_POSITION = 14,
        OUTFIELDPLAY_SS_POSITION = 15,
        TRIPLEHIT_RF_SLIDING_START_POSITION = 16,
        TRIPLEHIT_RF_SLIDING_END_POSITION = 17,
        FLYOUT_CF_POSITION = 18,
        HIT_CF_POSITION = 19,
        DOUBLEHIT_B2_POSITION = 20,
        // The last three values are the lead-off spots that GetLeadOff returns for B1, B2 and B3;
        // they are separate from the bases themselves at 0 to 2.
        FIRST_BASE_RUNNER = 21,
        SECOND_BASE_RUNNER = 22,
        THIRD_BASE_RUNNER = 23,
    };
    // One more than the highest BasePosition value, 23. It is a literal, so a new place needs it
    // raised by hand.
    static constexpr int kBaseCount = 24;
    // Indexed by the enum's value: entry 3 is "HOME_BASE" and entry 21 is "FIRST_BASE_RUNNER". The
    // compiler does not check the order against the enum.
    static constexpr const char* kBasePositionNames[] = {"FIRST_BASE",
                                                         "SECOND_BASE",
                                                         "THIRD_BASE",
                                                         "HOME_BASE",
                                                         "BATTING_POSITION",
                                                         "PITCHING_POSITION",
                                                         "CATCHING_POSITION",
                                                         "B1_POSITION",
                                                         "B2_POSITION",
                                                         "B3_POSITION",
                                                         "SS_POSITION",
                                                         "LF_POSITION",
                                                         "CF_POSITION",
                                                         "RF_POSITION",
                                                         "OUTFIELDPLAY_B2_POSITION",
                                                         "OUTFIELDPLAY_SS_POSITION",
                                                         "TRIPLEHIT_RF_SLIDING_START_POSITION",
                                                         "TRIPLEHIT_RF_SLIDING_END_POSITION",
                                                         "FLYOUT_CF_POSITION",
                                                         "HIT_CF_POSITION",
                                                         "DOUBLEHIT_B2_POSITION",
                                                         "FIRST_BASE_RUNNER",
                                                         "SECOND_BASE_RUNNER",
                                                         "THIRD_BASE_RUNNER"};

    // Five entries, as many as Stadium_Num, so indexes 0 to 4 are valid; index 3 is "desert".
    static constexpr std::array<const char*, 5> stadiumName{"training", "seaside", "first", "desert", "ice"};

    // Scene objects handed over at construction. Textures and view objects may stay null, because
    // the methods test them before use.
    struct Scene {
        gui::Texture* texGroundPit = nullptr;
        gui::Texture* texGroundBat = nullptr;
        engine::GameObject* goPit = nullptr;
        engine::GameObject* goBat = nullptr;
        std::vector<engine::GameObject*> listGoBaseBat;  // the anchors in BasePosition order
    };
    explicit Ground(const Scene& scene);

    void SetTexture();
    // The ground's picture name for the current match ("ground_01".."ground_05").
    static std::string TextureName();
    // Shows the batting-view ground, whatever the side.
    void SetGround(bool isOffensive);
    bool IsBatGroundActive() const;
    // The anchor, or null (logged) for a place the scene lacks.
    engine::GameObject* GetBase(BasePosition position) const;
    // The lead-off spot of a runner on B1, B2 or B3; null for any other base.
    engine::GameObject* GetLeadOff(match::net::BaseType base) const;

    const std::vector<engine::Ref<engine::GameObject>>& ListGoBasePit() const { return _listGoBasePit; }
    // Gives the raw list in BasePosition order. Unlike GetBase it neither checks the index nor
    // logs an empty entry, so the caller must do both.
    const std::vector<engine::Ref<engine::GameObject>>& ListGoBaseBat() const { return _listGoBaseBat; }
    const std::vector<engine::Ref<engine::GameObject>>& ListGoGroundPositionBat() const {
        return _listGoGroundPositionBat;
    }

private:
    // Held through Ref and tested before each use, so a picture missing from the scene is skipped.
    engine::Ref<gui::Texture> _texGroundPit;
    engine::Ref<gui::Texture> _texGroundBat;
    engine::Ref<engine::GameObject> _goPit;
    engine::Ref<engine::GameObject> _goBat;
    std::vector<engine::Ref<engine::GameObject>> _listGoBasePit;
    // Filled once by the constructor; its size follows the scene and may be below kBaseCount,
    // which GetBase handles by its bounds check.
    std::vector<engine::Ref<engine::GameObject>> _listGoBaseBat;
    std::vector<engine::Ref<engine::GameObject>> _listGoGroundPositionBat;
};
