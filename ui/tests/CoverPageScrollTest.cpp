/*
 * Drives a carousel whose items sit on a ring, checking its settings, placement, gestures, step
 * buttons and looping. Make builds the items and sets the options but leaves Init to the test, so
 * a test can still change settings first. Stop notifications gather in the fixture's stops, which
 * the tests compare with the index the ring ends on. Time moves only through engine.Step, so a
 * turn has to be stepped until it settles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/gui/Texture.h"
#include "ui/TibCoverPageScroll.h"
#include "ui/tests/UIFixture.h"

using engine::GameObject;

namespace {

class CoverPageScrollTest : public uitest::UITest {
protected:
    // A carousel of `count` items, each a texture with a child texture at depth 2.
    TibCoverPageScroll* Make(int count, bool loop = false, bool alwaysMove = true) {
        auto* root = GameObject::Create("Carousel");
        for (int i = 0; i < count; ++i) {
            auto* item = GameObject::Create("Item" + std::to_string(i), root);
            item->AddComponent<gui::Texture>();
            // This depth is relative to the item: the front item is expected at 1000 and its
            // caption at 1000 + 2.
            GameObject::Create("Caption", item)->AddComponent<gui::Texture>()->SetDepth(2);
        }
        auto* ring = root->AddComponent<TibCoverPageScroll>();
        ring->m_fLen = 100;
        ring->m_bLoop = loop;
        ring->m_bAlwaysMove = alwaysMove;
        ring->SetOnStopFun([this](GameObject*, int index) { stops.push_back(index); });
        return ring;
    }
    static engine::Vector3 Pos(TibCoverPageScroll* ring, int index) {
        return ring->GetChildList()[static_cast<std::size_t>(index)]->Position();
    }
    // Items out of sight are recognised by a huge z, far beyond the ring's radius of 100.
    static bool Hidden(TibCoverPageScroll* ring, int index) { return Pos(ring, index).z > 999999; }
    // A whole gesture: press, drag by `dx` pixels, release, then let the ring settle.
    void Swipe(TibCoverPageScroll* ring, float dx) {
        ring->Press(true);
        ring->Drag({dx, 0});
        // One frame with the finger still down lets the ring take in the drag before the release.
        engine.Step();
        ring->Press(false);
        // 60 steps of 0.125 s give the ring 7.5 s to come to rest.
        engine.Step(60, 0.125);
    }
    std::vector<int> stops;
};

TEST_F(CoverPageScrollTest, InitNormalisesTheSettings) {
    struct Row {
        int showCnt, defaultCur, children;
        float angleOne;
        int nowCur;
    };
    // The expected angles match 360 / (2n - 1) for an odd count n: 3 gives 360 / 5 = 72 and 5
    // gives 360 / 9 = 40. A count of 1 is treated as 3 and 4 as 5. The start index is clamped to
    // the children, so 9 becomes 4 and -3 becomes 0.
    const Row rows[] = {
        {3, 0, 5, 72, 0}, {1, 0, 5, 72, 0}, {4, 2, 5, 40, 2}, {5, 9, 5, 40, 4}, {3, -3, 5, 72, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.showCnt);
        auto* ring = Make(row.children);
        ring->m_iShowCnt = row.showCnt;
        ring->m_iDefaultCur = row.defaultCur;
        ring->Init();
        EXPECT_FLOAT_EQ(ring->AngleOne(), row.angleOne);
        EXPECT_EQ(ring->NowCur(), row.nowCur);
    }
}

TEST_F(CoverPageScrollTest, TheCurrentItemFacesTheViewerAndItsNeighboursTurnAway) {
    auto* ring = Make(5);
    ring->m_fMinAlpha = 0.5f;
    ring->Init();
    engine.Step();
    // One step of the ring, 72 degrees, in radians; the neighbour is expected at x = 100 *
    // sin(72°), about 95.1.
    const float a = 72 * 3.14159265f / 180;
    EXPECT_NEAR(Pos(ring, 0).x, 0, 1e-3);
    EXPECT_NEAR(Pos(ring, 0).z, 100, 1e-3);
    EXPECT_NEAR(Pos(ring, 1).x, 100 * std::sin(a), 1e-3);
    EXPECT_FLOAT_EQ(ring->GetChildList()[0]->LocalScale().x, 1.0f);
    // The test sets just the minimum alpha, so this scale of 0.5 comes from the ring's own
    // default.
    EXPECT_FLOAT_EQ(ring->GetChildList()[1]->LocalScale().x, 0.5f);
    // Beyond the neighbours the items lie behind the ring, out of sight.
    EXPECT_TRUE(Hidden(ring, 2));
    auto* front = ring->GetChildList()[0]->gameObject()->GetComponent<gui::Texture>();
    auto* side = ring->GetChildList()[1]->gameObject()->GetComponent<gui::Texture>();
    EXPECT_FLOAT_EQ(front->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(side->Alpha(), 0.5f);
    EXPECT_EQ(front->Depth(), 1000);
    auto* caption = ring->GetChildList()[0]->gameObject()->GetChild(0)->GetComponent<gui::Texture>();
    EXPECT_EQ(caption->Depth(), 1002);
}

TEST_F(CoverPageScrollTest, ReleaseSnapsFlicksOrHoldsAtTheEnds) {
    struct Row {
        const char* name;
        bool loop, alwaysMove;
        int from;
        float dx;
        int index;
    };
    // A negative dx turns on to the next item, a positive one back. The same nudge of -5 from item
    // 2 ends on 3 when the ring always moves and on 2 when it does not.
    const Row rows[] = {
        {"a nudge carries on when it always moves", false, true, 2, -5, 3},
        {"a nudge back carries on too", false, true, 2, 5, 1},
        {"the ends never carry a nudge on", false, true, 0, -5, 0},
        {"a nudge springs back otherwise", false, false, 2, -5, 2},
        {"a flick goes to the next item", false, false, 0, -100, 1},
        {"past half a step it turns on", false, false, 0, -250, 1},
        {"the first item holds against a turn back", false, true, 0, 100, 0},
        {"the last item holds against a turn on", false, false, 4, -100, 4},
        {"with looping the first turns back to the last", true, true, 0, 100, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so stops left by the previous carousel have to go first.
        stops.clear();
        auto* ring = Make(5, row.loop, row.alwaysMove);
        ring->m_iDefaultCur = row.from;
        ring->Init();
        engine.Step();
        Swipe(ring, row.dx);
        EXPECT_EQ(ring->NowCur(), row.index);
        EXPECT_TRUE(ring->IsStopped());
        EXPECT_FLOAT_EQ(ring->LocationAngle(), 0.0f);
        // Exactly one stop is reported for a gesture, even when the ring springs back to the item
        // it started from.
        EXPECT_EQ(stops, std::vector<int>{row.index});
        EXPECT_NEAR(Pos(ring, row.index).z, 100, 1e-3);
    }
}

TEST_F(CoverPageScrollTest, StepButtonsTurnByOneOrSpringBackAtTheEnds) {
    auto* ring = Make(3);
    ring->Init();
    engine.Step();
    const struct {
        bool up;
        // Each press starts where the last one ended: the first down at 0 and the third up at 2
        // meet the ends and leave the index as it was.
        int index;
    } steps[] = {{false, 0}, {true, 1}, {true, 2}, {true, 2}, {false, 1}};
    for (const auto& s : steps) {
        if (s.up)
            ring->CurUp();
        else
            ring->CurDown();
        engine.Step(60, 0.125);
        EXPECT_EQ(ring->NowCur(), s.index);
        EXPECT_TRUE(ring->IsStopped());
    }
}

TEST_F(CoverPageScrollTest, LoopingFillsTheRingAcrossTheEnds) {
    auto* ring = Make(5, true);
    std::vector<int> changes;
    // Set before Init so that the change to the starting item is recorded as well.
    ring->SetOnChangeFun([&](GameObject*, int index) { changes.push_back(index); });
    ring->Init();
    engine.Step();
    // With looping, the last item is the left neighbour of the first.
    EXPECT_LT(Pos(ring, 4).x, 0);
    EXPECT_FALSE(Hidden(ring, 4));
    ring->SetCenter(3);
    engine.Step();
    EXPECT_FALSE(Hidden(ring, 4));
    // Item 0 is now two steps from item 3 (3, 4, 0), so it may be hidden or turned away, but not
    // in front.
    EXPECT_TRUE(Hidden(ring, 0) || Pos(ring, 0).z < 100);
    EXPECT_EQ(changes, (std::vector<int>{0, 3}));
    // Init reports a change but no stop, while SetCenter reports both.
    EXPECT_EQ(stops, std::vector<int>{3});
}

}  // namespace
