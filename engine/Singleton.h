#pragma once

#include "engine/Component.h"

namespace engine {

// A component of which only the first live instance counts: a later copy destroys its whole
// game object. Subclasses that override Awake call `if (!ClaimInstance()) return;` first.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() { return instance_.get(); }

protected:
    void Awake() override { ClaimInstance(); }

    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        T* current = instance_.get();
        if (current && current != self && !current->IsDestroying()) {
            Destroy(gameObject());
            return false;
        }
        instance_ = Ref<T>(self);
        return true;
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace engine
