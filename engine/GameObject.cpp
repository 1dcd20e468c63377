/*
 * Builds and rearranges the object tree and keeps each object's effective active state in step
 * with its ancestors. A parent owns its children and the engine owns the roots; a move passes the
 * unique_ptr from one owner to the other. SetActive and SetParent both go through
 * UpdateActiveInHierarchy, which walks down the tree and informs components. Destroy only marks
 * through the engine, so marked objects can still be in the tree and name lookups skip them.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine* e = Engine::Current();
    std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
    GameObject* raw = g.get();
    if (parent) {
        raw->parent_ = parent;
        // Copied directly, without callbacks, because the new object has no components yet.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(g));
    } else {
        e->AdoptRoot(std::move(g));
    }
    return raw;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

// Takes the first matching child at each step and does not go back to try a later sibling of the
// same name. An empty path gives null, not this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part && !c->IsDestroying()) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

bool GameObject::Persistent() const {
    // The flag counts only on the root, so anything moved under a persistent root is covered as
    // well.
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}

int GameObject::SiblingIndex() const {
    if (!parent_) {
        auto& roots = Engine::Current()->Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
        return 0;
    }
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // Clamped after the removal, so list.size() means the last place and a larger index puts the
    // object there.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    transform_.Touch();
}

// The caller must pass `holder` on to a new owner, or the object is deleted with it.
void GameObject::DetachFromParent(std::unique_ptr<GameObject>& holder) {
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        holder = std::move(*it);
        list.erase(it);
    } else {
        holder = Engine::Current()->ReleaseRoot(this);
    }
    parent_ = nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object there would mean a cycle cut off from the
    // roots.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
            return;
        }
    Matrix4 world = transform_.LocalToWorldMatrix();
    // World values depend on the chain of parents, so they are read before detaching.
    Vector3 worldPos = transform_.Position();
    Vector3 lossy = transform_.LossyScale();
    std::unique_ptr<GameObject> self;
    DetachFromParent(self);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        Engine::Current()->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        (void)world;
        Transform* p = transform_.Parent();
        transform_.localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
        Vector3 ps = p ? p->LossyScale() : Vector3::One();
        // Dividing by the new parent's scale keeps the size: world scale 2 under a parent of scale
        // 4 gives local 0.5. An axis where the parent's scale is zero takes the world scale
        // undivided.
        transform_.localScale_ = {ps.x != 0 ? lossy.x / ps.x : lossy.x, ps.y != 0 ? lossy.y / ps.y : lossy.y,
                                  ps.z != 0 ? lossy.z / ps.z : lossy.z};
    }
    transform_.Touch();
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Runs before the notifications below, so callbacks caused by a change of active state come
    // ahead of OnTransformParentChanged.
    UpdateActiveInHierarchy(parentActive);
    ForEachDescendant([](GameObject* g) {
        for (auto& c : g->components_)
            if (c->awoken_ && !c->IsDestroying())
                Engine::Guard(g->name_, "OnTransformParentChanged", [&] { c->OnTransformParentChanged(); });
    });
}

// Under an inactive ancestor only the own flag changes; it takes effect when the ancestor becomes
// active.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend only on this state and their own flags, so the walk can stop here.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    Engine* e = Engine::Current();
    // Components of a snapshot: handlers may add or remove components.
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->IsDestroying()) continue;
        if (now) {
            e->OnComponentActivated(c);
        } else {
            c->StopAllRoutines();
            if (c->enabledCalled_) {
                // Cleared before the call, so a nested pass started by the handler does not run
                // OnDisable again.
                c->enabledCalled_ = false;
                Engine::Guard(name_, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& k : children_) kids.emplace_back(k.get());
    // Reads the field rather than `now`, because a handler above may have switched this object
    // again.
    for (auto& k : kids)
        if (k && !k->IsDestroying()) k->UpdateActiveInHierarchy(activeInHierarchy_);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    Engine* e = Engine::Current();
    e->Register(raw);
    // On an inactive object the activation is left to UpdateActiveInHierarchy.
    if (activeInHierarchy_ && !IsDestroying()) e->OnComponentActivated(raw);
    return raw;
}

void GameObject::RemoveComponent(Component* component) { Destroy(component); }

GameObject* GameObject::Find(std::string_view name) {
    Engine* e = Engine::Current();
    GameObject* found = nullptr;
    for (auto& root : e->Roots()) {
        // The walk cannot stop early, so `!found` keeps the first match while the rest of this
        // root's tree is visited.
        root->ForEachDescendant([&](GameObject* g) {
            if (!found && g->activeInHierarchy_ && !g->IsDestroying() && g->name_ == name) found = g;
        });
        if (found) break;
    }
    return found;
}

void DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    // Persistent looks only at the root's flag, so the object must become a root first.
    if (g->Parent()) g->SetParent(nullptr, true);
    g->persistent_ = true;
}

void Destroy(Object* o) {
    if (o) Engine::Current()->MarkDestroy(o);
}

}  // namespace engine
