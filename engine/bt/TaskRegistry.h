#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/Task.h"

namespace bt {

// Task classes by the names tree files use for them. The package's own composites, decorators
// and the wait leaf are always there; programs add their tasks before loading their trees.
class TaskRegistry {
public:
    using Factory = std::function<std::unique_ptr<Task>()>;

    static void Register(std::string className, Factory factory);
    template <class T>
    static void Register(std::string className) {
        Register(std::move(className), [] { return std::make_unique<T>(); });
    }
    static bool Has(std::string_view className);
    // A new task of that class with its class name set, or null for an unknown name.
    static std::unique_ptr<Task> Create(std::string_view className);
};

}  // namespace bt
