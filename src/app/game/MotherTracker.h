#pragma once
// MotherTracker: names the walk each mother is on, for the state dump, from what can be seen of her
// after every frame: Queued (not yet in a bed, at the wait point), GoingToBed, InBed, Collecting (up
// from her bed, gathering her children and walking to the money zone), Paying (at the money zone),
// Leaving (paid, on her way out). The hospital keeps no such state of its own.
#include "app/game/GameState.h"

namespace Cradlewick::App {

void TrackMothers(GameState& state);

}  // namespace Cradlewick::App
