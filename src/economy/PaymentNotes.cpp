/*
 * Turns the stream of payments into a limited stream of flying notes. Each payment may launch one
 * note; its tweens then carry it to the zone, and the last callback destroys it without needing
 * this component.
 */
#include "economy/PaymentNotes.h"

#include <algorithm>
#include <cmath>

#include "base/Errors.h"
#include "economy/BuyZonePresenter.h"
#include "economy/MoneyHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

int PaymentNotes::InFlight() const {
    // Counts live references only, because landed notes stay in the list until the next launch
    // prunes it.
    return static_cast<int>(std::count_if(_flying.begin(), _flying.end(), [](const auto& note) { return bool(note); }));
}

void PaymentNotes::OnCreate() {
    if (!_presenter || !_note)
        throw Cradlewick::Model::InvalidOperationError("payment notes \"" + GetGameObject().Name() +
                                                       "\" need their _presenter and _note");
}

void PaymentNotes::OnEnable() { _onPaid = _presenter->Paid.Subscribe(this, &PaymentNotes::OnPaid); }

void PaymentNotes::OnDisable() { _onPaid.Reset(); }

void PaymentNotes::OnPaid(MoneyHolder* holder, int) {
    Engine::World& world = GetWorld();
    // At 6 notes a second, payments within about 0.167 s of the last launch show nothing. The
    // floor of 0.01 turns a rate of zero or less into one note per 100 s and avoids a division by
    // zero.
    if (!holder || world.Time() - _lastLaunch < 1.0 / std::max(_notesPerSecond, 0.01f)) return;
    _lastLaunch = world.Time();
    std::erase_if(_flying, [](const auto& note) { return !note; });

    const Engine::Vec3 from = holder->GetTransform().Position() + Engine::Vec3{0.0f, _launchHeight, 0.0f};
    constexpr float kGoldenAngle = 2.39996323f;
    // Successive notes land at 0, 2.4 and 4.8 radians, and so on.
    const float angle = kGoldenAngle * static_cast<float>(_launched++);
    const Engine::Vec3 to = GetTransform().Position() + Engine::Vec3{_landingSpread * std::cos(angle), _landingHeight,
                                                                     _landingSpread * std::sin(angle)};
    FlyingNote& note = world.Instantiate(_note, from, holder->GetTransform().Rotation());
    _flying.emplace_back(&note);
    Engine::Transform& flying = note.GetTransform();
    // The floor keeps a zero or negative setting from giving a flight without length.
    const float duration = std::max(_flightSeconds, 0.05f);
    // It shrinks as it goes in, so it is gone when it lands rather than popping out.
    Engine::Tweens::Scale(flying, flying.LocalScale() * 0.6f, duration);
    Engine::Tweens::JumpLocal(flying, to, _arcHeight, 1, duration).OnComplete([ref = Engine::Ref<FlyingNote>(&note)] {
        if (FlyingNote* landed = ref.Get()) landed->GetWorld().Destroy(landed->GetGameObject());
    });
}
