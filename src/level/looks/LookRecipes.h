#pragma once
// One recipe per Look (see Look.h for what each shows): AddLook calls the recipe of the look it is
// given. A recipe puts its shapes on `object`, fitted to `footprint`.
#include "engine/core/GameObject.h"
#include "level/looks/Look.h"

namespace Cradlewick::Level::Looks {

using Recipe = void (*)(Engine::GameObject& object, const Footprint& footprint);

void Plain(Engine::GameObject& object, const Footprint& footprint);

// Rooms (RoomLooks.cpp).
void Floor(Engine::GameObject& object, const Footprint& footprint);
void Wall(Engine::GameObject& object, const Footprint& footprint);
void Door(Engine::GameObject& object, const Footprint& footprint);

// People (PeopleLooks.cpp): the footprint's height is the person's.
void Player(Engine::GameObject& object, const Footprint& footprint);
void Mother(Engine::GameObject& object, const Footprint& footprint);
void Baby(Engine::GameObject& object, const Footprint& footprint);
void DiaperedBaby(Engine::GameObject& object, const Footprint& footprint);

// Furniture (FurnitureLooks.cpp).
void Bed(Engine::GameObject& object, const Footprint& footprint);
void Conveyor(Engine::GameObject& object, const Footprint& footprint);
void TransformationBox(Engine::GameObject& object, const Footprint& footprint);
void ChildTable(Engine::GameObject& object, const Footprint& footprint);

// Floor zones (ZoneLooks.cpp).
void BuyZoneMarking(Engine::GameObject& object, const Footprint& footprint);
void MoneyZone(Engine::GameObject& object, const Footprint& footprint);
void ShopZone(Engine::GameObject& object, const Footprint& footprint);

// Small things (ItemLooks.cpp).
void Dollar(Engine::GameObject& object, const Footprint& footprint);
void TutorialArrow(Engine::GameObject& object, const Footprint& footprint);

// Outside the building (SceneryLooks.cpp): the footprint is the prop's room, standing on the ground.
void Path(Engine::GameObject& object, const Footprint& footprint);
void Tree(Engine::GameObject& object, const Footprint& footprint);
void Bush(Engine::GameObject& object, const Footprint& footprint);
void Bench(Engine::GameObject& object, const Footprint& footprint);
void Ambulance(Engine::GameObject& object, const Footprint& footprint);
void Lamp(Engine::GameObject& object, const Footprint& footprint);
void LockedArea(Engine::GameObject& object, const Footprint& footprint);
void ShopSign(Engine::GameObject& object, const Footprint& footprint);

}  // namespace Cradlewick::Level::Looks
