/*
 * Draws the level's objects from simple shapes, choosing the drawing by the object's name.
 * AddShape picks a builder, and the builders add their shapes through Put, often several on one
 * object, each with its own offset. Parts that must turn, move or be switched by themselves go on
 * child objects. Four components keep some drawings in step with the game: a mother's pose and
 * belly, a buy zone's payment, the belt's material and the bobbing arrow. Three of them run in the
 * late update; the belt is joined to its material once, on creation.
 */
#include "level/Visuals.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "economy/BuyZonePresenter.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/scene/Material.h"
#include "engine/scene/Shape.h"
#include "engine/scene/SkinnedMeshRenderer.h"

using Engine::Color;
using Engine::Vec3;

// A mother's pose from her Animator's "Lay": standing in her gown, or lying under a blanket; her
// belly follows the body's blend shape 0 (100: expecting). On her "Model" object, beside the Animator.
class MotherPoseLook final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _standing;
    Engine::Ref<Engine::GameObject> _lying;
    Engine::Ref<Engine::Shape> _standingBelly;
    Engine::Ref<Engine::Shape> _lyingBelly;

protected:
    void OnCreate() override {
        // The Animator sits on this object but the body mesh on its parent, so this object must
        // stay a direct child of the mother's root.
        _animator = GetComponent<Engine::Animator>();
        if (Engine::Transform* root = GetTransform().Parent())
            _body = root->GetGameObject().GetComponent<Engine::SkinnedMeshRenderer>();
    }
    void OnLateUpdate(float) override {
        // Read in the late update, so a pose set during this frame's update shows in the same
        // frame. Without an Animator she stands.
        const bool lying = _animator && _animator->GetBool("Lay");
        // SetActive is called only when the state really differs, not every frame.
        if (_standing && _standing->ActiveSelf() == lying) _standing->SetActive(!lying);
        if (_lying && _lying->ActiveSelf() != lying) _lying->SetActive(lying);
        // Blend weights run from 0 to 100 and are brought to 0 to 1 here. Without a body the
        // weight is 0, which hides the belly.
        const float weight = _body ? std::clamp(_body->GetBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f) : 0.0f;
        if (Engine::Shape* belly = (lying ? _lyingBelly : _standingBelly).Get()) belly->_visible = weight > 0.05f;
        // Grows from 0.6 to 1 of full size: blend weight 50 gives a factor of 0.8, so the width is
        // 0.336. The full size repeats the one Mother builds with, so change both together. The
        // lying belly keeps its size and is only shown or hidden.
        if (Engine::Shape* belly = _standingBelly.Get()) belly->_size = Vec3{0.42f, 0.46f, 0.36f} * (0.6f + 0.4f * weight);
    }

private:
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::SkinnedMeshRenderer> _body;
};

// A buy zone's floor marking: the fill grows from the near edge as the zone is paid; once it is paid
// the marking goes. On the "Marking" object under the zone's presenter.
class BuyZoneMarkingLook final : public Engine::Component {
public:
    Engine::Ref<Engine::Shape> _fill;
    std::vector<Engine::Ref<Engine::Shape>> _parts;
    // The depth the fill reaches when fully paid; BuyZoneMarking sets it smaller than the marking
    // itself.
    float _depth = 1.0f;  // of the marking along local z

protected:
    void OnCreate() override {
        if (Engine::Transform* parent = GetTransform().Parent())
            _presenter = parent->GetGameObject().GetComponent<BuyZonePresenter>();
    }
    void OnLateUpdate(float) override {
        const BuyZonePresenter* presenter = _presenter.Get();
        // The costs are read only while the presenter is running; until then the marking stays as
        // it was built.
        if (!presenter || presenter->State() != Engine::LifecycleState::Running) return;
        // At least 1, so a zone that costs nothing does not divide by zero; its remaining cost of
        // 0 counts as paid.
        const int total = std::max(1, presenter->TotalCost());
        const int left = presenter->CurrentCost();
        const bool paid = left <= 0;
        // The parts are touched only when the paid state changes, in either direction, so a zone
        // that owes money again gets its marking back.
        if (paid != _paid) {
            _paid = paid;
            for (auto& part : _parts)
                if (Engine::Shape* shape = part.Get()) shape->_visible = !paid;
        }
        if (Engine::Shape* fill = _fill.Get()) {
            // With depth 2 and 75 of 100 left the fraction is 0.25: the fill is 0.5 deep, centred
            // at -0.75, and covers -1 to -0.5. Moving the centre along with the size is what holds
            // the near edge still.
            const float fraction = std::clamp(1.0f - static_cast<float>(left) / static_cast<float>(total), 0.0f, 1.0f);
            fill->_visible = !paid && fraction > 0.0f;
            fill->_size.z = _depth * fraction;
            fill->_center.z = -0.5f * _depth + 0.5f * _depth * fraction;
        }
    }

private:
    Engine::Ref<BuyZonePresenter> _presenter;
    bool _paid = false;
};

