#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

// A fixed-length array whose values go into uniformly chosen free slots: inserting n values into a
// fresh array of length n fills every slot once, in a uniformly random order of slots. The array
// draws from its own generator, seeded from the game's shared sequence when it is made.
template <class T>
class RandomLinearArray {
public:
    // All slots free, every value T{}; RemoveAt writes `defaultValue` back.
    RandomLinearArray(int length, T defaultValue)
        : array(static_cast<size_t>(length < 0 ? 0 : length)),
          _default(defaultValue),
          checker(array.size(), false),
          nowCapacity(static_cast<int>(array.size())),
          _Length(static_cast<int>(array.size())),
          rand(static_cast<std::uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max()))) {}
    // As above, then every slot's value set to `defalutValue`; the slots stay free.
    RandomLinearArray(int length, T defalutValue, T defaultValue) : RandomLinearArray(length, defaultValue) {
        for (auto&& v : array) v = defalutValue;
    }

    // Places the value into a free slot chosen uniformly at random; nothing happens when none is free.
    void Insert(T value) {
        if (nowCapacity <= 0) return;
        int k = rand.Range(0, nowCapacity);
        // The free slot of rank k, counting free slots from 0 in index order.
        for (int i = 0; i <= k; ++i)
            if (checker[i]) ++k;
        Place(k, std::move(value));
    }

    // Writes the value into slot `index` and marks it used. A used slot only takes the new value;
    // an index outside the array is refused, so the free count always matches the free slots.
    void InsertAt(T value, int index) {
        if (!InRange(index, "InsertAt")) return;
        if (checker[index]) {
            array[index] = std::move(value);
            return;
        }
        Place(index, std::move(value));
    }

    // Writes the default value into slot `index` and frees it. A free slot stays free.
    void RemoveAt(int index) {
        if (!InRange(index, "RemoveAt")) return;
        array[index] = _default;
        if (!checker[index]) return;
        checker[index] = false;
        ++nowCapacity;
    }

    // The value array itself, not a copy.
    std::vector<T>& GetArray() { return array; }
    const std::vector<T>& GetArray() const { return array; }
    int Length() const { return _Length; }
    // Both give the number of free slots.
    int GetCapacity() const { return nowCapacity; }
    int GetEmptyCount() const { return nowCapacity; }
    bool IsUsed(int index) const { return index >= 0 && index < _Length && checker[index]; }

    // Restarts the array's generator at a known seed (tests, replays).
    void Seed(std::uint32_t seed) { rand.Seed(seed); }

private:
    void Place(int index, T value) {
        array[index] = std::move(value);
        checker[index] = true;
        --nowCapacity;
    }
    bool InRange(int index, const char* what) const {
        if (index >= 0 && index < _Length) return true;
        engine::Log::Warning(std::string("RandomLinearArray.") + what + ": index " + std::to_string(index) +
                             " outside 0.." + std::to_string(_Length - 1));
        return false;
    }

    std::vector<T> array;
    T _default;
    std::vector<bool> checker;
    int nowCapacity;
    int _Length;
    engine::RandomGenerator rand;
};
