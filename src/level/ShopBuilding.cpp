/*
 * Builds the shop's panel, its floor zone and the presenters between them, and wires each to what
 * is already in the scene. The track table drives the panel: one pass makes a row of button and
 * price per track, a second makes the matching upgrade presenters. The zone's object carries the
 * trigger, the shop presenter and, as children, the marking, sign and wait display. Bed list,
 * spawner, movement, money and joystick are taken from the scene as they stand, so they must be
 * set before this runs.
 */
#include "level/ShopBuilding.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelGeometry.h"
#include "level/looks/Look.h"
#include "level/looks/Palette.h"
#include "player/JoystickInput.h"
#include "model/ModificationTypeTable.h"
#include "shop/ModificationView.h"
#include "shop/ShopButtonNames.h"
#include "shop/ShopPresenter.h"
#include "shop/ShopView.h"
#include "shop/ShopTracks.h"
#include "shop/ShopZone.h"
#include "stacks/TimerView.h"

namespace Cradlewick::Level {
namespace {

using Engine::GameObject;
using Engine::World;

// The name serves as the object's name and as the key in `scene.buttons`, so it must be unique: a
// second button of the same name would take the first one's entry.
Engine::Button& NamedButton(World& world, const std::string& name, Engine::Transform& parent, LevelScene& scene) {
    auto& button = world.CreateObject(name, &parent).AddComponent<Engine::Button>();
    scene.buttons[name] = &button;
    return button;
}

// One row of the panel: the track's buy button (named) with its price label.
ModificationView& TrackRow(World& world, GameObject& panel, const std::string& buttonName, LevelScene& scene) {
    // The row object carries the view, with the button under it and the price under the button, so
    // moving or hiding a row takes its label along.
    GameObject& row = world.CreateObject(buttonName + " row", &panel.GetTransform());
    Engine::Button& button = NamedButton(world, buttonName, row.GetTransform(), scene);
    auto& price = world.CreateObject(buttonName + " price", &button.GetTransform()).AddComponent<Engine::Text>();
    auto& view = row.AddComponent<ModificationView>();
    view._buyButton = &button;
    view._price = &price;
    return view;
}

}  // namespace

void BuildShop(World& world, const ShopData& shop, LevelScene& scene) {
    GameObject& panel = world.CreateObject("ShopPanel");
    auto& shopView = panel.AddComponent<ShopView>();
    shopView._closeButton = &NamedButton(world, ShopButtonNames::kClose, panel.GetTransform(), scene);
    // Every row of the panel first, then the presenters on one object, both in the table's order.
    const std::vector<Model::ModificationTypeRow>& table = Model::ModificationTypeRows();
    // Index i means the same track in the table, in `rows` and in `tracks`; the loop below pairs
    // view and presenter by it alone.
    std::vector<ModificationView*> rows;
    for (const Model::ModificationTypeRow& track : table)
        rows.push_back(&TrackRow(world, panel, std::string(track.buttonName), scene));

    // The presenters have an object of their own, outside the panel, so switching the panel off
    // does not switch them off too.
    GameObject& presenters = world.CreateObject("ShopPresenters");
    const UpgradeTrackScene listeners{scene.bedList, scene.spawner, scene.movement};
    std::vector<Engine::Ref<UpgradeTrack>> tracks;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The maker for the row's type adds its presenter to the shared object. View and money are
        // set before Wire hands it the scene's listeners.
        UpgradeTrack& track = ShopTracks::MakerOf(table[i].type)(presenters);
        track._view = rows[i];
        track._moneyHolder = scene.money;
        track.Wire(listeners);
        tracks.emplace_back(&track);
    }

    GameObject& zoneObject = world.CreateObject("ShopZone");
    zoneObject.GetTransform().SetPosition(OnFloor(shop.place.center));
    zoneObject.GetTransform().SetEulerAngles(Vec3{0.0f, shop.place.yaw, 0.0f});
    auto& box = zoneObject.AddComponent<Engine::BoxCollider>();
    box.SetSize(shop.place.size);
    // A trigger, so the player can walk into the zone; the counter's collider further down is left
    // solid.
    box.SetTrigger(true);
    auto& zone = zoneObject.AddComponent<ShopZone>();
    GameObject& marking = world.CreateObject("ShopMarking", &zoneObject.GetTransform());
    AddLook(marking, Look::ShopZone, {ShapeKind::Slab, Vec3{shop.place.size.x, 0.02f, shop.place.size.y}, Vec3{0.0f}, Palette::Zone, false});
    // Its name on a board behind the counter, which the zone's look puts at its far edge; the HUD draws
    // the label over the board.
    GameObject& sign = world.CreateObject("ShopSign", &zoneObject.GetTransform());
    // The zone's depth is its size.y, laid along local z. In a zone 3 deep the far edge is at 1.5,
    // so the sign stands at 2.05.
    sign.GetTransform().SetLocalPosition(Vec3{0.0f, 0.0f, 0.5f * shop.place.size.y + 0.55f});
    constexpr float kBoardHeight = 2.1f;
    AddLook(sign, Look::ShopSign,
            {ShapeKind::Box, Vec3{1.7f, 0.62f, 0.1f}, Vec3{0.0f, kBoardHeight, 0.0f}, Palette::SignBoard, false});
    GameObject& signLabel = world.CreateObject("ShopSignLabel", &sign.GetTransform());
    // The board is 0.1 thick, so its face is 0.05 in front of its middle; at -0.1 the label hangs
    // 0.05 clear of it, on the side towards the zone.
    signLabel.GetTransform().SetLocalPosition(Vec3{0.0f, kBoardHeight, -0.1f});
    auto& signText = signLabel.AddComponent<Engine::Text>();
    signText._style = Engine::TextStyle::Plain;
    signText.SetText("SHOP");
    GameObject& display = world.CreateObject("ShopWait", &zoneObject.GetTransform());
    auto& waitGroup = display.AddComponent<Engine::CanvasGroup>();
    auto& waitFill = display.AddComponent<Engine::Image>();
    auto& timerView = display.AddComponent<TimerView>();
    timerView._timerCanvasGroup = &waitGroup;
    timerView._timerImage = &waitFill;
    // The counter is solid; the mothers' mesh already leaves it out.
    const FloorRect counter = ShopCounter(shop);
    // Stands at the root, not under the zone, since its centre and yaw are set as a world
    // placement of their own.
    GameObject& counterObject = world.CreateObject("ShopCounter");
    counterObject.GetTransform().SetPosition(OnFloor(counter.center));
    counterObject.GetTransform().SetEulerAngles(Vec3{0.0f, counter.yaw, 0.0f});
    counterObject.AddComponent<Engine::BoxCollider>().SetSize(counter.size);
    auto& presenter = zoneObject.AddComponent<ShopPresenter>();
    presenter._shopZone = &zone;
    presenter._shopView = &shopView;
    presenter._timerView = &timerView;
    presenter._joystickInput = scene.joystickInput;
    // The widget itself: switching it off also lets go of the stick, so the player stops at once.
    presenter._joystickCanvas = scene.joystick;
    presenter._waitTime = shop.waitTime;
    // Closed from the start. This comes last, once the buttons and rows under the panel are made
    // and wired.
    panel.SetActive(false);

    scene.shop = &presenter;
    scene.tracks = std::move(tracks);
}

}  // namespace Cradlewick::Level
