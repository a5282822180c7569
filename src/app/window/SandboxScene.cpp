/*
 * Builds a small furnished ward from primitive shapes and wires a walking player, a follow camera
 * and HUD labels into it. LoadSandboxScene does this in one LoadScene callback: helpers turn
 * positions and sizes into objects with shapes and, for solid furniture, flat colliders, and
 * components are then joined by pointer. At run time input passes from the joystick through
 * JoystickInput to PlayerMovement, the virtual camera follows the player's transform, and
 * SandboxBelt scrolls its material. SandboxHud refers back to a few of the objects and turns them
 * into labels when asked. The ground is the x-z plane, with y up.
 */
#include "app/window/SandboxScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Material.h"
#include "engine/scene/Shape.h"
#include "model/StackableTypes.h"
#include "player/JoystickInput.h"
#include "player/Player.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerMovement.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackHolder.h"

// Scrolls the belt's stripes, as the conveyor's belt will once it exists.
class SandboxBelt final : public Engine::Component {
public:
    // The same Material that the belt's Shape points to; the scrolling shows because both share
    // it. Once it is gone, the offset still advances but nothing is written.
    Engine::Ref<Engine::Material> _material;
    float _speed = 0.8f;

protected:
    void OnUpdate(float deltaTime) override {
        // Scaled by elapsed time, so the speed does not depend on the frame rate: at 60 frames a
        // second each step adds about 0.8 / 60 = 0.013.
        _offset += _speed * deltaTime;
        if (Engine::Material* material = _material.Get()) material->SetTextureOffset("_MainTex", {0.0f, _offset});
    }

private:
    float _offset = 0.0f;
};

