/*
 * Maps the class names used in tree files to factories, in one table shared by the whole program
 * that starts with the built-in tasks. The loader asks Has for the end task and Create for each
 * node, so a program's own tasks must be registered before a tree that uses them is loaded.
 */
#include "engine/bt/TaskRegistry.h"

#include <map>

#include "engine/bt/Composites.h"

namespace bt {

namespace {
std::map<std::string, TaskRegistry::Factory, std::less<>>& Table() {
    // Built on first use, so Register also works from static initialisers in other source files.
    // std::less<> allows lookup by string_view without making a string.
    static std::map<std::string, TaskRegistry::Factory, std::less<>> table = [] {
        std::map<std::string, TaskRegistry::Factory, std::less<>> t;
        auto add = [&t]<class T>(const char* name) { t[name] = [] { return std::make_unique<T>(); }; };
        add.operator()<Sequence>("Sequence");
        add.operator()<Selector>("Selector");
        add.operator()<Parallel>("Parallel");
        add.operator()<Inverter>("Inverter");
        add.operator()<ReturnSuccess>("ReturnSuccess");
        add.operator()<UntilSuccess>("UntilSuccess");
        add.operator()<UntilFailure>("UntilFailure");
        add.operator()<Repeater>("Repeater");
        add.operator()<Wait>("Wait");
        return t;
    }();
    return table;
}
}  // namespace

void TaskRegistry::Register(std::string className, Factory factory) {
    // A name already in the table, built-in ones included, gets the new factory.
    Table()[std::move(className)] = std::move(factory);
}

bool TaskRegistry::Has(std::string_view className) {
    return Table().count(className) != 0;
}

std::unique_ptr<Task> TaskRegistry::Create(std::string_view className) {
    auto it = Table().find(className);
    if (it == Table().end()) return nullptr;
    auto task = it->second();
    task->SetClassName(std::string(className));
    return task;
}

}  // namespace bt