// The belt's stripes follow the Material the conveyor's root carries (added after the look is built,
// so it is looked up when the scene is created).
class BeltMaterialLook final : public Engine::Component {
public:
    Engine::Ref<Engine::Shape> _belt;

protected:
    void OnCreate() override {
        // Only the direct parent is searched, so the belt object must hang right under the one
        // with the Material. If there is none, the belt keeps its plain colour.
        Engine::Transform* parent = GetTransform().Parent();
        Engine::Material* material = parent ? parent->GetGameObject().GetComponent<Engine::Material>() : nullptr;
        if (Engine::Shape* belt = _belt.Get(); belt && material) {
            // The Material itself is shared, not copied, so what the conveyor does to it later
            // shows on the belt, and the scale set here applies to whatever else uses it.
            belt->_material = material;
            material->SetTextureScale(belt->_textureProperty, Engine::Vec2{1.0f, 1.6f});
        }
    }
};

// A tutorial arrow bobs over what it points at; only the arrow's own drawing moves.
class ArrowBobLook final : public Engine::Component {
protected:
    void OnLateUpdate(float deltaTime) override {
        // The phase advances 4 radians a second, so one bob takes about 1.6 s.
        _phase += deltaTime * 4.0f;
        // Replaces the whole local position, so this must sit on a child whose resting place is
        // the origin, or the offset would be lost.
        GetTransform().SetLocalPosition(Vec3{0.0f, 0.25f * std::sin(_phase), 0.0f});
    }

private:
    float _phase = 0.0f;
};

namespace Cradlewick::Level {
namespace {

using Engine::GameObject;

Engine::ShapeKind ToEngine(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Box: return Engine::ShapeKind::Box;
        case ShapeKind::Cylinder: return Engine::ShapeKind::Cylinder;
        case ShapeKind::Capsule: return Engine::ShapeKind::Capsule;
        case ShapeKind::Sphere: return Engine::ShapeKind::Sphere;
        case ShapeKind::Slab: return Engine::ShapeKind::Slab;
    }
    // Reached only by a value outside the enum.
    return Engine::ShapeKind::Box;
}

// Adds another Shape at each call, so an object can carry many. The centre is relative to the
// object, and for most builders y = 0 is the floor it stands on.
Engine::Shape& Put(GameObject& object, Engine::ShapeKind kind, const Vec3& size, const Vec3& center, const Color& color,
                   bool shadow = false) {
    auto& shape = object.AddComponent<Engine::Shape>();
    shape._kind = kind;
    // Sizes that come out negative, as when a margin is taken from a very small footprint, become
    // zero here.
    shape._size = glm::max(size, Vec3{0.0f});
    shape._center = center;
    // Keeps colours in range, so callers may brighten with Shade factors above 1.
    shape._color = glm::clamp(color, Color{0.0f}, Color{1.0f});
    shape._blobShadow = shadow;
    return shape;
}

Engine::Shape& Plain(GameObject& object, const Footprint& footprint) {
    return Put(object, ToEngine(footprint.kind), footprint.size, footprint.center, footprint.color, footprint.blobShadow);
}

// Gives a drawing a transform and active flag of its own, which shapes put on the parent directly
// do not have.
GameObject& Part(GameObject& parent, const std::string& name, const Vec3& position = Vec3{0.0f}) {
    GameObject& part = parent.GetWorld().CreateObject(name, &parent.GetTransform());
    part.GetTransform().SetLocalPosition(position);
    return part;
}

// Scales the colour alone and keeps the alpha.
Color Shade(const Color& color, float factor) { return Color{glm::vec3(color) * factor, color.a}; }

using Engine::ShapeKind::Box;
using Engine::ShapeKind::Capsule;
using Engine::ShapeKind::Cylinder;
using Engine::ShapeKind::Slab;
using Engine::ShapeKind::Sphere;

// Tiles of about 2 units in two tints of the area's colour, laid edge to edge (no overdraw).
void Floor(GameObject& object, const Footprint& footprint) {
    // The tile count is rounded and the tile size then fitted to it, so no strip is left over: a
    // side of 7 gives 4 tiles of 1.75. Even a tiny floor has one tile.
    const int columns = std::max(1, static_cast<int>(std::lround(footprint.size.x / 2.0f)));
    const int rows = std::max(1, static_cast<int>(std::lround(footprint.size.z / 2.0f)));
    const float width = footprint.size.x / static_cast<float>(columns), depth = footprint.size.z / static_cast<float>(rows);
    const Color tints[2] = {footprint.color, Shade(footprint.color, 0.965f)};
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            // Tiles are laid around the object's origin; only the height is taken from the
            // footprint's centre.
            const Vec3 centre{-0.5f * footprint.size.x + (static_cast<float>(i) + 0.5f) * width, footprint.center.y,
                              -0.5f * footprint.size.z + (static_cast<float>(j) + 0.5f) * depth};
            Put(object, Slab, Vec3{width, footprint.size.y, depth}, centre, tints[(i + j) % 2]);
        }
}

