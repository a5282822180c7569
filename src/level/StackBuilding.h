#pragma once
// Stacks as the level describes them: a view of the described layout on `object` with its container
// child, and a presenter (StackPresenter or a subclass) using it. Build inside a build scope.
#include <string>

#include "engine/core/GameObject.h"
#include "level/LevelData.h"
#include "model/StackStorage.h"
#include "stacks/StackPresenter.h"

#include "stacks/StackView.h"

namespace Cradlewick::Level {

// The type set list of a stack: shared, immutable sets that live as long as the program (the presenters
// keep pointers to them).
Model::StackStorage::TypeSetList TypeSets(const std::vector<std::vector<Model::StackableType>>& sets);

// A layout view of `layout` on `object`, its container a child at `containerPosition`.
StackView& AddLayout(Engine::GameObject& object, const LayoutData& layout, const Vec3& containerPosition);

template <class Presenter = StackPresenter>
Presenter& AddStack(Engine::GameObject& object, const StackData& stack) {
    StackView& view = AddLayout(object, stack.layout, stack.position);
    auto& presenter = object.AddComponent<Presenter>();
    presenter._stackView = &view;
    presenter._stackCapacity = stack.capacity;
    presenter._allTypesThatCanBeAdded = TypeSets(stack.types);
    return presenter;
}

}  // namespace Cradlewick::Level
