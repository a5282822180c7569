/*
 * Flies a note to the magnet in a chain of tweens, each started by the completion callback of the
 * one before.
 */
#include "economy/MoneyMagnit.h"

#include "base/Ref.h"
#include "economy/Dollar.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Tweens = Engine::Tweens;

void MoneyMagnit::Attract(Dollar* dollar) {
    Engine::Transform& note = dollar->GetTransform();
    // Finishes whatever tweens the note still has, so they do not compete with the flight.
    Tweens::Complete(note);
    Tweens::RotateLocal(note, Engine::Vec3s::Zero, _attractDuration);

    // The callbacks hold references and a copied duration instead of `this`, since either object
    // may be gone by then.
    const Engine::Ref<MoneyMagnit> self(this);
    const Engine::Ref<Dollar> arriving(dollar);
    const float reduceDuration = _reduceDuration;
    // A note destroyed in flight ends its tweens without their callbacks.
    Tweens::MoveLocal(note, GetTransform().Position(), _attractDuration).OnComplete([self, arriving, reduceDuration] {
        Dollar* arrived = arriving.Get();
        if (!arrived) return;
        if (MoneyMagnit* magnit = self.Get()) magnit->Attracted.Raise(arrived->Value());
        if (!arriving) return;  // a handler destroyed it at once
        Tweens::Scale(arrived->GetTransform(), 0.0f, reduceDuration).OnComplete([arriving] {
            if (Dollar* note = arriving.Get()) note->GetWorld().Destroy(note->GetGameObject());
        });
    });
}