void Wall(GameObject& object, const Footprint& footprint) {
    Plain(object, footprint);
    // The stripe stands out 0.03 beyond the wall on each side, so their faces never share a plane
    // and flicker. It covers the lowest 0.34, which needs the object's origin at floor level.
    Put(object, Box, Vec3{footprint.size.x + 0.06f, 0.34f, footprint.size.z + 0.06f},
        Vec3{0.0f, 0.17f, 0.0f}, Palette::WallStripe);
}

// A person about `height` tall facing local +z: body, head, hair, eyes.
void Person(GameObject& object, float height, const Color& clothes, bool shadow) {
    // The measures below are for a person 1.8 tall and are scaled by s, so a height of 0.9 halves
    // them all. Only the body takes the shadow flag, which keeps it to one shadow per person.
    const float s = height / 1.8f;
    Put(object, Capsule, Vec3{0.70f, 1.30f, 0.60f} * s, Vec3{0.0f, 0.65f, 0.0f} * s, clothes, shadow);
    Put(object, Sphere, Vec3{0.50f} * s, Vec3{0.0f, 1.53f, 0.0f} * s, Palette::Skin);
    Put(object, Sphere, Vec3{0.54f, 0.32f, 0.54f} * s, Vec3{0.0f, 1.68f, -0.04f} * s, Palette::Hair);
    for (float side : {-1.0f, 1.0f})
        Put(object, Box, Vec3{0.07f, 0.09f, 0.04f} * s, Vec3{side * 0.1f, 1.56f, 0.235f} * s, Palette::Eye);
}

void PlayerModel(GameObject& object, const Footprint& footprint) {
    Person(object, footprint.size.y, footprint.color, true);
    // A cap of the scrubs' colour tells the player from the mothers.
    Put(object, Cylinder, Vec3{0.5f, 0.1f, 0.5f} * (footprint.size.y / 1.8f),
        Vec3{0.0f, 1.78f, 0.0f} * (footprint.size.y / 1.8f),
        Shade(footprint.color, 0.85f));
}

// Standing in her gown, or lying under the blanket of the bed she is laid in (her root then sits at
// the bed's pillow point, turned as the bed: see MotherBed::Accept).
void Mother(GameObject& object, const Footprint& footprint) {
    // Each pose is a child of its own, so MotherPoseLook can switch between them whole.
    GameObject& standing = Part(object, "Standing");
    Person(standing, footprint.size.y, footprint.color, true);
    Engine::Shape& standingBelly =
        Put(standing, Sphere, Vec3{0.42f, 0.46f, 0.36f}, Vec3{0.0f, 0.78f, 0.2f}, Shade(footprint.color, 0.97f));

    GameObject& lying = Part(object, "Lying");
    // Lying parts are placed from the pillow point: the head is at +0.42 along z, while the
    // blanket runs from 0.15 down to -1.15.
    Put(lying, Box, Vec3{0.78f, 0.18f, 1.3f}, Vec3{0.0f, -0.02f, -0.5f}, footprint.color);
    Engine::Shape& lyingBelly = Put(lying, Sphere, Vec3{0.44f, 0.3f, 0.4f}, Vec3{0.0f, 0.08f, -0.35f}, footprint.color);
    Put(lying, Sphere, Vec3{0.32f}, Vec3{0.0f, 0.12f, 0.42f}, Palette::Skin);
    Put(lying, Sphere, Vec3{0.36f, 0.3f, 0.22f}, Vec3{0.0f, 0.12f, 0.52f}, Palette::Hair);
    // Starts in the standing pose, which is also what MotherPoseLook shows while "Lay" is false.
    lying.SetActive(false);

    auto& look = object.AddComponent<MotherPoseLook>();
    look._standing = &standing;
    look._lying = &lying;
    look._standingBelly = &standingBelly;
    look._lyingBelly = &lyingBelly;
}

