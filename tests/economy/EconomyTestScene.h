#pragma once
// A headless hospital floor for the money and buy-zone tests: the player the level builds (body,
// money holder, movement, magnet, collector), walked by a scripted stick that calls PlayerMovement every
// frame as the joystick input does; money zones with notes; buy zones with a label and a target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/BuyZonePresenter.h"
#include "economy/BuyZoneView.h"
#include "economy/Dollar.h"
#include "economy/MoneyCollector.h"
#include "economy/MoneyHolder.h"
#include "economy/MoneyHolderTrigger.h"
#include "economy/MoneyMagnit.h"
#include "economy/MoneyZone.h"
#include "economy/UnlockableReference.h"
#include "engine/core/World.h"
#include "engine/effects/EffectTemplate.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "level/LevelData.h"
#include "level/LevelScene.h"
#include "level/PlayerBuilding.h"
#include "player/JoystickInput.h"
#include "player/PlayerMovement.h"
#include "stacks/BoxStackHolder.h"

namespace EconomyTesting {

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
using Engine::World;

constexpr float kFrame = World::kFixedDeltaTime;  // one physics step a frame
constexpr float kPlayerSpeed = 5.0f;

// Drives PlayerMovement every frame update from a direction the test sets, as the joystick input does:
// Move while the stick is deflected, Stop while it is released.
class ScriptedStick final : public Engine::Component {
public:
    Vec3 direction{0.0f};
    Engine::Ref<PlayerMovement> movement;

protected:
    void OnUpdate(float) override {
        if (direction == Vec3{0.0f})
            movement->Stop();
        else
            movement->Move(direction);
    }
};

// Marks the root of a target template's copies.
class Furniture final : public Engine::Component {};

struct TestPlayer {
    GameObject* object = nullptr;
    MoneyHolder* holder = nullptr;
    PlayerMovement* movement = nullptr;
    ScriptedStick* stick = nullptr;
    MoneyMagnit* magnit = nullptr;
    MoneyCollector* collector = nullptr;
    Engine::ParticleEffect* effect = nullptr;
    Engine::ParticleEffect* childEffect = nullptr;
};

// The player as the level builds it (Level::BuildPlayer) at `position`, walked by a ScriptedStick in
// place of the joystick input (switched off), and a second effect under the collect effect; build
// inside a scope (or a scene) so the references are set before creation.
inline TestPlayer MakePlayer(World& world, const Vec3& position) {
    World::BuildScope scope(world);
    Cradlewick::Level::PlayerData data;
    data.start = Vec2{position.x, position.z};
    data.speed = kPlayerSpeed;
    data.collectorRadius = 0.5f;
    data.stack.capacity = 5;
    Cradlewick::Level::LevelScene scene;
    Cradlewick::Level::BuildPlayer(world, data, scene);
    scene.joystickInput->SetEnabled(false);

    TestPlayer p;
    p.object = scene.player.Get();
    p.object->GetTransform().SetPosition(position);
    p.holder = scene.money.Get();
    p.movement = scene.movement.Get();
    p.magnit = scene.magnet.Get();
    p.collector = p.object->GetComponent<MoneyCollector>();
    p.effect = p.collector->_effect.Get();
    p.stick = &p.object->AddComponent<ScriptedStick>();
    p.stick->movement = p.movement;
    GameObject& sparkles = world.CreateObject("Sparkles", &p.effect->GetTransform());
    p.childEffect = &sparkles.AddComponent<Engine::ParticleEffect>();
    p.childEffect->_playOnAwake = false;
    return p;
}

// A money zone: a 2 m square volume with a box of cells for its notes.
inline MoneyZone& MakeMoneyZone(World& world, const std::string& name, const Vec3& position) {
    World::BuildScope scope(world);
    GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(Vec2{2.0f, 2.0f});
    box.SetTrigger(true);
    auto& view = object.AddComponent<BoxStackHolder>();
    view._stackContainer = &world.CreateObject(name + " cells", &object.GetTransform()).GetTransform();
    view._countStackable = glm::ivec3{2, 5, 2};
    view._offset = 0.05f;
    view._animationDuration = 0.3f;
    auto& zone = object.AddComponent<MoneyZone>();
    zone._moneyView = &view;
    return zone;
}

inline Dollar& MakeNote(World& world, const std::string& name, int value = 1, const Vec3& at = Vec3{0.0f, 1.0f, -5.0f}) {
    World::BuildScope scope(world);
    GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(at);
    object.GetTransform().SetLocalScale(Vec3{0.3f, 0.05f, 0.15f});
    auto& note = object.AddComponent<Dollar>();
    note._value = value;
    return note;
}

// A target whose copies are "Bed" objects with a Furniture root, 0.5 m in front of the zone, turned 90
// degrees; the unlock effect template is turned 30 degrees about x.
inline UnlockableReference<>& MakeReference(World& world, const std::string& name = "BedReference") {
    World::BuildScope scope(world);
    GameObject& object = world.CreateObject(name);
    auto& reference = object.AddComponent<UnlockableReference<>>();
    reference._type = UnlockableObjectType::HospitalBed;
    reference._template.recipe = Engine::Template<Engine::Component>("Bed", [](GameObject& root) -> Engine::Component& {
        root.GetTransform().SetLocalScale(Vec3{2.0f});
        return root.AddComponent<Furniture>();
    });
    reference._template.localPosition = Vec3{0.0f, 0.0f, 0.5f};
    reference._template.localRotation = Engine::FromEuler(Vec3{0.0f, 90.0f, 0.0f});
    reference._unlockEffect.recipe =
        Engine::Template<Engine::ParticleEffect>("UnlockEffect", [](GameObject& root) -> Engine::ParticleEffect& {
            return root.AddComponent<Engine::ParticleEffect>();
        });
    reference._unlockEffect.rotation = Engine::FromEuler(Vec3{30.0f, 0.0f, 0.0f});
    return reference;
}

struct TestBuyZone {
    GameObject* object = nullptr;
    BuyZonePresenter* presenter = nullptr;
    MoneyHolderTrigger* trigger = nullptr;
    BuyZoneView* view = nullptr;
    Engine::Text* label = nullptr;
};

// A 3 m square buy zone; the caller sets its target (and may change any setting) before the scope closes.
inline TestBuyZone MakeBuyZone(World& world, const std::string& guid, int totalCost, const Vec3& position,
                               UnlockableObject* target) {
    World::BuildScope scope(world);
    TestBuyZone z;
    z.object = &world.CreateObject("Zone " + guid);
    z.object->GetTransform().SetPosition(position);
    auto& box = z.object->AddComponent<Engine::BoxCollider>();
    box.SetSize(Vec2{3.0f, 3.0f});
    z.trigger = &z.object->AddComponent<MoneyHolderTrigger>();
    GameObject& label = world.CreateObject("Label " + guid, &z.object->GetTransform());
    z.label = &label.AddComponent<Engine::Text>();
    z.view = &label.AddComponent<BuyZoneView>();
    z.view->_currentCost = z.label;
    z.presenter = &z.object->AddComponent<BuyZonePresenter>();
    z.presenter->_guid = guid;
    z.presenter->_totalCost = totalCost;
    z.presenter->_trigger = z.trigger;
    z.presenter->_view = z.view;
    z.presenter->_unlockable = target;
    return z;
}

inline int CountObjects(World& world, const std::string& name) {
    int count = 0;
    for (Engine::Transform* root : world.RootTransforms()) {
        std::vector<Engine::Transform*> open{root};
        while (!open.empty()) {
            Engine::Transform* t = open.back();
            open.pop_back();
            if (t->GetGameObject().Name() == name && !t->GetGameObject().IsDestroying()) ++count;
            for (Engine::Transform* child : t->Children()) open.push_back(child);
        }
    }
    return count;
}

}  // namespace EconomyTesting
