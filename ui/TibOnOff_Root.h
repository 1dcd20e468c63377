#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}
class TibOnOff_Child;

// Hides its marked children when the screen starts. The other operations help whoever builds a
// screen keep the list of marked children in step with the hierarchy.
class TibOnOff_Root : public engine::Component {
public:
    void Awake() override { SetOff(); }

    // Hides every listed child that is shown.
    void SetOff();

    // Every marker under the root, inactive ones included.
    std::vector<TibOnOff_Child*> FindChildren() const;
    // Marks the highest hidden object of every hidden branch under the root, lists the markers and
    // shows the marked objects (for editing).
    void AutoAttach();
    // Removes every marker under the root and empties the list.
    void AutoRemove();
    // Warns about listed markers no longer under the root and about unlisted markers under it; the
    // latter are listed and hidden.
    void FindDisableChild();
    std::vector<engine::Ref<TibOnOff_Child>> Add(TibOnOff_Child* child) const;
    std::vector<engine::Ref<TibOnOff_Child>> Remove(TibOnOff_Child* child) const;
    // The highest hidden ancestor of `object` below the first shown one (the object itself when its
    // parent is shown).
    engine::GameObject* FindDisableParent(engine::GameObject* object) const;

    std::vector<engine::Ref<TibOnOff_Child>> tibOnOff_Children;

private:
    bool IsUnderRoot(const engine::GameObject* object) const;
};