void Baby(GameObject& object, const Footprint& footprint, bool diapered) {
    // Body and head are both measured from the height: at 0.5 the body reaches 0.3 and the head
    // spans 0.24 to 0.58. They overlap, and the head rises above the footprint.
    const float h = footprint.size.y;
    // A big head, as babies have: it reads at the camera's distance.
    Put(object, Capsule, Vec3{footprint.size.x, h * 0.6f, footprint.size.z * 0.9f}, Vec3{0.0f, h * 0.3f, 0.0f},
        diapered ? Palette::Diapered : Palette::Baby);
    Put(object, Sphere, Vec3{h * 0.68f}, Vec3{0.0f, h * 0.82f, 0.0f}, Shade(Palette::Baby, 1.04f));
}

void Dollar(GameObject& object, const Footprint& footprint) {
    Plain(object, footprint);
    // Slightly thicker than the note and on the same centre, so the light patch shows on both
    // faces: a note 0.1 thick gets 0.004 more on each.
    Put(object, Slab, Vec3{footprint.size.x * 0.3f, footprint.size.y * 1.08f, footprint.size.z * 0.72f},
        footprint.center, Palette::MoneyLight);
}

// Along local z, the head at +z: frame, mattress, headboard, pillow.
void Bed(GameObject& object, const Footprint& footprint) {
    // Only width and length follow the footprint. The heights are fixed and stack up: frame to
    // 0.34, mattress to 0.50, pillow to 0.62. Changing one means moving those above it.
    const float w = footprint.size.x, l = footprint.size.z;
    Put(object, Box, Vec3{w, 0.34f, l}, Vec3{0.0f, 0.17f, 0.0f}, footprint.color, true);
    Put(object, Box, Vec3{w * 0.92f, 0.16f, l * 0.95f}, Vec3{0.0f, 0.42f, -0.01f}, Palette::Sheet);
    Put(object, Box, Vec3{w, 0.85f, 0.1f}, Vec3{0.0f, 0.425f, 0.5f * l - 0.05f}, footprint.color);
    Put(object, Box, Vec3{w * 0.7f, 0.12f, 0.34f}, Vec3{0.0f, 0.56f, 0.5f * l - 0.3f}, Palette::Sheet);
}

void Conveyor(GameObject& object, const Footprint& footprint) {
    const float length = footprint.size.x, width = footprint.size.z;
    Put(object, Box, Vec3{length, 0.62f, width}, Vec3{0.0f, 0.31f, 0.0f}, Palette::Metal, true);
    for (float side : {-1.0f, 1.0f})
        Put(object, Cylinder, Vec3{0.2f, width * 1.02f, 0.2f}, Vec3{side * 0.5f * length, 0.66f, 0.0f}, Palette::Belt);
    // Turned so the stripes' local z runs along the belt (+x).
    GameObject& beltObject = Part(object, "Belt");
    beltObject.GetTransform().SetLocalEulerAngles(Vec3{0.0f, 90.0f, 0.0f});
    // Because of the quarter turn, size.x is the belt's width and size.z its length. Its underside
    // is at 0.66, clear of the frame's top at 0.62.
    Engine::Shape& belt = Put(beltObject, Slab, Vec3{width * 0.9f, 0.08f, length - 0.1f}, Vec3{0.0f, 0.7f, 0.0f},
                              Palette::Belt);
    beltObject.AddComponent<BeltMaterialLook>()._belt = &belt;
}

void TransformationBox(GameObject& object, const Footprint& footprint) {
    Plain(object, footprint);
    // Unlike the furniture, this box has its origin at its middle: the sides and lid are placed
    // from there, so they fit only while the footprint's own centre is zero. The dark side panels
    // stand out 0.02 at each end.
    const Vec3& s = footprint.size;
    for (float side : {-1.0f, 1.0f})
        Put(object, Box, Vec3{0.04f, s.y * 0.55f, s.z * 0.7f}, Vec3{side * 0.5f * s.x, -0.2f * s.y, 0.0f},
            Shade(Palette::Belt, 0.7f));
    Put(object, Box, Vec3{s.x * 1.04f, 0.1f, s.z * 1.04f}, Vec3{0.0f, 0.5f * s.y, 0.0f}, Palette::Baby);
}

