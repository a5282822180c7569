/*
 * Tracks births by the length of the child list, which only grows, so a destroyed child still
 * counts against the limit. While enabled, it passes its behaviour's signal on with itself as the
 * sender.
 */
#include "hospital/Mother.h"

#include <algorithm>

#include "base/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "hospital/Child.h"
#include "hospital/MotherBehaviour.h"
#include "hospital/MotherCanBirthView.h"

void Mother::OnValidate() { _childCount = std::clamp(_childCount, kMinChildCount, kMaxChildCount); }

// The max stops a negative count from becoming a huge unsigned size.
void Mother::OnCreate() { _childs.reserve(static_cast<std::size_t>(std::max(_childCount, 0))); }

void Mother::OnEnable() {
    _onFreeBed = _behaviour->FreeBed.Subscribe([this](MotherBehaviour*) { FreeBed.Raise(this); });
}

void Mother::OnDisable() { _onFreeBed.Reset(); }

void Mother::Init(MoneyZone& moneyZone) { _behaviour->Init(moneyZone); }

Child& Mother::CreateChild() {
    if (!CanBirth()) throw Cradlewick::Model::InvalidOperationError();
    Child& child = GetWorld().Instantiate(_template, GetTransform().Position());
    // Recorded before the event, so listeners already see this child in ChildCount.
    _childs.emplace_back(&child);
    if (!CanBirth()) _motherCanBirthView->Disable();
    ChildCreated.Raise(&child);
    // Every birth sets the same weight, so the body shows the change from the first birth on.
    _skinnedMesh->SetBlendShapeWeight(0, 0.0f);
    return child;
}
