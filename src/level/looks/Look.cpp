/*
 * Turns a Look value into a drawing on an object. AddLook gets the matching recipe from RecipeOf
 * and runs it at once on the object and footprint. The recipes share one signature and no state is
 * kept here, so a new look needs an enumerator, a recipe and a case in the switch.
 */
#include "level/looks/Look.h"

#include "level/looks/LookPieces.h"
#include "level/looks/LookRecipes.h"

namespace Cradlewick::Level {
namespace {

Looks::Recipe RecipeOf(Look look) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a Look added without a recipe. An enumerator placed after ShopSign also needs kLookCount
    // changed, which is computed from ShopSign.
    switch (look) {
        case Look::Plain: return Looks::Plain;
        case Look::Floor: return Looks::Floor;
        case Look::Wall: return Looks::Wall;
        case Look::Player: return Looks::Player;
        case Look::Mother: return Looks::Mother;
        case Look::Baby: return Looks::Baby;
        case Look::DiaperedBaby: return Looks::DiaperedBaby;
        case Look::Dollar: return Looks::Dollar;
        case Look::Bed: return Looks::Bed;
        case Look::Conveyor: return Looks::Conveyor;
        case Look::TransformationBox: return Looks::TransformationBox;
        case Look::ChildTable: return Looks::ChildTable;
        case Look::BuyZoneMarking: return Looks::BuyZoneMarking;
        case Look::MoneyZone: return Looks::MoneyZone;
        case Look::ShopZone: return Looks::ShopZone;
        case Look::Door: return Looks::Door;
        case Look::TutorialArrow: return Looks::TutorialArrow;
        case Look::Path: return Looks::Path;
        case Look::Tree: return Looks::Tree;
        case Look::Bush: return Looks::Bush;
        case Look::Bench: return Looks::Bench;
        case Look::Ambulance: return Looks::Ambulance;
        case Look::Lamp: return Looks::Lamp;
        case Look::LockedArea: return Looks::LockedArea;
        case Look::ShopSign: return Looks::ShopSign;
    }
    return Looks::Plain;  // not a Look (a cast from a number): still drawn, as its footprint
}

}  // namespace

void AddLook(Engine::GameObject& object, Look look, const Footprint& footprint) { RecipeOf(look)(object, footprint); }

namespace Looks {

// Also the fallback for values outside the enum, so it should rely on nothing but the footprint.
void Plain(Engine::GameObject& object, const Footprint& footprint) { PutFootprint(object, footprint); }

}  // namespace Looks

}  // namespace Cradlewick::Level
