#include "stacks/StackView.h"

#include <algorithm>
#include <cstddef>

#include "base/Errors.h"
#include "base/Ref.h"
#include "engine/tween/Tweens.h"

namespace Tweens = Engine::Tweens;
using Engine::Transform;
using Engine::Vec3;

namespace {
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
constexpr int kJumps = 1;
}  // namespace

void StackView::Add(Stackable* stackable) {
    Transform& item = stackable->GetTransform();
    // Asked before the item becomes a child: the layouts count only the items already in place.
    const Vec3 endPosition = CalculateAddEndPosition(*_stackContainer, item);
    const Vec3 endRotation = CalculateEndRotation(*_stackContainer, item);
    const Vec3 scale = item.LocalScale();

    // Whatever was still animating the item (another stack's fly-in included) ends now, so the flight
    // below starts from where that ended.
    Tweens::Complete(item);
    item.SetParent(_stackContainer.Get(), true);

    // The view may be gone by the time the item lands; the item's own death ends the tween silently.
    const Engine::Ref<StackView> self(this);
    const Engine::Ref<Stackable> arriving(stackable);
    Tweens::MoveLocal(item, endPosition, _animationDuration).OnComplete([self, arriving] {
        if (self && arriving) self->_moveEnded.Raise(arriving.Get());
    });
    Tweens::RotateLocal(item, endRotation, _animationDuration);
    if (_scalePunch.Enabled())
        Tweens::PunchScale(item, scale * _scalePunch.Value(), _animationDuration, kPunchVibrato, kPunchElasticity);
    // The jump only adds the arc; the move above still reports the arrival.
    if (_jumpPower.Enabled()) Tweens::JumpLocal(item, endPosition, _jumpPower.Value(), kJumps, _animationDuration);

    _transforms.push_back(&item);
    _onItemDestroyed.push_back(stackable->Destroyed().Subscribe(this, &StackView::Drop));
    _added.Raise(stackable);
}

void StackView::Remove(Stackable* stackable) {
    Transform& item = stackable->GetTransform();
    // A fly-in still under way reports its arrival before the item leaves.
    Tweens::Complete(item);
    item.SetParent(nullptr, true);

    // The callers only remove what they put in; anything else is a broken contract.
    const auto found = std::find(_transforms.begin(), _transforms.end(), &item);
    if (found == _transforms.end()) throw Cradlewick::Model::ArgumentOutOfRangeError("index");
    TakeOut(static_cast<std::size_t>(found - _transforms.begin()));
}

void StackView::Drop(Stackable* stackable) {
    // Going together with its items, the view has nothing left to lay out.
    if (IsBeingDestroyed(*this)) return;
    Transform& item = stackable->GetTransform();
    const auto found = std::find(_transforms.begin(), _transforms.end(), &item);
    if (found == _transforms.end()) return;
    // Only the item component went: its body must not stay among the pile's children.
    if (!stackable->GetGameObject().IsDestroying()) item.SetParent(nullptr, true);
    TakeOut(static_cast<std::size_t>(found - _transforms.begin()));
}

void StackView::TakeOut(std::size_t index) {
    const auto at = static_cast<std::ptrdiff_t>(index);
    _transforms.erase(_transforms.begin() + at);
    _onItemDestroyed.erase(_onItemDestroyed.begin() + at);

    OnRemove();
    // The layouts complete tweens while sorting, and the arrival handlers may call back into this view:
    // they sort a copy so that such a call cannot change the list under them.
    const std::vector<Transform*> remaining = _transforms;
    Sort(remaining);
    _removed.Raise();
}

float StackView::FindTopPositionY() const {
    float top = 0.0f;
    for (const Transform* item : _transforms) top = std::max(top, item->Position().y);
    return top;
}

Vec3 StackView::CalculateEndRotation(Transform&, Transform&) { return Engine::Vec3s::Zero; }
