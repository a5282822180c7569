#pragma once
// Transform: placement of a game object and its place in the hierarchy. Every game object has exactly
// one; it shares the object's life, so a Ref<Transform> empties when the object is destroyed.
//
// Local placement is position, rotation and scale relative to the parent; the world placement is derived.
// Children are ordered (sibling index). Re-parenting keeps the world placement unless told otherwise.
//
// The world placement (local-to-world matrix, world rotation, and on demand its inverse and the world
// scale) is cached. Any change of the local placement or of the parent marks the transform and its
// whole subtree stale at once; a read recomputes only what is stale, from the parent's cache. A subtree
// already stale is not walked again, so moving an object many times between reads costs one walk.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/Ref.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

class Transform : public Object {
public:
    GameObject& GetGameObject() const { return *_gameObject; }

    // Local placement.
    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalPosition(const Vec3& position) {
        if (SameBits(_localPosition, position)) return;
        _localPosition = position;
        Invalidate();
    }
    void SetLocalRotation(const Quat& rotation) {
        if (SameBits(_localRotation, rotation)) return;
        _localRotation = rotation;
        Invalidate();
    }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(const Vec3& scale) {
        if (SameBits(_localScale, scale)) return;
        _localScale = scale;
        Invalidate();
    }

    // World placement.
    Vec3 Position() const { return Vec3(Fresh()._localToWorld[3]); }
    Quat Rotation() const { return Fresh()._rotation; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    // The world scale as far as it can be told from the matrices (exact without skew).
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(FromEuler(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3s::Forward; }
    Vec3 Right() const { return Rotation() * Vec3s::Right; }
    Vec3 Up() const { return Rotation() * Vec3s::Up; }

    Mat4 LocalToWorld() const { return Fresh()._localToWorld; }
    // Grows whenever the world placement (position, rotation, scale) may have changed: a reader that
    // keeps the count can skip its work until the count differs.
    std::uint32_t ChangeCount() const { return Fresh()._changes; }
    // The inverse of LocalToWorld, except that a flat scale axis (0) inverts as 1: placing something under
    // a parent with no size yet keeps finite local values, and it stands where it was placed once the
    // parent has grown to scale 1. SetPosition and SetParent (world placement kept) go through it.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Directions ignore position; vectors ignore position but include scale.
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }
    Vec3 InverseTransformVector(const Vec3& world) const;

    // Turns the forward axis toward `worldTarget`, keeping the up axis near `worldUp`.
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3s::Up);

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    // Moves this transform under `parent` (nullptr: the scene root), as the last child.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class World;
    explicit Transform(GameObject& owner, std::shared_ptr<LifeToken> life);
    std::vector<Transform*>& Siblings();
    void Detach();
    // Setting a value bit for bit equal to the current one leaves the cached world placement and the
    // change count as they are (agents standing still are written back every step).
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    // Marks this transform and its subtree stale. A stale transform's descendants are all stale, so the
    // walk stops at one that is stale already.
    void Invalidate() {
        if (!_stale) InvalidateSubtree();
    }
    void InvalidateSubtree();
    // This transform with its matrix and rotation up to date.
    const Transform& Fresh() const {
        if (_stale) Recompute();
        return *this;
    }
    void Recompute() const;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0.0f};
    Quat _localRotation = kIdentityRotation;
    Vec3 _localScale{1.0f};

    // The cache of the world placement. _stale covers the matrix and rotation; the inverse and the
    // scale are computed on their first read after that and are stale whenever _stale is set.
    mutable Mat4 _localToWorld{1.0f};
    mutable Mat4 _worldToLocal{1.0f};
    mutable Quat _rotation = kIdentityRotation;
    mutable Vec3 _lossyScale{1.0f};
    mutable bool _stale = true;
    // Counted when the transform turns stale; a read of the count freshens it, so the next change counts.
    std::uint32_t _changes = 0;
    mutable bool _inverseStale = true;
    mutable bool _scaleStale = true;
};

}  // namespace Engine
