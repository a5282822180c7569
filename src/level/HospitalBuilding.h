#pragma once
// The hospital's part of the level: the targets the buy zones unlock (the bed list, the conveyor, the
// baby bed) with their templates, and the hospital's own scene objects. Called by BuildLevel inside its
// build scope.
#include "economy/UnlockableObject.h"
#include "engine/core/World.h"
#include "level/LevelData.h"
#include "level/LevelScene.h"

namespace Cradlewick::Level {

struct HospitalTargets {
    UnlockableObject* beds = nullptr;
    UnlockableObject* conveyor = nullptr;
    UnlockableObject* babyBed = nullptr;

    // The target of a zone of that type (not Platform: each area has its own).
    UnlockableObject* For(UnlockableObjectType type) const {
        switch (type) {
        case UnlockableObjectType::HospitalBed: return beds;
        case UnlockableObjectType::Conveyour: return conveyor;
        case UnlockableObjectType::BabyBed: return babyBed;
        case UnlockableObjectType::Platform: break;
        }
        return nullptr;
    }
};

HospitalTargets BuildHospital(Engine::World& world, const LevelData& level, LevelScene& scene);

}  // namespace Cradlewick::Level
