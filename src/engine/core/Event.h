#pragma once
// Events: Event<Args...> is a multicast event; Observable<Args...> is its subscribe-only side, the one
// interfaces hand out, so that observers can listen but never raise.
//
//   Engine::Subscription _onEnter;
//   void OnEnable() override  { _onEnter = _trigger->Enter.Subscribe(this, &Zone::OnEnter); }
//   void OnDisable() override { _onEnter.Reset(); }
//
// - A handler's identity is its Subscription: the token Subscribe returns. Reset (or destroying the
//   token) removes exactly that subscription, whatever static type the subscriber was seen through.
//   Resetting an empty token, or one whose event is gone, does nothing. Subscribing the same handler
//   twice gives two subscriptions.
// - A token left in a destroyed subscriber unsubscribes it, so an event never calls freed memory.
// - Raise calls the handlers subscribed when the raise began, in subscription order. A handler
//   subscribed during a raise is first called by the next raise; one unsubscribed during a raise (from
//   inside a handler too) is not called from then on, so a handler may free a later subscriber. The
//   event may be destroyed by one of its handlers: the raise goes on with the handlers still subscribed.
// - Events are neither copyable nor movable, so an object that owns one cannot lose its subscribers by
//   being copied or moved (keep such objects behind unique_ptr where they must move).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Move-only token of one subscription.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
    Subscription(Subscription&& other) noexcept : _core(std::move(other._core)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _core = std::move(other._core);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes; the token is empty afterwards.
    void Reset() {
        if (_id == 0) return;
        if (auto core = _core.lock()) core->Remove(_id);
        _core.reset();
        _id = 0;
    }
    // Holds a subscription (its event may have gone since).
    bool Holds() const { return _id != 0; }

private:
    std::weak_ptr<detail::EventCore> _core;
    std::uint64_t _id = 0;
};

// A handful of subscriptions that end together (subscribe on enabling, Clear on disabling).
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription subscription) {
        _list.push_back(std::move(subscription));
        return *this;
    }
    void Clear() { _list.clear(); }
    bool Empty() const { return _list.empty(); }

private:
    std::vector<Subscription> _list;
};

template <class... Args>
class Observable {
public:
    using Handler = std::function<void(Args...)>;

    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;
    Observable(Observable&&) = delete;
    Observable& operator=(Observable&&) = delete;

    Subscription Subscribe(Handler handler) {
        const std::uint64_t id = ++_core->nextId;
        _core->Mutable().push_back(Entry{id, std::move(handler)});
        return Subscription(_core, id);
    }

    // `owner` must outlive the subscription (keep the token in `owner`).
    template <class T, class M>
    Subscription Subscribe(T* owner, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "subscribe a member function or a callable");
        return Subscribe(Handler([owner, method](Args... args) { (owner->*method)(args...); }));
    }

    std::size_t HandlerCount() const { return _core->entries ? _core->entries->size() : 0; }
    bool Empty() const { return HandlerCount() == 0; }

protected:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    struct Core final : detail::EventCore {
        // Copy-on-write: a raise in progress keeps its snapshot alive, so changes go to a fresh list.
        std::shared_ptr<std::vector<Entry>> entries;
        std::uint64_t nextId = 0;
        std::uint64_t removals = 0;  // a raise that sees it change checks each handler is still subscribed

        std::vector<Entry>& Mutable() {
            if (!entries) {
                entries = std::make_shared<std::vector<Entry>>();
            } else if (entries.use_count() > 1) {
                entries = std::make_shared<std::vector<Entry>>(*entries);
            }
            return *entries;
        }
        void Remove(std::uint64_t id) override {
            if (!entries) return;
            for (std::size_t i = entries->size(); i-- > 0;) {
                if ((*entries)[i].id == id) {
                    std::vector<Entry>& list = Mutable();
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    ++removals;
                    return;
                }
            }
        }

        // Entries are kept in id order (appended with rising ids, erased in place).
        bool Holds(std::uint64_t id) const {
            if (!entries) return false;
            const auto it = std::lower_bound(entries->begin(), entries->end(), id,
                                             [](const Entry& e, std::uint64_t value) { return e.id < value; });
            return it != entries->end() && it->id == id;
        }
    };

    Observable() : _core(std::make_shared<Core>()) {}
    ~Observable() = default;

    std::shared_ptr<Core> _core;
};

template <class... Args>
class Event : public Observable<Args...> {
public:
    Event() = default;

    void Raise(Args... args) {
        if (!this->_core->entries || this->_core->entries->empty()) return;
        // Held for the raise: a handler may destroy the event, and the tokens of later handlers still
        // unsubscribe them from it.
        const std::shared_ptr<typename Observable<Args...>::Core> core = this->_core;
        const std::shared_ptr<const std::vector<typename Observable<Args...>::Entry>> snapshot = core->entries;
        const std::uint64_t removals = core->removals;
        for (const auto& entry : *snapshot) {
            if (core->removals != removals && !core->Holds(entry.id)) continue;
            entry.handler(args...);
        }
    }
};

}  // namespace Engine
