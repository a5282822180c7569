#pragma once
// Shape: "draw me". A plain state component the level builder puts on anything visible (beds, people,
// notes, floors, walls, zones); the renderer reads it every frame and the game never calls the renderer.
//
// The primitive stands centred on the object's origin plus `_center` (local), its extents `_size` (full
// width, height, depth, local) multiplied by the transform's world scale, turned by its world rotation:
//  - Box: a slightly bevelled box;           - Cylinder: upright (local y), elliptic when x and z differ;
//  - Capsule: upright, elliptic like the cylinder, its round ends as high as half the smaller of x and
//    z, total height y (never less than that smaller width);                        - Sphere: an ellipsoid of the size;
//  - Slab: a flat box with square edges (floors, notes, markings).
// `_blobShadow` puts a soft round shadow on the floor (y = 0) under it. `_visible` off hides it while the
// object keeps working. A `_material` makes the top show stripes that scroll with that material's texture
// offset of `_textureProperty` (the conveyor belt); the stripes run across local z, one per unit.
// `_checker` lays the shape out in that many tiles across local x and z, every other one in `_color`
// times `_checkerShade` (a floor drawn as one slab rather than one slab a tile); 0 keeps it plain.
//
// Drawn while the component is enabled and its object active in the hierarchy; such shapes are listed
// by their world (ActiveShapes, a service of the world) so that the renderer need not search the scene.
// Main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WorldList.h"

namespace Engine {

class Material;
class World;

using Color = glm::vec4;  // linear RGBA, each 0 to 1

enum class ShapeKind { Box, Cylinder, Capsule, Sphere, Slab };
inline constexpr std::size_t kShapeKindCount = 5;

class Shape final : public Component {
public:
    // Scene settings.
    ShapeKind _kind = ShapeKind::Box;
    Vec3 _size{1.0f, 1.0f, 1.0f};
    Vec3 _center{0.0f, 0.0f, 0.0f};
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _blobShadow = false;
    bool _visible = true;
    Ref<Material> _material;
    std::string _textureProperty = "_MainTex";
    Vec2 _checker{0.0f, 0.0f};
    float _checkerShade = 1.0f;

    // Keeps the size non-negative and the colour within 0 to 1.
    void OnValidate() override;

    // The drawable shapes of `world`, in no particular order. Valid until a shape is switched on or off.
    static const std::vector<Shape*>& ActiveShapes(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    WorldListEntry<Shape> _listed;
};

}  // namespace Engine
