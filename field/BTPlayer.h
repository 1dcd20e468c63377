#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/bt/BehaviorTree.h"

// Base of the older sprite actors that each run a behaviour tree of their own.
class BTPlayer : public engine::Component {
public:
    virtual void OnSequenceFinished() {}
    bt::BehaviorTree* Tree() const { return _bt.get(); }

protected:
    // Takes the tree on the actor's own object, stopped, with its animation prefix set.
    void TakeTree(const std::string& animationName) {
        _bt = GetComponent<bt::BehaviorTree>();
        if (!_bt) return;
        _bt->DisableBehavior();
        _bt->SetVariableValue("AnimationPrefix", animationName);
    }
    // Binds a shared parameter of the actor to the tree variable of that name, when there is one.
    template <class T>
    void BindVariable(bt::Shared<T>& shared, std::string_view name) {
        bt::Variable* v = _bt ? _bt->GetVariable(name) : nullptr;
        if (v && v->Type() == bt::VariableTypeOf<T>()) shared.Bind(v);
    }
    static void Show(engine::GameObject* go, bool shown) {
        if (go) go->SetActive(shown);
    }

    engine::Ref<bt::BehaviorTree> _bt;
};
