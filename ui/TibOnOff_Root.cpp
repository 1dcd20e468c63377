/*
 * Keeps a list of marker components and shows or hides the objects they sit on. At start SetOff
 * walks that list alone, so a marker that is not listed hides nothing. AutoAttach rebuilds the
 * list from the hierarchy, AutoRemove empties it, and FindDisableChild compares the two and takes
 * in markers that were missed.
 */
#include "ui/TibOnOff_Root.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/TibOnOff_Child.h"

void TibOnOff_Root::SetOff() {
    for (auto& child : tibOnOff_Children)
        if (TibOnOff_Child* c = child.get(); c && c->gameObject()->ActiveSelf())
            c->gameObject()->SetActive(false);
}

std::vector<TibOnOff_Child*> TibOnOff_Root::FindChildren() const {
    std::vector<TibOnOff_Child*> out;
    // A marker on the root itself is left out, since hiding that object would hide the whole
    // screen.
    for (TibOnOff_Child* c : gameObject()->GetComponentsInChildren<TibOnOff_Child>(true))
        if (c->gameObject() != gameObject()) out.push_back(c);
    return out;
}

bool TibOnOff_Root::IsUnderRoot(const engine::GameObject* object) const {
    for (const engine::GameObject* g = object ? object->Parent() : nullptr; g; g = g->Parent())
        if (g == gameObject()) return true;
    return false;
}

engine::GameObject* TibOnOff_Root::FindDisableParent(engine::GameObject* object) const {
    engine::GameObject* highest = object;
    // The climb stops at the first shown ancestor: with hidden A > hidden B, B gives A; with
    // hidden A > shown X > hidden B, B gives itself.
    for (engine::GameObject* g = object ? object->Parent() : nullptr;
         g && g != gameObject() && !g->ActiveSelf(); g = g->Parent())
        highest = g;
    return highest;
}

void TibOnOff_Root::AutoAttach() {
    tibOnOff_Children.clear();
    std::vector<engine::GameObject*> hidden;
    gameObject()->ForEachDescendant(
        [&](engine::GameObject* g) {
            if (!g->ActiveSelf()) hidden.push_back(g);
        },
        false);
    for (engine::GameObject* g : hidden) {
        engine::GameObject* top = FindDisableParent(g);
        TibOnOff_Child* marker = top->GetComponent<TibOnOff_Child>();
        if (!marker) marker = top->AddComponent<TibOnOff_Child>();
        // Several hidden objects of one branch climb to the same marker, which is listed once.
        bool listed = std::any_of(tibOnOff_Children.begin(), tibOnOff_Children.end(),
                                  [&](const engine::Ref<TibOnOff_Child>& r) { return r.get() == marker; });
        if (!listed) tibOnOff_Children.emplace_back(marker);
    }
    // Shown only after all the climbs, which read ActiveSelf: with A shown early, a hidden B under
    // it would stop at itself and get a marker of its own.
    for (auto& child : tibOnOff_Children)
        if (child) child->gameObject()->SetActive(true);
}

void TibOnOff_Root::AutoRemove() {
    tibOnOff_Children.clear();
    for (TibOnOff_Child* c : FindChildren()) engine::Destroy(c);
}

void TibOnOff_Root::FindDisableChild() {
    // These are only reported; the entry stays in the list.
    for (auto& child : tibOnOff_Children)
        if (TibOnOff_Child* c = child.get(); c && !IsUnderRoot(c->gameObject()))
            engine::Log::Warning("TibOnOff_Root " + gameObject()->Name() + ": " + c->gameObject()->Name() +
                                 " is listed but no longer under the root");
    for (TibOnOff_Child* c : FindChildren()) {
        bool listed = std::any_of(tibOnOff_Children.begin(), tibOnOff_Children.end(),
                                  [&](const engine::Ref<TibOnOff_Child>& r) { return r.get() == c; });
        if (listed) continue;
        engine::Log::Warning("TibOnOff_Root " + gameObject()->Name() + ": " + c->gameObject()->Name() +
                             " is marked but was not listed");
        tibOnOff_Children.emplace_back(c);
        c->gameObject()->SetActive(false);
    }
}

// Works on a copy: the list itself changes only if the caller assigns the result to it.
std::vector<engine::Ref<TibOnOff_Child>> TibOnOff_Root::Add(TibOnOff_Child* child) const {
    auto out = tibOnOff_Children;
    out.emplace_back(child);
    return out;
}

std::vector<engine::Ref<TibOnOff_Child>> TibOnOff_Root::Remove(TibOnOff_Child* child) const {
    auto out = tibOnOff_Children;
    std::erase_if(out, [child](const engine::Ref<TibOnOff_Child>& r) { return r.get() == child; });
    return out;
}
