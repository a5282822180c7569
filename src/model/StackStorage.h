#pragma once
// The model of one stack: an ordered list of borrowed items (bottom first, top last), a capacity and
// the type-set rule: the first item put into an empty stack chooses the first set in the list that
// holds its kind, and until the stack is empty again only kinds of that set may be added.
#include <vector>

#include "base/Event.h"
#include "model/IStackable.h"
#include "model/StackableType.h"
#include "model/StackableTypes.h"

namespace Cradlewick::Model {

class StackStorage {
public:
    using TypeSetList = std::vector<const StackableTypes*>;

    // The list of type sets is the owner's and is shared, not copied: it must outlive the storage.
    // The capacity is taken as it is.
    StackStorage(int capacity, const TypeSetList& allTypesThatCanBeAdded);
    StackStorage(int capacity, TypeSetList&&) = delete;  // would keep a reference to a temporary

    int Count() const { return static_cast<int>(_stackables.size()); }
    int Capacity() const { return _capacity; }

    // An empty stack is judged by the type sets alone; a filled one by its capacity and chosen set.
    bool CanAdd(StackableType stackableType) const;
    // Puts a (non-null) item on top. Throws InvalidOperationError("stackable can't be added") when
    // CanAdd of its kind is false.
    void Add(IStackable* stackable);
    // Takes the item (by identity) out. Throws InvalidOperationError("stackable not in stack").
    void Remove(IStackable* stackable);
    // Whether any item is currently of that kind (kinds are read now, not when the items were added).
    bool Contains(StackableType stackableType) const;
    // The item of that kind nearest the top. Throws InvalidOperationError("stackableType not in stack").
    IStackable* FindLast(StackableType stackableType) const;
    // Throws ArgumentOutOfRangeError("capacity") below 0. The contents are not looked at.
    void ChangeCapacity(int capacity);

    // Raised after the list has changed (and, for the last item removed, after the chosen set was cleared).
    Engine::Event<IStackable*> Added;
    Engine::Event<IStackable*> Removed;

private:
    const StackableTypes* FindTypesThatCanBeAdded(StackableType stackableType) const;

    std::vector<IStackable*> _stackables;
    const TypeSetList* _allTypesThatCanBeAdded;
    const StackableTypes* _currentTypesThatCanBeAdded = nullptr;
    int _capacity;
};

}  // namespace Cradlewick::Model
