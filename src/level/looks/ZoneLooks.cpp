/*
 * Draws floor zones as thin stacked slabs, each upper layer's top a few millimetres above the one
 * below so both stay visible. The buy zone also hands its shapes to a BuyZoneMarkingLook
 * component, while the other two are only placed.
 */
#include <algorithm>
#include "level/looks/BuyZoneMarkingLook.h"
#include "level/looks/LookPieces.h"
#include "level/looks/LookRecipes.h"
#include "level/looks/Palette.h"

namespace Cradlewick::Level::Looks {

using Engine::GameObject;
using Engine::Vec3;

void BuyZoneMarking(GameObject& object, const Footprint& footprint) {
    auto& look = object.AddComponent<BuyZoneMarkingLook>();
    look._parts.emplace_back(&Put(object, ShapeKind::Slab, Vec3{footprint.size.x, 0.01f, footprint.size.z},
                                  Vec3{0.0f, 0.005f, 0.0f}, Palette::ZoneShade));
    PutDashedOutline(object, footprint.size.x, footprint.size.z, 0.016f, Palette::BuyZoneDash, DashStyle{}, &look._parts);
    // Inside the dashes; it grows along z from nothing as the zone is paid.
    Engine::Shape& fill = Put(object, ShapeKind::Slab, Vec3{footprint.size.x - 0.24f, 0.01f, 0.0f},
                              Vec3{0.0f, 0.009f, 0.0f}, Palette::ZoneFill);
    // Hidden because its depth starts at zero.
    fill._visible = false;
    look._fill = &fill;
    // The inset of 0.24 is the default dash line of 0.12 on both sides, so a depth of 3 leaves
    // 2.76. Clamped here because this number does not pass through Put.
    look._depth = std::max(0.0f, footprint.size.z - 0.24f);
}

void MoneyZone(GameObject& object, const Footprint& footprint) {
    Put(object, ShapeKind::Slab, Vec3{footprint.size.x, 0.02f, footprint.size.z}, Vec3{0.0f, 0.01f, 0.0f},
        Shade(footprint.color, 0.8f));
    Put(object, ShapeKind::Slab, Vec3{footprint.size.x - 0.2f, 0.022f, footprint.size.z - 0.2f},
        Vec3{0.0f, 0.012f, 0.0f}, Palette::MoneyLight);
}

void ShopZone(GameObject& object, const Footprint& footprint) {
    Put(object, ShapeKind::Slab, Vec3{footprint.size.x, 0.02f, footprint.size.z}, Vec3{0.0f, 0.01f, 0.0f}, Palette::Shop);
    // The factor takes red from 0.99 to about 1.11, which Put cuts back to 1.
    Put(object, ShapeKind::Slab, Vec3{footprint.size.x - 0.2f, 0.022f, footprint.size.z - 0.2f},
        Vec3{0.0f, 0.012f, 0.0f}, Shade(Palette::Shop, 1.12f));
    // A little counter with a cart on it at the far edge.
    Put(object, ShapeKind::Box, Vec3{footprint.size.x * 0.8f, 0.9f, 0.4f},
        Vec3{0.0f, 0.45f, 0.5f * footprint.size.z + 0.25f}, Palette::Wood, true);
    // Its underside is at 1.05 - 0.15 = 0.9, the counter's top.
    Put(object, ShapeKind::Box, Vec3{0.5f, 0.3f, 0.3f}, Vec3{0.0f, 1.05f, 0.5f * footprint.size.z + 0.25f},
        Palette::Player);
}

}  // namespace Cradlewick::Level::Looks
