#pragma once
// Event<Args...>: a multicast event with the semantics of the platform's events.
//  - Raise calls the handlers that were subscribed when the raise began, in subscription order;
//    (un)subscribing during a raise affects the next raise only.
//  - A member-function handler is identified by (object, member function): Unsubscribe removes the most
//    recent subscription with that identity; unsubscribing something not subscribed does nothing.
//  - Free handlers (lambdas) are identified by the id Subscribe returns.
//  - Copying an object that owns events gives a copy without subscribers: handlers belong to the instance
//    they subscribed to.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) = delete;
    Event& operator=(Event&&) = delete;

    template <class T, class M>
    void Subscribe(T* owner, M method) {
        Entry entry{KeyOf(owner, method), nullptr};
        entry.handler = [owner, method](Args... args) { (owner->*method)(args...); };
        Mutable().push_back(std::move(entry));
    }

    template <class T, class M>
    void Unsubscribe(T* owner, M method) {
        RemoveLast(KeyOf(owner, method));
    }

    SubscriptionId Subscribe(Handler handler) {
        Key key{};
        const SubscriptionId id = ++_nextId;
        std::memcpy(key.method.data(), &id, sizeof id);
        Mutable().push_back(Entry{key, std::move(handler)});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        Key key{};
        std::memcpy(key.method.data(), &id, sizeof id);
        RemoveLast(key);
    }

    void Raise(Args... args) {
        if (!_entries || _entries->empty()) return;
        const std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        for (const Entry& entry : *snapshot) entry.handler(args...);
    }

    std::size_t HandlerCount() const { return _entries ? _entries->size() : 0; }
    bool Empty() const { return HandlerCount() == 0; }

private:
    struct Key {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Handler handler;
    };

    template <class T, class M>
    static Key KeyOf(T* owner, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "subscribe a member function or a lambda");
        static_assert(sizeof(M) <= sizeof(Key::method), "member function pointer too large");
        Key key{};
        key.owner = static_cast<const void*>(owner);
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }

    // Copy-on-write: a raise in progress keeps its snapshot alive, so changes go to a fresh list.
    std::vector<Entry>& Mutable() {
        if (!_entries) {
            _entries = std::make_shared<std::vector<Entry>>();
        } else if (_entries.use_count() > 1) {
            _entries = std::make_shared<std::vector<Entry>>(*_entries);
        }
        return *_entries;
    }

    void RemoveLast(const Key& key) {
        if (!_entries) return;
        for (std::size_t i = _entries->size(); i-- > 0;) {
            if ((*_entries)[i].key == key) {
                std::vector<Entry>& entries = Mutable();
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> _entries;
    SubscriptionId _nextId = 0;
};

}  // namespace Engine
