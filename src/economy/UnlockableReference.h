#pragma once
// UnlockableReference<T>: a target that, on every unlock, makes a copy of a template object under the
// unlocking zone, grows it into view, places the unlock effect above it on a purchase and announces the
// copy through Unlocked as its T. One reference may serve several zones, one copy each.
//
// T is the component that stands for the template (a bed list derives from UnlockableReference<MotherBed>);
// UnlockableReference<> hands out a plain component. The world owns the copies; Unlocked's argument is
// valid while the copy lives.
#include <string>

#include "base/Errors.h"
#include "base/Event.h"
#include "economy/TemplateObject.h"
#include "economy/UnlockableObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/effects/EffectTemplate.h"
#include "engine/tween/Tweens.h"

template <class T = Engine::Component>
class UnlockableReference : public UnlockableObject {
public:
    static constexpr float kGrowDuration = 1.0f;
    // The unlock effect appears this far above the copy.
    static constexpr Engine::Vec3 kEffectOffset{0.0f, 1.0f, 0.0f};

    // 1. a copy of the template under `parent`, at the template's local position and rotation;
    // 2. its scale grows from 0 to 1 over a second (also on load);
    // 3. on a purchase (onLoad false), a copy of the unlock effect one metre above the copy, unparented;
    // 4. Unlocked(copy).
    void Unlock(Engine::Transform& parent, bool onLoad) override;

    // Raised with every copy made, on purchase and on restore.
    Engine::Event<T*> Unlocked;

    // Scene settings, both required.
    TemplateObject<T> _template;
    Engine::EffectTemplate _unlockEffect;

protected:
    // Missing templates are a scene error, told when the scene is built rather than at the first unlock.
    void OnCreate() override {
        if (!_template || !_unlockEffect)
            throw Cradlewick::Model::InvalidOperationError("unlockable reference \"" + GetGameObject().Name() +
                                                           "\" needs its _template and _unlockEffect");
    }
};

template <class T>
void UnlockableReference<T>::Unlock(Engine::Transform& parent, bool onLoad) {
    Engine::World& world = GetWorld();
    T* copy = nullptr;
    {
        // The copy is created and enabled when this scope closes, once it stands where it belongs.
        Engine::World::BuildScope scope(world);
        copy = &world.Instantiate(_template.recipe, Engine::Vec3s::Zero, Engine::kIdentityRotation, &parent);
        copy->GetTransform().SetLocalPosition(_template.localPosition);
        copy->GetTransform().SetLocalRotation(_template.localRotation);
    }
    Engine::Transform& placed = copy->GetTransform();
    placed.SetLocalScale(Engine::Vec3s::Zero);
    Engine::Tweens::Scale(placed, 1.0f, kGrowDuration);
    if (!onLoad) Engine::InstantiateEffect(world, _unlockEffect, placed.Position() + kEffectOffset);
    Unlocked.Raise(copy);
}
