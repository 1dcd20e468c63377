#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is deleted.
struct ObjectHandle {
    Object* ptr = nullptr;
};
}  // namespace detail

// Base of everything that lives in the object tree. Objects are owned by the tree and deleted by
// the engine's destruction pass; code holds them across frames only through Ref<T>.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return id_; }
    // True once Destroy was called on this object (or an ancestor); it still exists until the
    // end of the frame but receives no further callbacks.
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<detail::ObjectHandle>& Handle() const { return handle_; }

protected:
    friend class Engine;
    friend class GameObject;
    bool destroying_ = false;

private:
    uint64_t id_;
    std::shared_ptr<detail::ObjectHandle> handle_;
};

// Weak handle to an Object: reads as null once the object has been deleted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : h_(p ? static_cast<const Object*>(p)->Handle() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : h_(o.RawHandle()) {}

    T* get() const { return (h_ && h_->ptr) ? static_cast<T*>(h_->ptr) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void Reset() { h_.reset(); }

    const std::shared_ptr<detail::ObjectHandle>& RawHandle() const { return h_; }

private:
    std::shared_ptr<detail::ObjectHandle> h_;
};

}  // namespace engine
