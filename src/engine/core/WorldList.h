#pragma once
// WorldList<T>: a service of the world listing its components of one kind while they are switched on,
// for a system that walks them every frame (the renderer's shapes and bursts) without searching the
// scene. A member keeps its entry (WorldListEntry) and joins on enabling, leaves on disabling and
// destruction. Leaving swaps the last member into the freed slot, so switching off is O(1) with
// thousands of members; the order is none in particular. The world's services outlive its objects, so
// the list is there for every member that leaves it.
#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

template <class T>
class WorldListEntry;

template <class T>
class WorldList {
public:
    // The members of `world`'s list; empty when none ever joined. Valid until one joins or leaves.
    static const std::vector<T*>& Of(const World& world) {
        static const std::vector<T*> none;
        const WorldList* list = world.FindService<WorldList>();
        return list ? list->_members : none;
    }

private:
    friend class WorldListEntry<T>;
    std::vector<T*> _members;
    std::vector<WorldListEntry<T>*> _entries;  // beside _members, slot for slot
};

template <class T>
class WorldListEntry {
public:
    WorldListEntry() = default;
    WorldListEntry(const WorldListEntry&) = delete;
    WorldListEntry& operator=(const WorldListEntry&) = delete;
    ~WorldListEntry() { Leave(); }

    // Lists `member` in `world`'s list (leaving the one it was in first).
    void Join(World& world, T& member) {
        Leave();
        _list = &world.Service<WorldList<T>>();
        _slot = _list->_members.size();
        _list->_members.push_back(&member);
        _list->_entries.push_back(this);
    }

    void Leave() {
        if (!_list) return;
        std::vector<T*>& members = _list->_members;
        std::vector<WorldListEntry*>& entries = _list->_entries;
        members[_slot] = members.back();
        entries[_slot] = entries.back();
        entries[_slot]->_slot = _slot;
        members.pop_back();
        entries.pop_back();
        _list = nullptr;
    }

private:
    WorldList<T>* _list = nullptr;
    std::size_t _slot = 0;
};

}  // namespace Engine
