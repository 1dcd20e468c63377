#pragma once

#include <string_view>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees) and scale of a GameObject relative to its parent.
// The hierarchy itself lives on GameObject; Transform reads it through its owner.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* Parent() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // A descendant by a "child/grandchild" path of names.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    // World scale as the product of the chain's scales (exact without rotation skew).
    Vector3 LossyScale() const;

    Matrix4 LocalMatrix() const { return Matrix4::TRS(localPosition_, localEuler_, localScale_); }
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return WorldToLocalMatrix().MultiplyVector(v); }

    // Counts every change of this transform or its chain; widgets compare it to skip work.
    uint64_t Version() const;

private:
    void Touch() { ++version_; }
    GameObject* owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    friend class GameObject;
};

}  // namespace engine
