#include "level/HospitalBuilding.h"

#include "economy/UnlockableReference.h"
#include "engine/effects/ParticleEffect.h"
#include "level/Visuals.h"

namespace Cradlewick::Level {
namespace {

using Engine::GameObject;

// Marks the root of an unlocked piece of furniture.
class Furniture final : public Engine::Component {};

Engine::EffectTemplate UnlockEffect(float seconds) {
    Engine::EffectTemplate effect;
    effect.recipe = Engine::Template<Engine::ParticleEffect>("UnlockEffect", [seconds](GameObject& root) -> Engine::ParticleEffect& {
        auto& particles = root.AddComponent<Engine::ParticleEffect>();
        particles._destroyAfter = seconds;
        return particles;
    });
    return effect;
}

UnlockableReference<>& Reference(Engine::World& world, const char* name, UnlockableObjectType type, Vec3 size,
                                 glm::vec4 color, float effectSeconds) {
    auto& reference = world.CreateObject(name).AddComponent<UnlockableReference<>>();
    reference._type = type;
    reference._template.recipe = Engine::Template<Engine::Component>(name, [size, color](GameObject& root) -> Engine::Component& {
        AddShape(root, {ShapeKind::Box, size, Vec3{0.0f, size.y * 0.5f, 0.0f}, color, true});
        return root.AddComponent<Furniture>();
    });
    reference._unlockEffect = UnlockEffect(effectSeconds);
    return reference;
}

}  // namespace

HospitalTargets BuildHospital(Engine::World& world, const LevelData& level, LevelScene&) {
    HospitalTargets targets;
    targets.beds = &Reference(world, "BedList", UnlockableObjectType::HospitalBed,
                              Vec3{level.beds.size.x, 0.6f, level.beds.size.y}, Palette::Bed, level.unlockEffectSeconds);
    targets.conveyor = &Reference(world, "ConveyorReference", UnlockableObjectType::Conveyour,
                                  Vec3{level.conveyor.size.x, 0.8f, level.conveyor.size.y}, Palette::Furniture,
                                  level.unlockEffectSeconds);
    targets.babyBed = &Reference(world, "BabyBedReference", UnlockableObjectType::BabyBed,
                                 Vec3{level.childTable.size.x, 0.8f, level.childTable.size.y}, Palette::Furniture,
                                 level.unlockEffectSeconds);
    return targets;
}

}  // namespace Cradlewick::Level
