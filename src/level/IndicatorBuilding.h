#pragma once
// What the level shows over its furniture and piles: a ring that fills while a timed zone counts down,
// a "MAX" badge over a full pile, and an "n/capacity" count over a stack the player works at. Each is
// built as a child of the thing it shows, inside the caller's build scope, before the presenters are
// created (a stack's presenter binds its indicator when it is created).
#include "economy/StackCapacityView.h"
#include "engine/core/GameObject.h"
#include "level/LevelData.h"
#include "stacks/StackInteractableZone.h"
#include "stacks/StackMaxView.h"
#include "stacks/StackPresenter.h"
#include "stacks/TimerView.h"

namespace Cradlewick::Level {

// A ring over the floor of `zone`'s object, bound to the zone's countdown.
TimerView& AddTimerRing(StackInteractableZone& zone);

// A "MAX" badge over `stack`, shown while the pile is full.
StackMaxView& AddMaxBadge(StackPresenter& stack);

// "n/capacity" over `stack`, shown while the player stands within `near` (a zone of `owner`, the
// furniture the stack sits on) and a little after; `fullHeight` is how high the stack's items reach
// above its first place when it is full (a pile's whole height; one item's for a row).
StackCapacityView& AddCapacityCount(StackPresenter& stack, Engine::GameObject& owner, const ZoneData& near,
                                    float fullHeight);

}  // namespace Cradlewick::Level
