/*
 * Keeps the stacked items together with the type set that governs them. The first Add chooses the
 * set, CanAdd consults it while items remain, and the Remove that empties the list clears it, so
 * between calls the set is null exactly when the stack is empty. Events are raised last, so a
 * handler that queries the stack sees the finished change.
 */
#include "model/StackStorage.h"

#include <algorithm>
#include <cassert>

#include "base/Errors.h"

namespace Cradlewick::Model {

StackStorage::StackStorage(int capacity, const TypeSetList& allTypesThatCanBeAdded)
    : _allTypesThatCanBeAdded(&allTypesThatCanBeAdded), _capacity(capacity) {}

bool StackStorage::CanAdd(StackableType stackableType) const {
    if (_stackables.empty()) return FindTypesThatCanBeAdded(stackableType) != nullptr;
    // Fullness is tested by equality: a capacity below the count (0 at
    // creation, or lowered later) never makes the stack full.
    if (Count() == _capacity) return false;
    // The pointer is set here, because a filled stack has had its set chosen by Add.
    return _currentTypesThatCanBeAdded->Contains(stackableType);
}

void StackStorage::Add(IStackable* stackable) {
    assert(stackable != nullptr);
    // Read once, so the check and the choice of set use the same kind.
    const StackableType type = stackable->Type();
    if (!CanAdd(type)) throw InvalidOperationError("stackable can't be added");
    // Finds a set for certain: on an empty stack CanAdd has just made the same search and
    // succeeded.
    if (_currentTypesThatCanBeAdded == nullptr) _currentTypesThatCanBeAdded = FindTypesThatCanBeAdded(type);
    _stackables.push_back(stackable);
    Added.Raise(stackable);
}

void StackStorage::Remove(IStackable* stackable) {
    const auto found = std::find(_stackables.begin(), _stackables.end(), stackable);
    if (found == _stackables.end()) throw InvalidOperationError("stackable not in stack");
    // Erasing closes the gap without reordering the rest, which keeps FindLast's idea of the top
    // right.
    _stackables.erase(found);
    if (_stackables.empty()) _currentTypesThatCanBeAdded = nullptr;
    Removed.Raise(stackable);
}

bool StackStorage::Contains(StackableType stackableType) const {
    return std::any_of(_stackables.begin(), _stackables.end(),
                       [stackableType](const IStackable* item) { return item->Type() == stackableType; });
}

IStackable* StackStorage::FindLast(StackableType stackableType) const {
    // Searches from the top down: with Baby, Dollar, Baby from the bottom, asking for Baby gives
    // the third item.
    const auto found = std::find_if(_stackables.rbegin(), _stackables.rend(),
                                    [stackableType](const IStackable* item) { return item->Type() == stackableType; });
    if (found == _stackables.rend()) throw InvalidOperationError("stackableType not in stack");
    return *found;
}

void StackStorage::ChangeCapacity(int capacity) {
    if (capacity < 0) throw ArgumentOutOfRangeError("capacity");
    _capacity = capacity;
}

const StackableTypes* StackStorage::FindTypesThatCanBeAdded(StackableType stackableType) const {
    // The earlier set wins when several hold the kind. An unset entry of the scene list holds nothing.
    for (const StackableTypes* types : *_allTypesThatCanBeAdded) {
        if (types != nullptr && types->Contains(stackableType)) return types;
    }
    return nullptr;
}

}  // namespace Cradlewick::Model
