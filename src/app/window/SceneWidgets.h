#pragma once
// SceneWidgets: the UI state of a running level, found by walking the world's hierarchy (inactive
// objects too): the texts and images drawn over the world (a buy zone's price with what it buys), the
// conveyors, the shop's panel, its presenter and its upgrade tracks (in the track table's order). The
// game builds these widgets; the window only reads them and presses their buttons.
//
// Refresh walks again when the world's object count has changed, at most every kRefreshFrames calls
// (items in flight are objects too), or when forced; the lists keep their capacity. The handles are weak:
// a widget destroyed between refreshes reads as empty. Main thread only.
#include <cstddef>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "render/hud/HudModel.h"
#include "shop/UpgradeTrack.h"

namespace Engine {
class Component;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace Engine
class ChildConveyor;
class ShopPresenter;
class ShopView;

namespace Cradlewick::App {

class SceneWidgets {
public:
    static constexpr int kRefreshFrames = 15;

    void Refresh(Engine::World& world, bool force = false);

    struct WorldText {
        Engine::Ref<Engine::Text> text;
        bool buyZoneCost = false;  // a buy zone's price, shown with the icon of what it buys
        Render::HudIcon icon = Render::HudIcon::None;
    };
    std::vector<WorldText> texts;                    // outside the shop panel
    std::vector<Engine::Ref<Engine::Image>> images;  // outside the shop panel
    Engine::Ref<ShopView> shopView;
    Engine::Ref<ShopPresenter> shopPresenter;
    std::vector<Engine::Ref<ChildConveyor>> conveyors;
    // The upgrade tracks, in the track table's order (a track the table has no row for comes last).
    std::vector<Engine::Ref<UpgradeTrack>> tracks;

    // Whether `object` is the shop panel's object or lies under it.
    bool InShopPanel(const Engine::Transform& object) const;

private:
    // `buys`: the icon of the buy zone `transform` lies under, if any.
    void Walk(Engine::Transform& transform, std::optional<Render::HudIcon> buys);

    std::size_t _objectCount = static_cast<std::size_t>(-1);
    int _framesSinceWalk = kRefreshFrames;
};

}  // namespace Cradlewick::App
