/*
 * Keeps one reference that alone decides whether the bed is free: Accept sets it and hangs the
 * mother's transform under the container, Free undoes both, and TryGetMother only reads it.
 */
#include "hospital/MotherBed.h"

#include "base/Errors.h"
#include "hospital/Mother.h"

void MotherBed::Accept(Mother& mother) {
    if (_acceptedMother) throw Cradlewick::Model::InvalidOperationError();
    _acceptedMother = &mother;
    Engine::Transform& placed = mother.GetTransform();
    placed.SetParent(_container.Get());
    placed.SetLocalPosition(Engine::Vec3s::Zero);
    placed.SetLocalRotation(Engine::kIdentityRotation);
    // Raised last, so a listener finds her already placed and the bed taken.
    Accepted.Raise();
}

bool MotherBed::TryGetMother(Engine::Ref<Mother>& mother) const {
    if (_acceptedMother) {
        mother = _acceptedMother;
        return true;
    }
    mother.Reset();
    return false;
}

void MotherBed::Free() {
    Mother* mother = _acceptedMother.Get();
    if (!mother) return;
    Engine::Transform& placed = mother->GetTransform();
    placed.SetParent(nullptr);
    placed.SetRotation(Engine::kIdentityRotation);
    _acceptedMother.Reset();
}
