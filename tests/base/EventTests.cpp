// Event raise snapshots and the identity of subscriptions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Event.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

class Listener {
public:
    Listener(Log& log, std::string name) : _log(&log), _name(std::move(name)) {}
    void OnValue(int value) {
        _log->push_back(_name + std::to_string(value));
        if (auto action = std::exchange(duringNextRaise, nullptr)) action();
    }
    void OnOther(int value) { _log->push_back(_name + "other" + std::to_string(value)); }

    std::function<void()> duringNextRaise;
    Subscription subscription;

private:
    Log* _log;
    std::string _name;
};

TEST(EngineEvent, RaiseCallsHandlersInSubscriptionOrder) {
    Log log;
    Event<int> event;
    Listener a(log, "a");
    Listener b(log, "b");
    EXPECT_TRUE(event.Empty());
    event.Raise(0);  // nobody listening
    a.subscription = event.Subscribe(&a, &Listener::OnValue);
    Subscription lambda = event.Subscribe([&](int v) { log.push_back("lambda" + std::to_string(v)); });
    b.subscription = event.Subscribe(&b, &Listener::OnValue);
    event.Raise(7);
    EXPECT_EQ(log, (Log{"a7", "lambda7", "b7"}));
    EXPECT_EQ(event.HandlerCount(), 3u);
}

