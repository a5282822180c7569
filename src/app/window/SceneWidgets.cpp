/*
 * Collects weak handles to a level's widgets by a depth-first walk from each root transform.
 * Refresh decides whether a walk is due, empties the lists, finds the shop panel, and only then
 * lets Walk fill the lists, since Walk stops at the panel. The icon of the enclosing buy zone is
 * passed down the recursion, so a price text can be told from other texts.
 */
#include "app/window/SceneWidgets.h"

#include <algorithm>

#include "economy/BuyZonePresenter.h"
#include "economy/BuyZoneView.h"
#include "economy/UnlockableObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hospital/ChildConveyor.h"
#include "model/ModificationTypeTable.h"
#include "shop/ShopPresenter.h"
#include "shop/ShopView.h"

namespace Cradlewick::App {
namespace {

// A type without a row gives table.size(), which is past each real index and so sorts last.
std::size_t TableIndex(const UpgradeTrack& track) {
    const auto& table = Model::ModificationTypeRows();
    std::size_t i = 0;
    while (i < table.size() && table[i].type != track.Type()) ++i;
    return i;
}

Render::HudIcon IconOf(const UnlockableObject* target) {
    if (!target) return Render::HudIcon::None;
    switch (target->Type()) {
        case UnlockableObjectType::HospitalBed: return Render::HudIcon::Bed;
        case UnlockableObjectType::Conveyour: return Render::HudIcon::Conveyor;
        case UnlockableObjectType::BabyBed: return Render::HudIcon::Crib;
        case UnlockableObjectType::Platform: return Render::HudIcon::Wing;
    }
    return Render::HudIcon::None;
}

}  // namespace

void SceneWidgets::Refresh(Engine::World& world, bool force) {
    ++_framesSinceWalk;
    // A changed count is stored only when a walk happens, so a change seen 3 calls after a walk
    // stays pending until the 15th. The counter starts at 15, which lets the first call through.
    if (!force && (world.ObjectCount() == _objectCount || _framesSinceWalk < kRefreshFrames)) return;
    _objectCount = world.ObjectCount();
    _framesSinceWalk = 0;
    texts.clear();
    images.clear();
    shopView.Reset();
    shopPresenter.Reset();
    tracks.clear();
    conveyors.clear();
    // The panel first, so the walk can leave its widgets out.
    for (Engine::Transform* root : world.RootTransforms()) {
        if (shopView) break;
        if (ShopView* view = root->GetGameObject().GetComponentInChildren<ShopView>(true)) shopView = view;
    }
    for (Engine::Transform* root : world.RootTransforms()) Walk(*root, std::nullopt);
    // Tracks with equal index keep the order the walk found them in.
    std::stable_sort(tracks.begin(), tracks.end(), [](const auto& a, const auto& b) { return TableIndex(*a) < TableIndex(*b); });
}

// Climbs from the object through its parents until it meets the panel; with no live panel the
// answer is false.
bool SceneWidgets::InShopPanel(const Engine::Transform& object) const {
    const ShopView* view = shopView.Get();
    if (!view) return false;
    for (const Engine::Transform* at = &object; at; at = at->Parent())
        if (at == &view->GetTransform()) return true;
    return false;
}

// Skips the panel's whole subtree, whatever components it holds. The icon is passed by value, so a
// zone affects its own object and descendants but not its siblings.
void SceneWidgets::Walk(Engine::Transform& transform, std::optional<Render::HudIcon> buys) {
    if (shopView && &transform == &shopView->GetTransform()) return;
    Engine::GameObject& object = transform.GetGameObject();
    // A nested zone replaces the outer one's icon. A zone with no known target still sets the
    // optional, holding None, so its price is marked as a cost without an icon.
    if (const auto* zone = object.GetComponent<BuyZonePresenter>()) buys = IconOf(zone->UnlockableObject());
    // Only texts on the very object that carries the view count as the price; other texts under
    // the zone stay ordinary.
    const bool cost = buys && object.GetComponent<BuyZoneView>();
    for (const auto& component : object.Components()) {
        Engine::Component* raw = component.get();
        if (auto* text = dynamic_cast<Engine::Text*>(raw))
            texts.push_back({text, cost, cost ? *buys : Render::HudIcon::None});
        else if (auto* image = dynamic_cast<Engine::Image*>(raw)) images.emplace_back(image);
        else if (auto* presenter = dynamic_cast<ShopPresenter*>(raw)) shopPresenter = presenter;
        else if (auto* track = dynamic_cast<UpgradeTrack*>(raw)) tracks.emplace_back(track);
        else if (auto* belt = dynamic_cast<ChildConveyor*>(raw)) conveyors.emplace_back(belt);
    }
    for (Engine::Transform* child : transform.Children()) Walk(*child, buys);
}

}  // namespace Cradlewick::App
