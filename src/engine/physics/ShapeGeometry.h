#pragma once
// ShapeGeometry: a collider's shape as Box2D describes it, in the frame of the body that carries it
// (centre offset and scale applied). Solid shapes become fixtures from it; trigger volumes are tested
// against other shapes with it directly.
#include <box2d/box2d.h>

namespace Engine {

struct ShapeGeometry {
    b2PolygonShape polygon;
    b2CircleShape circle;
    bool isCircle = false;

    const b2Shape& Get() const {
        if (isCircle) return circle;
        return polygon;
    }
};

}  // namespace Engine
