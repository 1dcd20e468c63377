/*
 * Checks the seeded generator and the static Random front for repeatable sequences, bounds and
 * even spread. Integer ranges exclude their upper end, while float ranges include both ends and
 * accept them in either order. Fixed seeds give every run the same draws, so even the statistical
 * checks have a stable outcome.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

using engine::Random;
using engine::RandomGenerator;

namespace {

// Replays and seeded matches depend on these exact sequences; a change here breaks them.
TEST(Random, SequenceForASeedIsFixed) {
    RandomGenerator r(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{42, 67, 76, 14, 26, 35}));
    // Continues the same stream after six integer draws, so these values also depend on how much
    // of it each earlier draw used.
    EXPECT_FLOAT_EQ(r.Range(-1.0f, 1.0f), 0.197316974f);
    EXPECT_FLOAT_EQ(r.Range(-1.0f, 1.0f), 0.193700328f);
    EXPECT_FLOAT_EQ(r.Range(-1.0f, 1.0f), -0.687962711f);
    EXPECT_FLOAT_EQ(r.Value(), 0.445832759f);

    RandomGenerator standard(5489u);
    std::uint32_t x = 0;
    for (int i = 0; i < 10000; ++i) x = standard.Next();
    EXPECT_EQ(x, 4123659995u);  // the value the C++ standard fixes for mt19937
}

TEST(Random, ReseedingRestartsTheSequence) {
    RandomGenerator a(7), b(99);
    int first = a.Range(0, 1000000);
    b.Seed(7);
    EXPECT_EQ(b.Range(0, 1000000), first);

    Random::Seed(123);
    std::array<int, 4> once{}, twice{};
    for (int& v : once) v = Random::Range(0, 1 << 30);
    Random::Seed(123);
    for (int& v : twice) v = Random::Range(0, 1 << 30);
    EXPECT_EQ(once, twice);
}

struct IntRange {
    int min, maxExclusive;
};

TEST(Random, IntRangeStaysInBoundsAndReachesBothEnds) {
    // Includes a range with a single value, one across zero, and ranges touching both limits of
    // int.
    const IntRange ranges[] = {{0, 2}, {-3, 4}, {5, 6}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    RandomGenerator r(1);
    for (auto [min, max] : ranges) {
        SCOPED_TRACE(testing::Message() << min << ".." << max);
        bool low = false, high = false;
        // The widest range here has seven values, so 2000 draws are ample to hit both ends.
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(min, max);
            ASSERT_GE(v, min);
            ASSERT_LT(v, max);
            low = low || v == min;
            high = high || v == max - 1;
        }
        EXPECT_TRUE(low);
        EXPECT_TRUE(high);
    }
    // The widest range must not overflow.
    for (int i = 0; i < 100; ++i) r.Range(INT_MIN, INT_MAX);
}

TEST(Random, EmptyIntRangeGivesMin) {
    RandomGenerator r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // A reversed range counts as empty and gives min, unlike the float version.
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, IntRangeIsUniform) {
    RandomGenerator r(2024);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(r.Range(0, 6))];
    // Each value is expected 10000 times with a standard deviation of about 91, so 400 leaves more
    // than four deviations.
    for (int c : counts) EXPECT_NEAR(c, draws / 6, 400);
}

TEST(Random, FloatRangeIsInclusiveInEitherOrder) {
    RandomGenerator r(3);
    for (int i = 0; i < 5000; ++i) {
        float v = r.Range(-2.5f, 7.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.0f);
        float w = r.Range(1.0f, -1.0f);
        ASSERT_GE(w, -1.0f);
        ASSERT_LE(w, 1.0f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
