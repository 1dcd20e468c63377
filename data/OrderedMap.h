#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A map from text to value that keeps insertion order, as the registry and the inventory need:
// their order is the order keys are loaded and saved in.
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // False, and nothing changed, when the key is already present.
    bool Insert(std::string key, V value) {
        if (index_.count(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    V* Find(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};