namespace Cradlewick::App {

using Engine::Color;
using Engine::GameObject;
using Engine::ShapeKind;
using Engine::Vec3;

namespace {

namespace Palette {
constexpr Color kFloorA1{0.97f, 0.94f, 0.89f, 1.0f};
constexpr Color kFloorA2{0.93f, 0.89f, 0.83f, 1.0f};
constexpr Color kFloorB1{0.88f, 0.95f, 0.96f, 1.0f};
constexpr Color kFloorB2{0.81f, 0.90f, 0.93f, 1.0f};
constexpr Color kWall{0.98f, 0.98f, 0.99f, 1.0f};
constexpr Color kWallBase{0.47f, 0.76f, 0.80f, 1.0f};
constexpr Color kBed{0.60f, 0.79f, 0.96f, 1.0f};
constexpr Color kSheet{0.99f, 0.99f, 1.0f, 1.0f};
constexpr Color kBlanket{0.80f, 0.90f, 0.99f, 1.0f};
constexpr Color kSkin{0.99f, 0.84f, 0.72f, 1.0f};
constexpr Color kHair{0.42f, 0.30f, 0.26f, 1.0f};
// The visitors index this with (row + i) % 3, so the number of entries and that divisor belong
// together.
constexpr Color kGowns[] = {{0.98f, 0.74f, 0.82f, 1.0f}, {0.79f, 0.73f, 0.96f, 1.0f}, {0.73f, 0.91f, 0.79f, 1.0f}};
constexpr Color kBaby{1.0f, 0.73f, 0.79f, 1.0f};
constexpr Color kDiaper{0.90f, 0.95f, 1.0f, 1.0f};
constexpr Color kMoney{0.42f, 0.77f, 0.45f, 1.0f};
constexpr Color kScrubs{0.27f, 0.63f, 0.82f, 1.0f};
constexpr Color kEye{0.20f, 0.22f, 0.30f, 1.0f};
constexpr Color kBelt{0.56f, 0.62f, 0.70f, 1.0f};
constexpr Color kMetal{0.82f, 0.85f, 0.89f, 1.0f};
constexpr Color kPot{0.89f, 0.58f, 0.45f, 1.0f};
constexpr Color kLeaves{0.45f, 0.74f, 0.47f, 1.0f};
constexpr Color kZoneLine{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kZoneFill{0.40f, 0.78f, 0.48f, 0.55f};
constexpr Color kTable{0.99f, 0.86f, 0.60f, 1.0f};
}  // namespace Palette

constexpr float kWallHeight = 1.6f;
constexpr float kWallThickness = 0.3f;
// Edge of a floor tile in world units. The wall coordinates in LoadSandboxScene are plain numbers
// that assume 2: six columns starting at x = -6 end at x = 6.
constexpr float kTile = 2.0f;

// Each call adds another Shape component, so one object can be composed of several, each shifted
// by center in the object's own space. Sizes are full extents, not halves: a box 0.42 high centred
// at 0.21 stands on y = 0. The returned reference is for what the parameters leave out, such as
// the belt's material.
Engine::Shape& AddShape(GameObject& object, ShapeKind kind, const Vec3& size, const Vec3& center, const Color& color,
                        bool shadow = false) {
    auto& shape = object.AddComponent<Engine::Shape>();
    shape._kind = kind;
    shape._size = size;
    shape._center = center;
    shape._color = color;
    shape._blobShadow = shadow;
    return shape;
}

// position and yaw are relative to parent, or to the world when parent is null. Yaw is in degrees
// about y; 0 leaves the rotation as created.
GameObject& Make(Engine::World& world, const std::string& name, const Vec3& position, Engine::Transform* parent = nullptr,
                 float yaw = 0.0f) {
    GameObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    if (yaw != 0.0f) object.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return object;
}

// A floor area of 2 x 2 tiles in two alternating tints, its top at y = 0.
void Floor(Engine::World& world, float x0, float z0, int columns, int rows, const Color& a, const Color& b) {
    GameObject& area = Make(world, "Floor", {x0, 0.0f, z0});
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            // Centres lie half a tile in from the corner (x0, z0): with x0 = -6, column 0 is
            // centred at x = -5 and column 5 at x = 5.
            GameObject& tile = Make(world, "Tile", {(i + 0.5f) * kTile, 0.0f, (j + 0.5f) * kTile}, &area.GetTransform());
            // An even i + j takes b and an odd one a, so tiles that share an edge differ.
            AddShape(tile, ShapeKind::Slab, {kTile, 0.2f, kTile}, {0.0f, -0.1f, 0.0f}, (i + j) % 2 ? a : b);
        }
}

// A white wall from `from` to `to` on the floor, with a coloured base and a solid footprint.
void Wall(Engine::World& world, const Engine::Vec2& from, const Engine::Vec2& to) {
    const Engine::Vec2 middle = (from + to) * 0.5f;
    const Engine::Vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // The wall's length runs along its local z, so yaw is measured from +z, and the y of a Vec2
    // stands for world z. From (-6, 10) to (-1.6, 10), along is (4.4, 0), which gives length 4.4
    // and a yaw of 90 degrees.
    const float yaw = glm::degrees(std::atan2(along.x, along.y));  // +z turned toward +x
    GameObject& wall = Make(world, "Wall", {middle.x, 0.0f, middle.y}, nullptr, yaw);
    // The added thickness carries each end half a thickness past its point, so walls that meet at
    // a corner fill it without a notch. It also narrows the doorway between x = -1.6 and 1.6 from
    // 3.2 to 2.9.
    AddShape(wall, ShapeKind::Box, {kWallThickness, kWallHeight, length + kWallThickness},
             {0.0f, kWallHeight * 0.5f, 0.0f}, Palette::kWall);
    // Slightly larger than the wall, so the base stands 0.03 proud on each side. Faces in the same
    // plane would flicker against each other.
    AddShape(wall, ShapeKind::Box, {kWallThickness + 0.06f, 0.32f, length + kWallThickness + 0.06f}, {0.0f, 0.16f, 0.0f},
             Palette::kWallBase);
    // The collider is flat: its two sizes are the local x and z extents, and they have to repeat
    // those of the box above for the footprint to match what is drawn.
    wall.AddComponent<Engine::BoxCollider>().SetSize({kWallThickness, length + kWallThickness});
}

// Builds upward from the feet at y = 0: the body reaches 1.32 and the head is centred at 1.52. The
// eyes sit at positive z and the hair slightly behind, so the figure faces its local +z, which is
// what a caller's yaw turns. No collider is added here; the player gets one on its parent object.
GameObject& Person(Engine::World& world, const std::string& name, const Vec3& position, Engine::Transform* parent,
                   const Color& clothes, bool shadow) {
    GameObject& person = Make(world, name, position, parent);
    AddShape(person, ShapeKind::Capsule, {0.72f, 1.32f, 0.62f}, {0.0f, 0.66f, 0.0f}, clothes, shadow);
    AddShape(person, ShapeKind::Sphere, {0.52f, 0.52f, 0.52f}, {0.0f, 1.52f, 0.0f}, Palette::kSkin);
    AddShape(person, ShapeKind::Sphere, {0.56f, 0.34f, 0.56f}, {0.0f, 1.68f, -0.04f}, Palette::kHair);
    for (float side : {-1.0f, 1.0f})
        AddShape(person, ShapeKind::Box, {0.07f, 0.09f, 0.04f}, {side * 0.1f, 1.55f, 0.245f}, Palette::kEye);
    return person;
}

// position is the point the baby stands on, in the parent's space. A blob shadow is given only
// without a parent, when the baby stands on the floor by itself; those on the belt and the baby
// bed are covered by the shadow of the furniture.
GameObject& Baby(Engine::World& world, const Vec3& position, Engine::Transform* parent, bool diapered) {
    GameObject& baby = Make(world, "Baby", position, parent);
    AddShape(baby, ShapeKind::Capsule, {0.26f, 0.36f, 0.26f}, {0.0f, 0.18f, 0.0f}, Palette::kBaby, parent == nullptr);
    AddShape(baby, ShapeKind::Sphere, {0.22f, 0.22f, 0.22f}, {0.0f, 0.42f, 0.0f}, Palette::kBaby);
    if (diapered) AddShape(baby, ShapeKind::Cylinder, {0.29f, 0.12f, 0.29f}, {0.0f, 0.1f, 0.0f}, Palette::kDiaper);
    return baby;
}

// A bed along x with its head at the wall side (-x), optionally with a mother lying in it.
GameObject& Bed(Engine::World& world, const Vec3& position, float yaw, const Color* mother) {
    GameObject& bed = Make(world, "Bed", position, nullptr, yaw);
    AddShape(bed, ShapeKind::Box, {2.1f, 0.42f, 1.1f}, {0.0f, 0.21f, 0.0f}, Palette::kBed, true);
    AddShape(bed, ShapeKind::Box, {1.95f, 0.16f, 0.98f}, {0.02f, 0.5f, 0.0f}, Palette::kSheet);
    AddShape(bed, ShapeKind::Box, {0.12f, 0.7f, 1.1f}, {-1.0f, 0.35f, 0.0f}, Palette::kBed);
    AddShape(bed, ShapeKind::Box, {0.42f, 0.14f, 0.7f}, {-0.7f, 0.64f, 0.0f}, Palette::kSheet);
    // A null mother means an empty bed. Otherwise it points to the gown's colour, which is copied
    // into the shape, so the pointer is not kept.
    if (mother) {
        // Lying: her local up turned to the bed's -x, the head on the pillow.
        GameObject& lying = Make(world, "Mother", {-0.62f, 0.78f, 0.0f}, &bed.GetTransform());
        // After this turn a local point (x, y) lands at (-0.62 - y, 0.78 + x) in the bed. The
        // body's centre at y = -0.66 comes to bed x = 0.04, and the head's at y = 0.22 comes to
        // -0.84, over the pillow.
        lying.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        AddShape(lying, ShapeKind::Capsule, {0.7f, 1.32f, 0.6f}, {0.0f, -0.66f, 0.0f}, *mother);
        AddShape(lying, ShapeKind::Sphere, {0.5f, 0.5f, 0.5f}, {0.0f, 0.22f, 0.0f}, Palette::kSkin);
        AddShape(lying, ShapeKind::Sphere, {0.54f, 0.3f, 0.54f}, {-0.05f, 0.32f, 0.0f}, Palette::kHair);
        AddShape(bed, ShapeKind::Box, {1.15f, 0.36f, 1.04f}, {0.4f, 0.72f, 0.0f}, Palette::kBlanket);
    } else {
        AddShape(bed, ShapeKind::Box, {0.9f, 0.1f, 1.02f}, {0.5f, 0.62f, 0.0f}, Palette::kBlanket);
    }
    bed.AddComponent<Engine::BoxCollider>().SetSize({2.1f, 1.1f});
    return bed;
}

void Notes(Engine::World& world, const Vec3& position, int count) {
    GameObject& pile = Make(world, "Notes", position);
    for (int i = 0; i < count; ++i) {
        // Notes are 0.06 thick and 0.07 apart, which leaves a thin gap between them. As 37 % 9 is
        // 1, the twist runs -4, -3 and so on up to 4 degrees and starts over at the tenth note. It
        // is computed rather than random, so a pile looks the same on each load.
        GameObject& note = Make(world, "Note", {0.0f, 0.03f + 0.07f * static_cast<float>(i), 0.0f}, &pile.GetTransform(),
                                static_cast<float>((i * 37) % 9) - 4.0f);
        // Only the lowest note casts a blob shadow, one for the whole pile.
        AddShape(note, ShapeKind::Slab, {0.5f, 0.06f, 0.26f}, Vec3{0.0f}, Palette::kMoney, i == 0);
    }
}

void Plant(Engine::World& world, const Vec3& position) {
    GameObject& plant = Make(world, "Plant", position);
    AddShape(plant, ShapeKind::Cylinder, {0.55f, 0.5f, 0.55f}, {0.0f, 0.25f, 0.0f}, Palette::kPot, true);
    AddShape(plant, ShapeKind::Sphere, {0.8f, 0.75f, 0.8f}, {0.0f, 0.85f, 0.0f}, Palette::kLeaves);
    AddShape(plant, ShapeKind::Sphere, {0.5f, 0.5f, 0.5f}, {0.15f, 1.2f, 0.1f}, Palette::kLeaves);
    // Sized to the pot, 0.55 across, and not to the leaves, 0.8 across, so a body can come in
    // under their rim.
    plant.AddComponent<Engine::CircleCollider>().SetRadius(0.3f);
}

// A square outline of dashes on the floor with a fill that grows as the zone is paid.
void BuyZone(Engine::World& world, const Vec3& position, float side, float paid) {
    GameObject& zone = Make(world, "BuyZone", position);
    const int dashes = 5;
    const float step = side / dashes;
    for (int edge = 0; edge < 4; ++edge) {
        // Each edge object is turned a further quarter about the zone's centre, so the one row of
        // dashes at -side / 2 serves all four sides.
        GameObject& line = Make(world, "Edge", Vec3{0.0f}, &zone.GetTransform(), 90.0f * static_cast<float>(edge));
        for (int d = 0; d < dashes; ++d) {
            // Centres the dashes within equal steps: for a side of 2.6 the step is 0.52 and x runs
            // from -1.04 to 1.04.
            const float x = -0.5f * side + (d + 0.5f) * step;
            AddShape(line, ShapeKind::Slab, {step * 0.62f, 0.02f, 0.16f}, {x, 0.02f, -0.5f * side}, Palette::kZoneLine);
        }
    }
    // The square root makes the filled area, not its edge, proportional to paid: 0.35 of a 2.6
    // zone gives 2.6 * 0.86 * 0.592, about 1.32. paid is a fraction from 0 to 1; at 1 the fill is
    // about 2.24 wide and still inside the dashes.
    const float fill = side * 0.86f * std::sqrt(paid);
    AddShape(zone, ShapeKind::Slab, {fill, 0.02f, fill}, {0.0f, 0.015f, 0.0f}, Palette::kZoneFill);
}

// Labels with fixed sample texts. LoadSandboxScene fills the anchors while it builds, and
// CollectLabels turns them into HUD labels.
class SandboxHud final : public Render::HudModel {
public:
    struct Anchor {
        Engine::Ref<Engine::Transform> at;
        Vec3 offset;
        std::string text;
        float size;
        Color color;
    };
    std::vector<Anchor> anchors;
    std::string balance = "120";