// The crib the diapered babies wait in.
void ChildTable(GameObject& object, const Footprint& footprint) {
    const float w = footprint.size.x, d = footprint.size.z;
    // The base ends at 0.5, where the mattress and rails begin. Rails go on the far side and both
    // ends; the side at -z stays open.
    Put(object, Box, Vec3{w, 0.5f, d}, Vec3{0.0f, 0.25f, 0.0f}, Palette::Wood, true);
    Put(object, Box, Vec3{w * 0.95f, 0.14f, d * 0.9f}, Vec3{0.0f, 0.57f, 0.0f}, Palette::Sheet);
    Put(object, Box, Vec3{w, 0.42f, 0.08f}, Vec3{0.0f, 0.71f, 0.5f * d - 0.04f}, Palette::Wood);
    for (float side : {-1.0f, 1.0f})
        Put(object, Box, Vec3{0.08f, 0.42f, d}, Vec3{side * (0.5f * w - 0.04f), 0.71f, 0.0f}, Palette::Wood);
}

// An outline of dashes around a w x d rectangle on the floor; the shapes go into `parts`.
void Dashes(GameObject& object, float w, float d, float y, std::vector<Engine::Ref<Engine::Shape>>& parts) {
    constexpr float kDash = 0.28f, kGap = 0.16f, kLine = 0.08f;
    const auto edge = [&](float length, bool alongX, float offset) {
        // The count is rounded down and the step stretched to fill the edge: a length of 2 gives 4
        // steps of 0.5, so each dash is 0.34 with a gap of 0.16.
        const int count = std::max(1, static_cast<int>((length + kGap) / (kDash + kGap)));
        const float step = length / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float at = -0.5f * length + (static_cast<float>(i) + 0.5f) * step;
            const float dash = step - kGap;
            Engine::Shape& shape = alongX ? Put(object, Slab, Vec3{dash, 0.01f, kLine}, Vec3{at, y, offset}, Palette::Dash)
                                          : Put(object, Slab, Vec3{kLine, 0.01f, dash}, Vec3{offset, y, at}, Palette::Dash);
            parts.emplace_back(&shape);
        }
    };
    // Lines are moved in by half their width, so their outer side lies on the rectangle. Dashes
    // start half a gap, 0.08, from each corner, which is also the line's width, so dashes of two
    // edges do not overlap there.
    for (float side : {-1.0f, 1.0f}) {
        edge(w, true, side * (0.5f * d - 0.5f * kLine));
        edge(d, false, side * (0.5f * w - 0.5f * kLine));
    }
}

void BuyZoneMarking(GameObject& object, const Footprint& footprint) {
    auto& look = object.AddComponent<BuyZoneMarkingLook>();
    look._depth = footprint.size.z;
    look._parts.emplace_back(&Put(object, Slab, Vec3{footprint.size.x, 0.01f, footprint.size.z}, Vec3{0.0f, 0.005f, 0.0f},
                                  Palette::ZoneShade));
    // Layers are kept apart by height: the shade's top is at 0.01, the fill's at 0.014 and the
    // dashes' at 0.017. Shade and dashes go into `_parts` and vanish together when the zone is
    // paid.
    Dashes(object, footprint.size.x, footprint.size.z, 0.012f, look._parts);
    // Not added to `_parts`: BuyZoneMarkingLook decides each frame whether the fill shows. It
    // starts with no depth and hidden.
    Engine::Shape& fill = Put(object, Slab, Vec3{footprint.size.x - 0.24f, 0.01f, 0.0f}, Vec3{0.0f, 0.009f, 0.0f},
                              Palette::ZoneFill);
    fill._size.x = std::max(0.0f, footprint.size.x - 0.24f);
    fill._visible = false;
    look._fill = &fill;
    // The fill stays 0.12 inside each edge, which leaves 0.04 between it and the dashes' inner
    // side.
    look._depth = std::max(0.0f, footprint.size.z - 0.24f);
}

void MoneyZone(GameObject& object, const Footprint& footprint) {
    Put(object, Slab, Vec3{footprint.size.x, 0.02f, footprint.size.z}, Vec3{0.0f, 0.01f, 0.0f},
        Shade(footprint.color, 0.8f));
    // The inner slab's top is 0.003 above the outer one's, so it covers it cleanly and leaves a
    // darker border 0.1 wide.
    Put(object, Slab, Vec3{footprint.size.x - 0.2f, 0.022f, footprint.size.z - 0.2f}, Vec3{0.0f, 0.012f, 0.0f},
        Palette::MoneyLight);
}

