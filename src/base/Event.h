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
// - Raise calls the handlers subscribed when the raise began, in subscription order; subscribing or
//   unsubscribing (Reset, Subscriptions::Clear) during a raise, also from inside a handler, affects the
//   next raise only. Except where the subscriber is gone: a handler whose token is destroyed during the
//   raise (its owner freed by an earlier handler, also after it reset the token during that raise, as
//   on disabling), or a member function of an engine object destroyed meanwhile, is not called any
//   more. The event may be destroyed by one of its handlers: the raise goes on over its snapshot.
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

#include "base/Ref.h"

namespace Engine {

namespace detail {
class EventCore {
public:
    virtual ~EventCore() = default;
    // `gone`: the subscriber is going away, so a raise in progress must not call it any more.
    virtual void Remove(std::uint64_t id, bool gone) = 0;
    virtual bool Raising() const = 0;
};
}  // namespace detail

// Move-only token of one subscription.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
    Subscription(Subscription&& other) noexcept
        : _core(std::move(other._core)), _id(std::exchange(other._id, 0)), _ended(std::move(other._ended)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _core = std::move(other._core);
            _id = std::exchange(other._id, 0);
            // What either ended during a raise still running goes with this owner now.
            if (other._ended) {
                if (!_ended) _ended = std::make_unique<std::vector<Ended>>();
                for (Ended& ended : *other._ended) _ended->push_back(std::move(ended));
                other._ended.reset();
            }
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    // Destroyed with its owner: the owner is going, so not even a raise in progress calls it again, also
    // where it was reset during that raise.
    ~Subscription() {
        End(true);
        if (_ended)
            for (const Ended& ended : *_ended)
                if (auto core = ended.core.lock()) core->Remove(ended.id, true);
    }

    // Unsubscribes (a raise in progress still calls it); the token is empty afterwards.
    void Reset() { End(false); }
    // Holds a subscription (its event may have gone since).
    bool Holds() const { return _id != 0; }
    // Ended a subscription during a raise that may still be running: destroying it tells that raise.
    bool Watching() const {
        if (_ended) std::erase_if(*_ended, [](const Ended& e) { return !e.Pending(); });
        return _ended && !_ended->empty();
    }

private:
    struct Ended {
        std::weak_ptr<detail::EventCore> core;
        std::uint64_t id;
        bool Pending() const {
            const auto c = core.lock();
            return c && c->Raising();
        }
    };

    void End(bool gone) {
        if (_id == 0) return;
        if (auto core = _core.lock()) {
            core->Remove(_id, gone);
            // Reset during a raise, which still calls it: should the owner go before that raise is over,
            // the raise must hear of it.
            if (!gone && core->Raising()) {
                if (!_ended) _ended = std::make_unique<std::vector<Ended>>();
                std::erase_if(*_ended, [](const Ended& e) { return !e.Pending(); });
                _ended->push_back(Ended{_core, _id});
            }
        }
        _core.reset();
        _id = 0;
    }

    std::weak_ptr<detail::EventCore> _core;
    std::uint64_t _id = 0;
    mutable std::unique_ptr<std::vector<Ended>> _ended;  // ended during raises still running (rare)
};

// A handful of subscriptions that end together (subscribe on enabling, Clear on disabling).
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription subscription) {
        _list.push_back(std::move(subscription));
        return *this;
    }
    // Unsubscribes them all (a raise in progress still calls them, as with Reset). Tokens that did so
    // during a raise stay until it is over, so that the owner's end still reaches it.
    void Clear() {
        for (Subscription& subscription : _list) subscription.Reset();
        std::erase_if(_list, [](const Subscription& s) { return !s.Watching(); });
    }
    bool Empty() const {
        return std::none_of(_list.begin(), _list.end(), [](const Subscription& s) { return s.Holds(); });
    }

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

    // `owner` must outlive the subscription (keep the token in `owner`). An engine object (a component)
    // destroyed before its token is never called.
    template <class T, class M>
    Subscription Subscribe(T* owner, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "subscribe a member function or a callable");
        if constexpr (std::is_base_of_v<Object, T>) {
            return Subscribe(Handler([owner, method, life = static_cast<const Object*>(owner)->Life()](Args... args) {
                if (life->alive) (owner->*method)(args...);
            }));
        } else {
            return Subscribe(Handler([owner, method](Args... args) { (owner->*method)(args...); }));
        }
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
        // Subscriptions whose subscriber went away during a raise; emptied when no raise is running.
        // anyGone is the one thing a raise reads per handler.
        std::vector<std::uint64_t> gone;
        bool anyGone = false;
        int raising = 0;

        std::vector<Entry>& Mutable() {
            if (!entries) {
                entries = std::make_shared<std::vector<Entry>>();
            } else if (entries.use_count() > 1) {
                entries = std::make_shared<std::vector<Entry>>(*entries);
            }
            return *entries;
        }
        void Remove(std::uint64_t id, bool subscriberGone) override {
            if (subscriberGone && raising > 0) {
                gone.push_back(id);
                anyGone = true;
            }
            if (!entries) return;
            for (std::size_t i = entries->size(); i-- > 0;) {
                if ((*entries)[i].id == id) {
                    std::vector<Entry>& list = Mutable();
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
            }
        }
        bool Raising() const override { return raising > 0; }
        bool IsGone(std::uint64_t id) const { return std::find(gone.begin(), gone.end(), id) != gone.end(); }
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
        struct Raising {
            typename Observable<Args...>::Core& core;
            explicit Raising(typename Observable<Args...>::Core& c) : core(c) { ++core.raising; }
            ~Raising() {
                if (--core.raising == 0 && core.anyGone) {
                    core.gone.clear();
                    core.anyGone = false;
                }
            }
        } raising(*core);
        for (const auto& entry : *snapshot) {
            if (core->anyGone && core->IsGone(entry.id)) continue;
            entry.handler(args...);
        }
    }
};

}  // namespace Engine