    // Appends to labels without clearing it: the balance pill first, then the anchors in their
    // order.
    void CollectLabels(std::vector<Render::HudLabel>& labels) override {
        Render::HudLabel pill;
        pill.anchor = Render::HudLabel::Anchor::Screen;
        pill.screen = {0.5f, 0.945f};
        pill.text = balance;
        pill.size = 34.0f;
        pill.color = {0.20f, 0.27f, 0.36f, 1.0f};
        pill.look = Render::HudLabel::Look::Pill;
        pill.note = true;
        labels.push_back(pill);
        for (const Anchor& anchor : anchors) {
            const Engine::Transform* at = anchor.at.Get();
            // An object destroyed since the anchor was made reads as null, and its label is left
            // out.
            if (!at) continue;
            Render::HudLabel label;
            // Read anew on each call, so the label follows a moving object. The offset is in world
            // axes and does not turn with the object.
            label.world = at->Position() + anchor.offset;
            label.text = anchor.text;
            label.size = anchor.size;
            label.color = anchor.color;
            labels.push_back(label);
        }
    }
};

}  // namespace

// With these constants the result is 27 * 0.788 = 21.3 up and 3 - 27 * 0.616 = -13.6 along z,
// behind the player. Looking 52 degrees down from there, the view meets the floor 16.6 ahead of
// the camera, which is kLookAhead in front of the player. The cameras must be given the same
// pitch, or the aim leaves that point.
Engine::Vec3 GameplayCameraRig::Offset() {
    const float pitch = glm::radians(kPitchDegrees);
    return Vec3{0.0f, kDistance * std::sin(pitch), kLookAhead - kDistance * std::cos(pitch)};
}

SandboxScene LoadSandboxScene(Engine::World& world, const SandboxSettings& settings) {
    // Static because the stack is handed its address and goes on using it after this function has
    // returned.
    static const Cradlewick::Model::StackableTypes kCarried{
        {Cradlewick::Model::StackableType::Baby, Cradlewick::Model::StackableType::BabyInDiapers}};
    SandboxScene scene;
    auto hud = std::make_unique<SandboxHud>();
    // scene and hud are captured by reference, so the handles and the label anchors are filled in
    // by this callback. Inside it, a component is made before the ones that are given its address.
    world.LoadScene([&](Engine::World& w) {
        scene.input = &w.CreateObject("Input").AddComponent<Engine::InputSource>();
        scene.joystick = &w.CreateObject("Joystick").AddComponent<Engine::Joystick>();
        scene.joystick->_input = scene.input;
        scene.joystick->_radius = settings.joystickRadius;
        scene.joystick->_deadZone = 0.08f;

        // Two areas: the first ward and the next room through a doorway.
        Floor(w, -6.0f, -12.0f, 6, 11, Palette::kFloorA1, Palette::kFloorA2);
        Floor(w, -6.0f, 10.0f, 6, 5 + settings.busyRows, Palette::kFloorB1, Palette::kFloorB2);
        // Equals the far end of the second floor, 10 + 2 * (5 + busyRows): with three busy rows
        // both come to 26.
        const float back = 20.0f + kTile * static_cast<float>(settings.busyRows);
        Wall(w, {-6.0f, -12.0f}, {-6.0f, back});
        Wall(w, {6.0f, -12.0f}, {6.0f, back});
        Wall(w, {-6.0f, back}, {6.0f, back});
        Wall(w, {-6.0f, 10.0f}, {-1.6f, 10.0f});
        Wall(w, {1.6f, 10.0f}, {6.0f, 10.0f});

        // Beds along the left wall, one with a mother in it.
        for (int i = 0; i < 3; ++i)
            Bed(w, {-4.75f, 0.0f, -1.0f + 3.2f * static_cast<float>(i)}, 0.0f, i == 1 ? &Palette::kGowns[0] : nullptr);
        // A mother waiting by the door.
        Person(w, "Mother", {-1.2f, 0.0f, 7.6f}, nullptr, Palette::kGowns[1], true)
            .GetTransform()
            .SetLocalEulerAngles({0.0f, 160.0f, 0.0f});

        // The belt along the right wall, babies riding it.
        GameObject& conveyor = Make(w, "Conveyor", {4.6f, 0.0f, 0.5f});
        AddShape(conveyor, ShapeKind::Box, {1.3f, 0.55f, 4.6f}, {0.0f, 0.275f, 0.0f}, Palette::kMetal, true);
        GameObject& belt = Make(w, "Belt", {0.0f, 0.56f, 0.0f}, &conveyor.GetTransform());
        auto& beltMaterial = belt.AddComponent<Engine::Material>();
        Engine::Shape& beltShape = AddShape(belt, ShapeKind::Slab, {1.0f, 0.04f, 4.4f}, Vec3{0.0f}, Palette::kBelt);
        beltShape._material = &beltMaterial;
        belt.AddComponent<SandboxBelt>()._material = &beltMaterial;
        // A housing across the belt, from z = 0.05 to 1.15. The two babies below stand on either
        // side of it, bare before and in diapers after, at y = 0.58, which is the top of the belt:
        // 0.56 plus half of 0.04.
        AddShape(conveyor, ShapeKind::Box, {1.45f, 1.0f, 1.1f}, {0.0f, 0.95f, 0.6f}, Palette::kBed);
        Baby(w, {0.0f, 0.58f, -1.4f}, &conveyor.GetTransform(), false);
        Baby(w, {0.0f, 0.58f, 1.7f}, &conveyor.GetTransform(), true);
        conveyor.AddComponent<Engine::BoxCollider>().SetSize({1.3f, 4.6f});

        // The baby bed with babies in diapers waiting.
        GameObject& table = Make(w, "BabyBed", {3.9f, 0.0f, 6.8f});
        AddShape(table, ShapeKind::Box, {2.0f, 0.7f, 1.2f}, {0.0f, 0.35f, 0.0f}, Palette::kTable, true);
        AddShape(table, ShapeKind::Box, {1.85f, 0.1f, 1.05f}, {0.0f, 0.74f, 0.0f}, Palette::kSheet);
        for (int i = 0; i < 2; ++i) Baby(w, {-0.5f + 0.9f * static_cast<float>(i), 0.78f, 0.0f}, &table.GetTransform(), true);
        table.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 1.2f});

        // Notes the mothers paid.
        Notes(w, {1.2f, 0.0f, -3.8f}, 6);
        Notes(w, {2.0f, 0.0f, -3.6f}, 3);

        Plant(w, {-5.3f, 0.0f, 9.2f});
        Plant(w, {-5.3f, 0.0f, -5.0f});
        // A waiting bench by the entrance.
        GameObject& bench = Make(w, "Bench", {-4.9f, 0.0f, -8.0f});
        AddShape(bench, ShapeKind::Box, {0.8f, 0.45f, 2.6f}, {0.0f, 0.225f, 0.0f}, Palette::kTable, true);
        AddShape(bench, ShapeKind::Box, {0.18f, 0.6f, 2.6f}, {-0.31f, 0.7f, 0.0f}, Palette::kTable);
        bench.AddComponent<Engine::BoxCollider>().SetSize({0.8f, 2.6f});
        Plant(w, {5.3f, 0.0f, -5.3f});
        Plant(w, {5.3f, 0.0f, 19.3f + kTile * static_cast<float>(settings.busyRows)});

        // The next room: a bed to buy.
        BuyZone(w, {-3.6f, 0.0f, 14.0f}, 2.6f, 0.35f);
        // BuyZone returns nothing, so this empty object gives the cost label a transform to refer
        // to.
        GameObject& zoneLabel = Make(w, "BuyZoneLabel", {-3.6f, 0.1f, 14.0f});
        // Turned half round, so the head, at local -x, points to the right wall.
        Bed(w, {3.8f, 0.0f, 13.0f}, 180.0f, &Palette::kGowns[2]);

        for (int row = 0; row < settings.busyRows; ++row) {
            // Rows are one tile apart, so the last stands 2 short of the back wall. Each adds
            // three visitors, 24 notes and three babies, with gowns and diapers varied by row + i.
            // None of them has a collider.
            const float z = 20.0f + kTile * static_cast<float>(row);
            for (int i = 0; i < 3; ++i) {
                const float x = -3.6f + 3.6f * static_cast<float>(i);
                Person(w, "Visitor", {x - 0.9f, 0.0f, z}, nullptr, Palette::kGowns[(row + i) % 3], true);
                Notes(w, {x + 0.6f, 0.0f, z - 0.5f}, 8);
                Baby(w, {x + 0.8f, 0.0f, z + 0.5f}, nullptr, (row + i) % 2 == 0);
            }
        }

        // The player: a body that the physics moves, a model that turns to the walking direction.
        GameObject& stackObject = w.CreateObject("PlayerStack");
        Engine::Transform& container = w.CreateObject("PlayerStackContainer", &stackObject.GetTransform()).GetTransform();
        auto& stackView = stackObject.AddComponent<StackHolder>();
        stackView._stackContainer = &container;
        stackView._animationDuration = 0.3f;
        stackView._sortMoveDuration = 0.3f;
        auto& stack = stackObject.AddComponent<PlayerStackPresenter>();
        stack._stackView = &stackView;
        stack._stackCapacity = 5;
        stack._allTypesThatCanBeAdded = {&kCarried};

        // The rigidbody, collider and movement sit on this outer object, the shapes and the
        // animation on its child. Movement is handed the child's transform separately, so turning
        // the figure need not turn the body or the camera's follow target.
        GameObject& player = Make(w, "Player", settings.playerStart);
        scene.player = &player.GetTransform();
        player.AddComponent<Engine::Rigidbody>();
        player.AddComponent<Engine::CircleCollider>().SetRadius(0.4f);
        player.AddComponent<Player>();
        GameObject& model = Person(w, "Model", Vec3{0.0f}, &player.GetTransform(), Palette::kScrubs, true);
        model.AddComponent<Engine::Animator>();
        auto& animation = model.AddComponent<PlayerAnimation>();
        animation._playerStack = &stack;
        auto& movement = player.AddComponent<PlayerMovement>();
        movement._animation = &animation;
        movement._playerModel = &model.GetTransform();
        movement._speed = 5.0f;
        auto& joystickInput = player.AddComponent<JoystickInput>();
        joystickInput._movement = &movement;
        joystickInput._joystick = scene.joystick;

        // The camera: the real one driven by the brain from the gameplay virtual camera.
        GameObject& cameraObject = Make(w, "MainCamera", settings.playerStart + GameplayCameraRig::Offset());
        cameraObject.GetTransform().SetEulerAngles({GameplayCameraRig::kPitchDegrees, 0.0f, 0.0f});
        cameraObject.AddComponent<Engine::Camera>()._fieldOfView = GameplayCameraRig::kFieldOfView;
        scene.brain = &cameraObject.AddComponent<Engine::CameraBrain>();
        GameObject& gameplay = Make(w, "GameplayCamera", Vec3{0.0f});
        gameplay.GetTransform().SetEulerAngles({GameplayCameraRig::kPitchDegrees, 0.0f, 0.0f});
        auto& virtualCamera = gameplay.AddComponent<Engine::VirtualCamera>();
        virtualCamera._follow = &player.GetTransform();
        virtualCamera._followOffset = GameplayCameraRig::Offset();
        virtualCamera._fieldOfView = GameplayCameraRig::kFieldOfView;

        const Color white{1.0f, 1.0f, 1.0f, 1.0f};
        // The texts are samples, though 2/6 agrees with the two babies placed on the table. The
        // 0.6 in the conveyor's offset centres MAX over the housing, which is shifted by the same
        // amount.
        hud->anchors.push_back({&table.GetTransform(), {0.0f, 1.6f, 0.0f}, "2/6", 28.0f, white});
        hud->anchors.push_back({&zoneLabel.GetTransform(), Vec3{0.0f}, "150", 40.0f, white});
        hud->anchors.push_back({&conveyor.GetTransform(), {0.0f, 1.9f, 0.6f}, "MAX", 26.0f, {1.0f, 0.86f, 0.35f, 1.0f}});
    });
    scene.hud = std::move(hud);
    return scene;
}

}  // namespace Cradlewick::App