void ShopZone(GameObject& object, const Footprint& footprint) {
    // The footprint gives only the size; the colours are the shop's own. The counter is drawn past
    // the zone's far edge, from 0.05 to 0.45 beyond it, so it takes no floor from the zone.
    Put(object, Slab, Vec3{footprint.size.x, 0.02f, footprint.size.z}, Vec3{0.0f, 0.01f, 0.0f}, Palette::Shop);
    Put(object, Slab, Vec3{footprint.size.x - 0.2f, 0.022f, footprint.size.z - 0.2f}, Vec3{0.0f, 0.012f, 0.0f},
        Shade(Palette::Shop, 1.12f));
    // A little counter with a cart on it at the far edge.
    Put(object, Box, Vec3{footprint.size.x * 0.8f, 0.9f, 0.4f}, Vec3{0.0f, 0.45f, 0.5f * footprint.size.z + 0.25f},
        Palette::Wood, true);
    Put(object, Box, Vec3{0.5f, 0.3f, 0.3f}, Vec3{0.0f, 1.05f, 0.5f * footprint.size.z + 0.25f}, Palette::Player);
}

void Door(GameObject& object, const Footprint& footprint) {
    // A low or thin footprint is raised to 2 high and 0.12 thick, so the door can still be seen.
    const float height = std::max(footprint.size.y, 2.0f);
    Put(object, Box, Vec3{footprint.size.x, height, std::max(footprint.size.z, 0.12f)}, Vec3{0.0f, 0.5f * height, 0.0f},
        Palette::Door);
    // The handle is 0.1 deeper than the door and so sticks out 0.05 on both faces.
    Put(object, Box, Vec3{0.08f, 0.08f, std::max(footprint.size.z, 0.12f) + 0.1f}, Vec3{0.3f * footprint.size.x, 1.0f, 0.0f},
        Palette::Metal);
}

void TutorialArrow(GameObject& object) {
    // The bobbing is done on this child, so it never disturbs where the arrow itself has been
    // placed.
    GameObject& bob = Part(object, "Bob");
    Put(bob, Box, Vec3{0.25f, 0.7f, 0.25f}, Vec3{0.0f, 1.1f, 0.0f}, Palette::Arrow);
    Put(bob, Sphere, Vec3{0.6f, 0.35f, 0.6f}, Vec3{0.0f, 0.65f, 0.0f}, Palette::Arrow);
    bob.AddComponent<ArrowBobLook>();
}

// A name shorter than the prefix simply does not match, as substr stops at its end.
bool Starts(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

}  // namespace

// The names are a contract with the code that creates the objects: renaming one changes how it is
// drawn. The first match wins, and an unknown name gets the plain footprint. "Wall " includes the
// space, so "Wall 3" matches but "Wall" alone does not.
void AddShape(GameObject& object, const Footprint& footprint) {
    const std::string_view name = object.Name();
    if (name == "Floor") return Floor(object, footprint);
    if (Starts(name, "Wall ")) return Wall(object, footprint);
    if (name == "PlayerModel") return PlayerModel(object, footprint);
    // The name "Model" is not enough here: only a capsule footprint makes it a mother, and with
    // another kind it falls through to the plain shape.
    if (name == "Model" && footprint.kind == ShapeKind::Capsule) return Mother(object, footprint);
    if (name == "Baby") return Baby(object, footprint, false);
    if (name == "BabyInDiapers") return Baby(object, footprint, true);
    if (name == "Dollar") return Dollar(object, footprint);
    if (name == "Bed") return Bed(object, footprint);
    if (name == "Conveyor") return Conveyor(object, footprint);
    if (name == "TransformationBox") return TransformationBox(object, footprint);
    if (name == "ChildTable") return ChildTable(object, footprint);
    if (name == "Marking") return BuyZoneMarking(object, footprint);
    if (Starts(name, "MoneyZone")) return MoneyZone(object, footprint);
    if (Starts(name, "Shop")) return ShopZone(object, footprint);
    if (Starts(name, "Door")) return Door(object, footprint);
    if (Starts(name, "TutorialArrow") || Starts(name, "Arrow")) return TutorialArrow(object);
    Plain(object, footprint);
}

}  // namespace Cradlewick::Level
