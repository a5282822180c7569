#include "level/ShopBuilding.h"

#include <string>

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
#include "shop/BirthSpeedModificationPresenter.h"
#include "shop/ModificationView.h"
#include "shop/MotherSpeedModificationPresenter.h"
#include "shop/PlayerSpeedModificationPresenter.h"
#include "shop/ShopButtonNames.h"
#include "shop/ShopPresenter.h"
#include "shop/ShopView.h"
#include "shop/ShopZone.h"
#include "stacks/TimerView.h"

namespace Cradlewick::Level {
namespace {

using Engine::GameObject;
using Engine::World;

Engine::Button& NamedButton(World& world, const char* name, Engine::Transform& parent, LevelScene& scene) {
    auto& button = world.CreateObject(name, &parent).AddComponent<Engine::Button>();
    scene.buttons[name] = &button;
    return button;
}

// One row of the panel: the track's buy button (named) with its price label.
ModificationView& TrackRow(World& world, GameObject& panel, const char* buttonName, LevelScene& scene) {
    GameObject& row = world.CreateObject(std::string(buttonName) + " row", &panel.GetTransform());
    Engine::Button& button = NamedButton(world, buttonName, row.GetTransform(), scene);
    auto& price = world.CreateObject(std::string(buttonName) + " price", &button.GetTransform()).AddComponent<Engine::Text>();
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
    ModificationView& birthRow = TrackRow(world, panel, ShopButtonNames::kBirthSpeed, scene);
    ModificationView& playerRow = TrackRow(world, panel, ShopButtonNames::kPlayerSpeed, scene);
    ModificationView& motherRow = TrackRow(world, panel, ShopButtonNames::kMotherSpeed, scene);

    GameObject& presenters = world.CreateObject("ShopPresenters");
    auto& birth = presenters.AddComponent<BirthSpeedModificationPresenter>();
    birth._view = &birthRow;
    birth._moneyHolder = scene.money;
    birth._mothedBeds = scene.bedList;
    auto& player = presenters.AddComponent<PlayerSpeedModificationPresenter>();
    player._view = &playerRow;
    player._moneyHolder = scene.money;
    player._movement = scene.movement;
    auto& mother = presenters.AddComponent<MotherSpeedModificationPresenter>();
    mother._view = &motherRow;
    mother._moneyHolder = scene.money;
    mother._spawner = scene.spawner;

    GameObject& zoneObject = world.CreateObject("ShopZone");
    zoneObject.GetTransform().SetPosition(OnFloor(shop.place.center));
    zoneObject.GetTransform().SetEulerAngles(Vec3{0.0f, shop.place.yaw, 0.0f});
    auto& box = zoneObject.AddComponent<Engine::BoxCollider>();
    box.SetSize(shop.place.size);
    box.SetTrigger(true);
    auto& zone = zoneObject.AddComponent<ShopZone>();
    GameObject& marking = world.CreateObject("ShopMarking", &zoneObject.GetTransform());
    AddLook(marking, Look::ShopZone, {ShapeKind::Slab, Vec3{shop.place.size.x, 0.02f, shop.place.size.y}, Vec3{0.0f}, Palette::Zone, false});
    GameObject& display = world.CreateObject("ShopWait", &zoneObject.GetTransform());
    auto& waitGroup = display.AddComponent<Engine::CanvasGroup>();
    auto& waitFill = display.AddComponent<Engine::Image>();
    auto& timerView = display.AddComponent<TimerView>();
    timerView._timerCanvasGroup = &waitGroup;
    timerView._timerImage = &waitFill;
    auto& presenter = zoneObject.AddComponent<ShopPresenter>();
    presenter._shopZone = &zone;
    presenter._shopView = &shopView;
    presenter._timerView = &timerView;
    presenter._joystickInput = scene.joystickInput;
    // The widget itself: switching it off also lets go of the stick, so the player stops at once.
    presenter._joystickCanvas = scene.joystick;
    presenter._waitTime = shop.waitTime;
    panel.SetActive(false);

    scene.shop = &presenter;
    scene.birthSpeed = &birth;
    scene.playerSpeed = &player;
    scene.motherSpeed = &mother;
}

}  // namespace Cradlewick::Level
