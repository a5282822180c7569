#pragma once
// ConveyourLine<T>: moves a list of objects toward one end point at one speed and reports each arrival.
// A model: it never reads the clock and touches no scene; its owner feeds it every frame's delta time
// and moves the objects' transforms to Position(item) if they are shown.
//
// Each object moves on its own straight line from where it was put on toward the end point. An object
// that reaches the end point in an Update leaves the line and Arrived is raised for it; several arriving
// in one Update are reported in the order they got there (the one with the shorter way left first, list
// order on a tie). Arrived is raised after the arrived objects have left the line; a handler may add or
// remove objects (they take part in the next Update) but not destroy the line.
//
// T is a handle to the object (an Engine::Ref, an id); it is copied in and compared with ==.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "base/Errors.h"
#include "base/Event.h"

namespace Cradlewick::Model {

template <class T>
class ConveyourLine {
public:
    // `speed` in units per second, 0 or more (ArgumentOutOfRangeError("speed")).
    ConveyourLine(glm::vec3 endPoint, float speed) : _endPoint(endPoint) { SetSpeed(speed); }

    ConveyourLine(const ConveyourLine&) = delete;
    ConveyourLine& operator=(const ConveyourLine&) = delete;

    // Puts `item` on the line at `position`. An item already on the line: InvalidOperationError.
    void Add(T item, glm::vec3 position) {
        if (Contains(item)) throw InvalidOperationError("item is already on the line");
        _items.push_back(Entry{std::move(item), position});
    }
    // Takes `item` off without an arrival; false when it is not on the line.
    bool Remove(const T& item) {
        const auto it = Find(item);
        if (it == _items.end()) return false;
        _items.erase(it);
        return true;
    }
    void Clear() { _items.clear(); }

    // Moves every item `deltaTime` seconds on (0 or more and finite: ArgumentOutOfRangeError("deltaTime");
    // an endless step on a stopped line would leave every position no number). An item already at the
    // end point arrives in the next Update, whatever the time.
    void Update(float deltaTime) {
        if (!(deltaTime >= 0.0f) || !std::isfinite(deltaTime)) throw ArgumentOutOfRangeError("deltaTime");
        const float step = _speed * deltaTime;
        struct Arrival {
            float distance;
            std::size_t order;
            T item;
        };
        std::vector<Arrival> arrivals;
        std::vector<Entry> staying;
        staying.reserve(_items.size());
        for (std::size_t i = 0; i < _items.size(); ++i) {
            Entry& entry = _items[i];
            const glm::vec3 way = _endPoint - entry.position;
            const float distance = glm::length(way);
            if (distance <= step) {
                arrivals.push_back(Arrival{distance, i, std::move(entry.item)});
            } else {
                entry.position += way * (step / distance);
                staying.push_back(std::move(entry));
            }
        }
        _items = std::move(staying);
        std::stable_sort(arrivals.begin(), arrivals.end(),
                         [](const Arrival& a, const Arrival& b) { return a.distance < b.distance; });
        for (const Arrival& arrival : arrivals) _arrived.Raise(arrival.item);
    }

    // Raised with each item that reached the end point (it is off the line by then).
    Engine::Observable<const T&>& Arrived() { return _arrived; }

    std::size_t Count() const { return _items.size(); }
    bool IsEmpty() const { return _items.empty(); }
    bool Contains(const T& item) const { return Find(item) != _items.end(); }
    // Where `item` is now (not on the line: InvalidOperationError).
    glm::vec3 Position(const T& item) const {
        const auto it = Find(item);
        if (it == _items.end()) throw InvalidOperationError("item is not on the line");
        return it->position;
    }
    // The items in the order they were put on.
    std::vector<T> Items() const {
        std::vector<T> items;
        items.reserve(_items.size());
        for (const Entry& entry : _items) items.push_back(entry.item);
        return items;
    }

    glm::vec3 EndPoint() const { return _endPoint; }
    void SetEndPoint(glm::vec3 endPoint) { _endPoint = endPoint; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) {
        if (!(speed >= 0.0f) || !std::isfinite(speed)) throw ArgumentOutOfRangeError("speed");
        _speed = speed;
    }

private:
    struct Entry {
        T item;
        glm::vec3 position;
    };

    auto Find(const T& item) const {
        return std::find_if(_items.begin(), _items.end(), [&](const Entry& entry) { return entry.item == item; });
    }

    glm::vec3 _endPoint;
    float _speed = 0.0f;
    std::vector<Entry> _items;
    Engine::Event<const T&> _arrived;
};

}  // namespace Cradlewick::Model