TEST(EngineEvent, ChangesDuringARaiseAffectOnlyTheNextRaise) {
    struct Case {
        const char* what;
        std::function<void(Event<int>&, Listener& a, Listener& b, Listener& c)> duringRaiseOfA;
        Log firstRaise;
        Log secondRaise;
    };
    const Case cases[] = {
        {"a unsubscribes itself", [](Event<int>&, Listener& a, Listener&, Listener&) { a.subscription.Reset(); },
         {"a1", "b1"}, {"b2"}},
        {"a unsubscribes b, who is still called",
         [](Event<int>&, Listener&, Listener& b, Listener&) { b.subscription.Reset(); }, {"a1", "b1"}, {"a2"}},
        {"a destroys b's token (b's owner is going), so b is not called",
         [](Event<int>&, Listener&, Listener& b, Listener&) { Subscription ending = std::move(b.subscription); },
         {"a1"}, {"a2"}},
        {"a subscribes c, who is not called yet",
         [](Event<int>& e, Listener&, Listener&, Listener& c) { c.subscription = e.Subscribe(&c, &Listener::OnValue); },
         {"a1", "b1"}, {"a2", "b2", "c2"}},
        {"a raises again: the nested raise sees a's change",
         [](Event<int>& e, Listener& a, Listener&, Listener&) {
             a.subscription.Reset();
             e.Raise(9);
         },
         {"a1", "b9", "b1"}, {"b2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        Event<int> event;
        Listener a(log, "a");
        Listener b(log, "b");
        Listener extra(log, "c");
        a.subscription = event.Subscribe(&a, &Listener::OnValue);
        b.subscription = event.Subscribe(&b, &Listener::OnValue);
        a.duringNextRaise = [&] { c.duringRaiseOfA(event, a, b, extra); };
        event.Raise(1);
        EXPECT_EQ(log, c.firstRaise);
        log.clear();
        event.Raise(2);
        EXPECT_EQ(log, c.secondRaise);
    }
}

// A handler that frees a later subscriber (a zone destroying the stack it serves) must not have the raise
// call into the freed object, whether the handler frees it directly or the event goes with it.
TEST(EngineEvent, AHandlerMayFreeALaterSubscriber) {
    Log log;
    Event<int> event;
    auto victim = std::make_unique<Listener>(log, "victim");
    Subscription killer = event.Subscribe([&](int) { victim.reset(); });
    victim->subscription = event.Subscribe(victim.get(), &Listener::OnValue);
    Subscription after = event.Subscribe([&](int v) { log.push_back("after" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(log, (Log{"after1"}));

    // The event dies in a handler, and a later subscriber with it: the raise stops short of it.
    log.clear();
    auto owned = std::make_unique<Event<int>>();
    auto second = std::make_unique<Listener>(log, "second");
    Subscription destroys = owned->Subscribe([&](int) {
        owned.reset();
        second.reset();
    });
    second->subscription = owned->Subscribe(second.get(), &Listener::OnValue);
    owned->Raise(2);
    EXPECT_TRUE(log.empty());

    // An engine object unsubscribed on the way out and then destroyed at once (its disabling step, then
    // an immediate destruction) is not called either, though unsubscribing alone would leave it this raise.
    struct Component : Object {
        Log* log = nullptr;
        Subscription subscription;
        void OnValue(int v) { log->push_back("component" + std::to_string(v)); }
    };
    log.clear();
    Event<int> third;
    auto component = std::make_unique<Component>();
    component->log = &log;
    Subscription destroysAtOnce = third.Subscribe([&](int) {
        component->subscription.Reset();
        component.reset();
    });
    component->subscription = third.Subscribe(component.get(), &Component::OnValue);
    third.Raise(3);
    EXPECT_TRUE(log.empty());
}

// The game's own pattern: a lambda capturing `this`, its token reset on disabling. A handler that disables
// and frees such a later subscriber (its object destroyed at once) must not have the raise call it, though
// the reset alone would have left it this raise; one that only resets it still calls it.
TEST(EngineEvent, ASubscriberFreedAfterResettingItsTokenIsNotCalledAnyMore) {
    struct Owner {
        Log* log = nullptr;
        std::string name;
        Subscription subscription;
        void Listen(Event<int>& event) {
            subscription = event.Subscribe([this](int v) { log->push_back(name + std::to_string(v)); });
        }
    };
    struct Case {
        const char* what;
        bool subscribeAgain;  // enabled again in the same raise
        bool free;
        Log firstRaise;
    };
    const Case cases[] = {
        {"reset, then freed", false, true, {"first1", "after1"}},
        {"reset, subscribed again, then freed", true, true, {"first1", "after1"}},
        {"reset only", false, false, {"first1", "victim1", "after1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        Event<int> event;
        auto victim = std::make_unique<Owner>(Owner{&log, "victim", {}});
        Subscription first = event.Subscribe([&](int v) {
            log.push_back("first" + std::to_string(v));
            if (!victim) return;
            victim->subscription.Reset();
            if (c.subscribeAgain) victim->Listen(event);
            if (c.free) victim.reset();
        });
        victim->Listen(event);
        Subscription after = event.Subscribe([&](int v) { log.push_back("after" + std::to_string(v)); });
        event.Raise(1);
        EXPECT_EQ(log, c.firstRaise);
        log.clear();
        event.Raise(2);
        EXPECT_EQ(log, (Log{"first2", "after2"}));
    }

    // Reset through a set (Subscriptions::Clear), then freed.
    Log log;
    Event<int> event;
    struct Listening {
        Log* log;
        Subscriptions subscriptions;
    };
    auto owner = std::make_unique<Listening>(Listening{&log, {}});
    Subscription frees = event.Subscribe([&](int) {
        owner->subscriptions.Clear();
        owner.reset();
    });
    owner->subscriptions += event.Subscribe([o = owner.get()](int v) { o->log->push_back("owner" + std::to_string(v)); });
    event.Raise(3);
    EXPECT_TRUE(log.empty());

    // Cleared only, it is still called in that raise, and not from the next one on.
    frees.Reset();
    Listening kept{&log, {}};
    Subscription clears = event.Subscribe([&](int) { kept.subscriptions.Clear(); });
    kept.subscriptions += event.Subscribe([&log](int v) { log.push_back("kept" + std::to_string(v)); });
    event.Raise(4);
    event.Raise(5);
    EXPECT_EQ(log, (Log{"kept4"}));
    EXPECT_TRUE(kept.subscriptions.Empty());
}

TEST(EngineEvent, EachSubscriptionIsItsOwnIdentity) {
    Log log;
    Event<int> event;
    Listener a(log, "a");
    Listener b(log, "b");
    Subscription first = event.Subscribe(&a, &Listener::OnValue);
    Subscription ofB = event.Subscribe(&b, &Listener::OnValue);
    Subscription second = event.Subscribe(&a, &Listener::OnValue);
    Subscription other = event.Subscribe(&a, &Listener::OnOther);

    second.Reset();
    EXPECT_FALSE(second.Holds());
    event.Raise(1);
    EXPECT_EQ(log, (Log{"a1", "b1", "aother1"})) << "the later a.OnValue went; a.OnOther is another handler";

    log.clear();
    second.Reset();  // already empty: nothing happens
    Subscription moved = std::move(first);
    EXPECT_FALSE(first.Holds());
    first.Reset();  // moved-from: nothing happens
    event.Raise(2);
    EXPECT_EQ(log, (Log{"a2", "b2", "aother2"}));

    moved = Subscription{};  // assigning over a token ends its subscription
    EXPECT_EQ(event.HandlerCount(), 2u);
}

// The shape of the coming upgrade listeners: a component that listens through an interface that is
// not its first base. Whatever type the subscriber is seen through, its token ends its subscription.
struct IValueListener {
    virtual ~IValueListener() = default;
    virtual void OnValue(int value) = 0;
};
struct OtherBase {
    virtual ~OtherBase() = default;
    int padding = 0;
};
struct MultiBaseListener : OtherBase, IValueListener {
    explicit MultiBaseListener(int& calls) : calls(&calls) {}
    void OnValue(int) override { ++*calls; }
    int* calls;
    Subscription subscription;
};

TEST(EngineEvent, SubscriberSeenThroughASecondBaseUnsubscribesAndMayBeFreed) {
    int calls = 0;
    Event<int> event;
    auto listener = std::make_unique<MultiBaseListener>(calls);
    IValueListener* asInterface = listener.get();
    listener->subscription = event.Subscribe(asInterface, &IValueListener::OnValue);
    event.Raise(1);
    listener->subscription.Reset();
    listener.reset();
    event.Raise(2);  // would call freed memory if the handler had stayed
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());

    // A subscriber destroyed without unsubscribing takes its subscription with it.
    auto forgetful = std::make_unique<MultiBaseListener>(calls);
    forgetful->subscription = event.Subscribe(forgetful.get(), &MultiBaseListener::OnValue);
    forgetful.reset();
    event.Raise(3);
    EXPECT_EQ(calls, 1);
}

TEST(EngineEvent, TokensOutliveTheirEventAndAHandlerMayDestroyIt) {
    int calls = 0;
    Subscription outlives;
    {
        Event<> event;
        outlives = event.Subscribe([&] { ++calls; });
    }
    outlives.Reset();  // the event is gone: nothing to do, nothing touched

    auto owned = std::make_unique<Event<>>();
    Subscription destroys = owned->Subscribe([&] { owned.reset(); });
    Subscription after = owned->Subscribe([&] { ++calls; });
    owned->Raise();
    EXPECT_EQ(calls, 1) << "the raise finishes on its snapshot";
    EXPECT_EQ(owned, nullptr);
}

template <class E>
concept Raisable = requires(E& e) { e.Raise(1); };

TEST(EngineEvent, OwnersCannotLoseSubscribersByCopyOrMove) {
    static_assert(!std::is_copy_constructible_v<Event<int>> && !std::is_move_constructible_v<Event<int>>);
    static_assert(!std::is_copy_assignable_v<Event<int>> && !std::is_move_assignable_v<Event<int>>);
    struct Owner {
        Event<> changed;
    };
    static_assert(!std::is_copy_constructible_v<Owner> && !std::is_move_constructible_v<Owner>);
    // The subscribe-only side cannot raise.
    static_assert(Raisable<Event<int>> && !Raisable<Observable<int>>);
}

}  // namespace
}  // namespace Engine
