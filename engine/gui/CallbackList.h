#pragma once

#include <functional>
#include <vector>

namespace gui {

// The handler lists a scene builder wires the way an editor would: `Set` replaces every handler,
// `Add` appends one (optionally removed after its first call), `Remove` takes one out by the id
// `Add` returned. Handlers may change the list while it runs; the run works on a snapshot.
class CallbackList {
public:
    using Callback = std::function<void()>;

    int Add(Callback callback, bool oneShot = false);
    int Set(Callback callback);
    bool Remove(int id);
    void Clear() { entries_.clear(); }
    bool HasListeners() const { return !entries_.empty(); }
    size_t Count() const { return entries_.size(); }
    // Runs every handler in order; one that throws is logged and the rest still run.
    void Execute();
    void operator()() { Execute(); }

private:
    struct Entry {
        int id;
        Callback callback;
        bool oneShot;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace gui
