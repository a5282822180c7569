#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Below this a scale factor counts as flat (things unlocked grow from scale 0).
constexpr float kFlatScale = 1e-6f;

// Dividing by a flat scale is taken as dividing by 1: what is placed under a parent that has no size
// yet keeps finite local values and stands where it was placed once the parent has grown to scale 1.
float DivideByScale(float value, float scale) { return std::abs(scale) > kFlatScale ? value / scale : value; }
}  // namespace

Transform::Transform(GameObject& owner, std::shared_ptr<LifeToken> life) : Object(std::move(life)), _gameObject(&owner) {}

void Transform::InvalidateSubtree() {
    _stale = _inverseStale = _scaleStale = true;
    ++_changes;
    for (Transform* child : _children) child->Invalidate();
}

void Transform::Recompute() const {
    // translate * rotate * scale, built column by column.
    const glm::mat3 r = glm::mat3_cast(_localRotation);
    const Mat4 local{glm::vec4(r[0] * _localScale.x, 0.0f), glm::vec4(r[1] * _localScale.y, 0.0f),
                     glm::vec4(r[2] * _localScale.z, 0.0f), glm::vec4(_localPosition, 1.0f)};
    if (_parent) {
        const Transform& parent = _parent->Fresh();
        _localToWorld = parent._localToWorld * local;
        _rotation = parent._rotation * _localRotation;
    } else {
        _localToWorld = local;
        _rotation = _localRotation;
    }
    _stale = false;
}

Mat4 Transform::WorldToLocal() const {
    // Fresh first: a stale transform must keep its inverse marked stale (see Invalidate).
    Fresh();
    if (_inverseStale) {
        // Inverted level by level, so that a flat scale does not make the whole inverse singular.
        const Vec3 inverseScale{DivideByScale(1.0f, _localScale.x), DivideByScale(1.0f, _localScale.y),
                                DivideByScale(1.0f, _localScale.z)};
        const Mat4 local = glm::scale(Mat4(1.0f), inverseScale) * glm::mat4_cast(glm::conjugate(_localRotation)) *
                           glm::translate(Mat4(1.0f), -_localPosition);
        _worldToLocal = _parent ? local * _parent->WorldToLocal() : local;
        _inverseStale = false;
    }
    return _worldToLocal;
}

Vec3 Transform::LossyScale() const {
    Fresh();
    if (_scaleStale) {
        // Undo the world rotation of the world matrix; what is left on the diagonal is the scale.
        const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(_rotation)) * glm::mat3(_localToWorld);
        _lossyScale = {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
        _scaleStale = false;
    }
    return _lossyScale;
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(_parent ? Vec3(_parent->WorldToLocal() * glm::vec4(position, 1.0f)) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * glm::vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * glm::vec4(world, 1.0f)); }

Vec3 Transform::InverseTransformVector(const Vec3& world) const { return Vec3(WorldToLocal() * glm::vec4(world, 0.0f)); }

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 forward = worldTarget - Position();
    if (glm::dot(forward, forward) < 1e-12f) return;
    SetRotation(LookRotation(forward, worldUp));
}

std::vector<Transform*>& Transform::Siblings() {
    return _parent ? _parent->_children : _gameObject->GetWorld().RootTransforms();
}

std::size_t Transform::SiblingIndex() const {
    const auto& siblings = const_cast<Transform*>(this)->Siblings();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    siblings.erase(it);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(Siblings().size()); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::Detach() {
    auto& siblings = Siblings();
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) throw Cradlewick::Model::InvalidOperationError("a transform cannot be parented under itself");

    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = _gameObject->ActiveInHierarchy();

    Detach();
    _parent = parent;
    Siblings().push_back(this);
    Invalidate();
    // Kept across scene loads as a root only: under another object it belongs to that object's tree.
    if (parent) _gameObject->_keptAcrossLoads = false;

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3s::One;
        SetLocalScale({DivideByScale(worldScale.x, parentScale.x), DivideByScale(worldScale.y, parentScale.y),
                       DivideByScale(worldScale.z, parentScale.z)});
    }
    // Moved under an object whose destruction is running: it goes with it (before any step could
    // enable it there).
    if (parent && parent->GetGameObject().InDestructionBatch()) _gameObject->GetWorld().JoinDestruction(*_gameObject);
    _gameObject->OnHierarchyActivityChanged(wasActive);
}

}  // namespace Engine
