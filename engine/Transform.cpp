/*
 * Gives a game object its placement, and forwards hierarchy questions to the owning GameObject.
 * Local values are stored, while world values are worked out on demand by walking up the parents,
 * so nothing cached can go stale.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::Parent() const { return owner_->Parent() ? &owner_->Parent()->transform() : nullptr; }
int Transform::ChildCount() const { return owner_->ChildCount(); }
Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_->GetChild(index);
    return c ? &c->transform() : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
    GameObject* c = owner_->FindChild(path);
    return c ? &c->transform() : nullptr;
}
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}
int Transform::GetSiblingIndex() const { return owner_->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
// An index far beyond any real child count stands for the end.
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }
bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == other) return true;
    return false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Matrix4 Transform::LocalToWorldMatrix() const {
    Matrix4 m = LocalMatrix();
    // Each ancestor multiplies from the left, so the local matrix applies first and the root's
    // last.
    for (Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
    return m;
}

Vector3 Transform::Position() const {
    Transform* p = Parent();
    // The local position is expressed in the parent's space, so the parent's matrix converts it,
    // not this transform's own.
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

uint64_t Transform::Version() const {
    // Along an unchanged chain the sum grows with each change: versions 3 and 5 give 8, and moving
    // the parent gives 9.
    uint64_t v = version_;
    for (Transform* p = Parent(); p; p = p->Parent()) v += p->version_;
    return v;
}

}  // namespace engine
