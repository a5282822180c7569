#pragma once
// The pieces the hospital is built from, each as the level makes it from its data: the templates of a
// mother (with her children and the notes she pays), a bed, the conveyor and the child table, the
// unlock effect, and the timed zones they carry. BuildHospital puts them together; tests build their
// scenes from the same pieces so they check what the game runs.
#include <string>

#include "economy/Dollar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/effects/EffectTemplate.h"
#include "hospital/Child.h"
#include "hospital/Mother.h"
#include "hospital/MotherBed.h"
#include "level/LevelData.h"

namespace Cradlewick::Level {

// Makes `root` a solid piece of furniture of `footprint` (x, z) and `height`: a wall for the player at
// once, and cut out of the mothers' navigation mesh a moment after it starts (so a copy unlocked later
// is carved when it appears, grown to its size).
void AddFurnitureBody(Engine::GameObject& root, const Vec2& footprint, float height);

// A particle effect that destroys itself after `seconds`.
Engine::EffectTemplate UnlockEffect(float seconds);

// A timed zone on a child `name` of `owner` at the zone's offset: its volume, a StackPresenterTrigger
// with the zone's enable delay, a floor marking that grows while a stack is served, and the zone
// component Z with its interaction time. Z is one of MotherBedInteractable, ConveyorInputInteractable,
// ConveyorOutputInteractable, ChildTableInteractable; the caller sets Z's own references.
template <class Z>
Z& AddZone(Engine::GameObject& owner, const std::string& name, const ZoneData& data);

// A baby: the plain one shown, the one in diapers hidden until it is changed.
Engine::Template<Child> ChildTemplate();
// A note of `note.value`.
Engine::Template<Dollar> DollarTemplate(const NoteData& note);
// A mother walking the navigation mesh, expecting `data.childCount` children and paying `data.dollars`
// notes of `note`.
Engine::Template<Mother> MotherTemplate(const MotherData& data, const NoteData& note);
// A bed with its pillow and its birth zone.
Engine::Template<MotherBed> BedTemplate(const BedData& data);
// The diaper conveyor: its two stacks, the box in between, the belt and its input and output zones.
Engine::Template<Engine::Component> ConveyorTemplate(const ConveyorData& data);
// The child table: its stack and its zone.
Engine::Template<Engine::Component> ChildTableTemplate(const ChildTableData& data);

}  // namespace Cradlewick::Level
