/*
 * Turns the level's stack descriptions into the objects a stack presenter works with: the lists of
 * item types it accepts and the view that lays the items out. AddStack in the header joins the
 * two, calling AddLayout first because the presenter it then adds needs the view. The type sets
 * are shared between stacks, while each view gets a container of its own.
 */
#include "level/StackBuilding.h"

#include <array>

#include "engine/core/World.h"
#include "model/StackableTypes.h"
#include "stacks/BoxStackHolder.h"
#include "stacks/HorizontalStackHolder.h"
#include "stacks/StackHolder.h"

namespace Cradlewick::Level {
namespace {

using Model::StackableType;
using Model::StackableTypes;

// One set for every combination of the three kinds, indexed by a bit per kind.
const StackableTypes& SetOf(const std::vector<StackableType>& kinds) {
    // Built once, on the first call, and never changed, so the returned references stay valid and
    // equal requests get the same set.
    static const std::array<StackableTypes, 8> sets = [] {
        std::array<StackableTypes, 8> all;
        for (unsigned mask = 0; mask < 8; ++mask) {
            std::vector<StackableType> members;
            for (int kind = 0; kind < 3; ++kind)
                if (mask & (1u << kind)) members.push_back(static_cast<StackableType>(kind));
            all[mask] = StackableTypes(members);
        }
        return all;
    }();
    unsigned mask = 0;
    // Kinds 0 and 2 give mask 1 + 4 = 5. Duplicates and order make no difference, and an empty
    // list picks set 0. Kinds have to be 0 to 2, or the index leaves the array.
    for (StackableType kind : kinds) mask |= 1u << static_cast<unsigned>(kind);
    return sets[mask];
}

}  // namespace

Model::StackStorage::TypeSetList TypeSets(const std::vector<std::vector<StackableType>>& sets) {
    Model::StackStorage::TypeSetList list;
    for (const auto& kinds : sets) list.push_back(&SetOf(kinds));
    return list;
}

StackView& AddLayout(Engine::GameObject& object, const LayoutData& layout, const Vec3& containerPosition) {
    Engine::World& world = object.GetWorld();
    StackView* view = nullptr;
    // Every LayoutKind needs a case that sets `view`, because the shared fields below are written
    // through it.
    switch (layout.kind) {
    case LayoutKind::Pile: {
        auto& pile = object.AddComponent<StackHolder>();
        pile._offsetY = layout.offsetY;
        pile._sortMoveDuration = layout.sortMoveDuration;
        view = &pile;
        break;
    }
    case LayoutKind::Box: {
        auto& box = object.AddComponent<BoxStackHolder>();
        box._countStackable = layout.cells;
        box._offset = layout.offset;
        view = &box;
        break;
    }
    case LayoutKind::Row: {
        auto& row = object.AddComponent<HorizontalStackHolder>();
        row._space = layout.space;
        view = &row;
        break;
    }
    }
    Engine::Transform& container = world.CreateObject(object.Name() + " items", &object.GetTransform()).GetTransform();
    container.SetLocalPosition(containerPosition);
    view->_stackContainer = &container;
    view->_animationDuration = layout.animationDuration;
    // The flag is on only for a positive value: 0.2 gives (true, 0.2), 0 gives (false, 0).
    view->_scalePunch = FloatSetting(layout.scalePunch > 0.0f, layout.scalePunch);
    view->_jumpPower = FloatSetting(layout.jumpPower > 0.0f, layout.jumpPower);
    return *view;
}

}  // namespace Cradlewick::Level
