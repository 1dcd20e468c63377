#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;

// A node of the object tree: a name, an active flag, a Transform, ordered children and ordered
// components. Created with GameObject::Create and owned by its parent (or the engine for roots).
class GameObject : public Object {
public:
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // A descendant by a "child/grandchild" path of names, inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // Marked by DontDestroyOnLoad: survives scene loads with all its children.
    bool Persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Own object first, then descendants in hierarchy order; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    void RemoveComponent(Component* component);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // The first active object with this name anywhere in the tree.
    static GameObject* Find(std::string_view name);

    template <class F>
    void ForEachDescendant(F&& f, bool includeSelf = true) const;

private:
    friend class Transform;
    friend class Engine;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject* root);
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    void DetachFromParent(std::unique_ptr<GameObject>& holder);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

void DontDestroyOnLoad(GameObject* root);
// Deferred to the end of the frame: a whole object with its subtree, or one component.
void Destroy(Object* object);

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
void GameObject::ForEachDescendant(F&& f, bool includeSelf) const {
    if (includeSelf) f(const_cast<GameObject*>(this));
    for (auto& child : children_) child->ForEachDescendant(f, true);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachDescendant([&](GameObject* g) {
        if (!includeInactive && !g->ActiveInHierarchy()) return;
        for (auto* t : g->GetComponents<T>()) out.push_back(t);
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
