#include "level/IndicatorBuilding.h"

#include <string>

#include "economy/MoneyHolderTrigger.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelGeometry.h"
#include "stacks/StackView.h"

namespace Cradlewick::Level {
namespace {

using Engine::GameObject;
using Engine::World;

// Just above the zone's marking, so the ring reads as drawn on the floor where the player stands.
constexpr float kRingHeight = 0.1f;
// The badge places itself as the last item sets off, at the centre of the pile's top while that is
// still one item lower: it clears the last item (0.35 high) and a little more. The count hangs above
// the stack's items when it is full (a pile's whole height), or above its first place for a row.
constexpr float kBadgeAbovePile = 0.8f;
constexpr float kCountAboveStack = 0.6f;
// The count shows a step before the player reaches the zone, so it is read on the way in.
constexpr float kNearMargin = 1.5f;

}  // namespace

TimerView& AddTimerRing(StackInteractableZone& zone) {
    GameObject& owner = zone.GetGameObject();
    GameObject& ring = owner.GetWorld().CreateObject(owner.Name() + " timer", &owner.GetTransform());
    ring.GetTransform().SetLocalPosition(Vec3{0.0f, kRingHeight, 0.0f});
    auto& group = ring.AddComponent<Engine::CanvasGroup>();
    auto& fill = ring.AddComponent<Engine::Image>();
    auto& view = ring.AddComponent<TimerView>();
    view._timerCanvasGroup = &group;
    view._timerImage = &fill;
    view._interactableZone = &zone;
    return view;
}

StackMaxView& AddMaxBadge(StackPresenter& stack) {
    GameObject& owner = stack.GetGameObject();
    World& world = owner.GetWorld();
    GameObject& anchor = world.CreateObject(owner.Name() + " max", &owner.GetTransform());
    GameObject& badge = world.CreateObject(owner.Name() + " max badge", &anchor.GetTransform());
    auto& text = badge.AddComponent<Engine::Text>();
    text._style = Engine::TextStyle::Badge;
    text.SetText("MAX");
    auto& view = anchor.AddComponent<StackMaxView>();
    view._maxText = &badge;
    view._offsetY = kBadgeAbovePile;
    stack._stackUIView = &view;
    return view;
}

StackCapacityView& AddCapacityCount(StackPresenter& stack, GameObject& owner, const ZoneData& near,
                                    float fullHeight) {
    World& world = owner.GetWorld();
    GameObject& volume = world.CreateObject(stack.GetGameObject().Name() + " near", &owner.GetTransform());
    volume.GetTransform().SetLocalPosition(OnFloor(near.offset));
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.SetSize(near.size + Vec2{kNearMargin});
    box.SetTrigger(true);
    auto& trigger = volume.AddComponent<MoneyHolderTrigger>();

    GameObject& label = world.CreateObject(stack.GetGameObject().Name() + " count", &stack.GetTransform());
    const StackView& view = *stack._stackView;
    label.GetTransform().SetLocalPosition(view._stackContainer->LocalPosition() +
                                          Vec3{0.0f, fullHeight + kCountAboveStack, 0.0f});
    auto& group = label.AddComponent<Engine::CanvasGroup>();
    auto& text = label.AddComponent<Engine::Text>();
    text._style = Engine::TextStyle::Count;
    auto& count = label.AddComponent<StackCapacityView>();
    count._trigger = &trigger;
    count._capacityText = &text;
    count._canvasGroup = &group;
    stack._stackUIView = &count;
    return count;
}

}  // namespace Cradlewick::Level
