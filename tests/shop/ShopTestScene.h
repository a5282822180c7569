#pragma once
// The shop as a level builds it: a panel (inactive while closed) with one named buy button and price
// label per track and a named close button, the three track presenters outside the panel, and, for the
// panel tests, the shop's floor volume with its wait display and presenter.
#include <string>

#include "economy/MoneyHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/BirthSpeedRateModification.h"
#include "model/MotherSpeedRateModification.h"
#include "player/JoystickInput.h"
#include "player/PlayerMovement.h"
#include "shop/ModificationPresenter.h"
#include "shop/ModificationView.h"
#include "shop/PlayerSpeedModificationPresenter.h"
#include "shop/ShopButtonNames.h"
#include "shop/ShopPresenter.h"
#include "shop/ShopView.h"
#include "shop/ShopZone.h"
#include "stacks/TimerView.h"

namespace ShopTesting {

using Engine::GameObject;
using Engine::World;

struct TrackWidgets {
    ModificationView* view = nullptr;
    Engine::Button* button = nullptr;
    Engine::Text* price = nullptr;
};

struct ShopPanel {
    GameObject* object = nullptr;
    ShopView* view = nullptr;
    Engine::Button* close = nullptr;
    TrackWidgets birthSpeed, playerSpeed, motherSpeed;
};

inline TrackWidgets MakeTrackWidgets(World& world, GameObject& panel, const std::string& buttonName) {
    TrackWidgets w;
    GameObject& row = world.CreateObject(buttonName + " row", &panel.GetTransform());
    GameObject& button = world.CreateObject(buttonName, &row.GetTransform());
    w.button = &button.AddComponent<Engine::Button>();
    w.price = &world.CreateObject(buttonName + " price", &button.GetTransform()).AddComponent<Engine::Text>();
    w.view = &row.AddComponent<ModificationView>();
    w.view->_buyButton = w.button;
    w.view->_price = w.price;
    return w;
}

// Build inside a scope or scene.
inline ShopPanel MakePanel(World& world, bool shown) {
    ShopPanel p;
    p.object = &world.CreateObject("ShopPanel");
    p.close = &world.CreateObject(ShopButtonNames::kClose, &p.object->GetTransform()).AddComponent<Engine::Button>();
    p.view = &p.object->AddComponent<ShopView>();
    p.view->_closeButton = p.close;
    p.birthSpeed = MakeTrackWidgets(world, *p.object, ShopButtonNames::kBirthSpeed);
    p.playerSpeed = MakeTrackWidgets(world, *p.object, ShopButtonNames::kPlayerSpeed);
    p.motherSpeed = MakeTrackWidgets(world, *p.object, ShopButtonNames::kMotherSpeed);
    p.object->SetActive(shown);
    return p;
}

// Presenters of the bed and mother tracks without their sources of listeners: the generic presenter.
using BirthSpeedPresenter = ModificationPresenter<Cradlewick::Model::BirthSpeedRateModification, float>;
using MotherSpeedPresenter = ModificationPresenter<Cradlewick::Model::MotherSpeedRateModification, float>;

struct Presenters {
    BirthSpeedPresenter* birthSpeed = nullptr;
    PlayerSpeedModificationPresenter* playerSpeed = nullptr;
    MotherSpeedPresenter* motherSpeed = nullptr;
};

// The three presenters on one object outside the panel. Build inside a scope or scene.
inline Presenters MakePresenters(World& world, const ShopPanel& panel, MoneyHolder& holder, PlayerMovement& movement) {
    Presenters p;
    GameObject& object = world.CreateObject("ShopPresenters");
    p.birthSpeed = &object.AddComponent<BirthSpeedPresenter>();
    p.birthSpeed->_view = panel.birthSpeed.view;
    p.birthSpeed->_moneyHolder = &holder;
    p.playerSpeed = &object.AddComponent<PlayerSpeedModificationPresenter>();
    p.playerSpeed->_view = panel.playerSpeed.view;
    p.playerSpeed->_moneyHolder = &holder;
    p.playerSpeed->_movement = &movement;
    p.motherSpeed = &object.AddComponent<MotherSpeedPresenter>();
    p.motherSpeed->_view = panel.motherSpeed.view;
    p.motherSpeed->_moneyHolder = &holder;
    return p;
}

struct ShopFloor {
    ShopZone* zone = nullptr;
    ShopPresenter* presenter = nullptr;
    Engine::CanvasGroup* waitDisplay = nullptr;
    Engine::Image* waitFill = nullptr;
};

// A 2 m square shop volume at the origin with its wait display. Build inside a scope or scene.
inline ShopFloor MakeShopFloor(World& world, ShopView& panel, JoystickInput& input, Engine::Component& joystickCanvas) {
    ShopFloor f;
    GameObject& object = world.CreateObject("ShopZone");
    object.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec2{2.0f, 2.0f});
    f.zone = &object.AddComponent<ShopZone>();
    GameObject& display = world.CreateObject("ShopWait", &object.GetTransform());
    f.waitDisplay = &display.AddComponent<Engine::CanvasGroup>();
    f.waitFill = &display.AddComponent<Engine::Image>();
    auto& timerView = display.AddComponent<TimerView>();
    timerView._timerCanvasGroup = f.waitDisplay;
    timerView._timerImage = f.waitFill;
    f.presenter = &object.AddComponent<ShopPresenter>();
    f.presenter->_shopZone = f.zone;
    f.presenter->_shopView = &panel;
    f.presenter->_timerView = &timerView;
    f.presenter->_joystickInput = &input;
    f.presenter->_joystickCanvas = &joystickCanvas;
    return f;
}

// Clicks the button object called `name`, as scripted input does; says whether the button took it.
inline bool ClickByName(World& world, const std::string& name) {
    GameObject* object = world.Find(name);
    if (!object) return false;
    Engine::Button* button = object->GetComponent<Engine::Button>();
    return button && button->Click();
}

}  // namespace ShopTesting
