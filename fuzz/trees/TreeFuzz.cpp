// A behaviour-tree file as the field loads its play trees: the tree loader with the field's tasks
// known, and, for a tree of the package's own tasks only (composites, decorators, waits), a run of
// it on the engine's manual clock. The field's tasks need the field's actors, so trees that use
// them are loaded but not run. Checks:
// - a refused file says why, a loaded one says nothing;
// - loading the same text again gives the same answer;
// - a loaded tree of the package's tasks runs (and is stopped) without harm, however it is built.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TreeLoader.h"
#include "field/FieldTaskRegistry.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::unique_ptr<engine::Engine> engineInstance;

bool OnlyPackageTasks(const bt::Task& task) {
    static const std::set<std::string, std::less<>> kPackage = {
        "Sequence",     "Selector",     "Parallel", "Inverter", "ReturnSuccess",
        "UntilSuccess", "UntilFailure", "Repeater", "Wait"};
    if (!kPackage.count(task.ClassName())) return false;
    for (const auto& child : task.Children())
        if (!OnlyPackageTasks(*child)) return false;
    return true;
}

void Run(std::unique_ptr<bt::TreeData> tree) {
    auto* object = engine::GameObject::Create("Tree");
    auto* component = object->AddComponent<bt::BehaviorTree>();
    component->SetTree(std::move(tree));
    component->EnableBehavior();
    for (int frame = 0; frame < 24; ++frame) engineInstance->Step(1, 0.125);
    component->DisableBehavior();
    engine::Destroy(object);
    engineInstance->Step(1, 0.125);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engineInstance = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
    RegisterFieldTasks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::string error;
    auto tree = bt::TreeLoader::FromJson(text, "fuzz.json", error);
    fuzz::Check((tree == nullptr) == !error.empty(), "the loader's answer and its error disagree", error);
    std::string again;
    fuzz::Check((bt::TreeLoader::FromJson(text, "fuzz.json", again) == nullptr) == (tree == nullptr) &&
                    again == error,
                "the same text loaded differently");
    if (tree && tree->root && OnlyPackageTasks(*tree->root)) Run(std::move(tree));
    return 0;
}
