// Event raise snapshots and the identity rules of unsubscribing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

// Checks which handlers an Event calls, in what order, and which subscription an Unsubscribe takes
// away. Listener writes its name and the raised value into a shared log, so a raise becomes a list
// such as "a7", "b7" that is compared as a whole. The duringNextRaise hook runs inside OnValue,
// which lets a test subscribe, unsubscribe or raise again while a raise is still under way.
class Listener {
public:
    Listener(Log& log, std::string name) : _log(&log), _name(std::move(name)) {}
    void OnValue(int value) {
        _log->push_back(_name + std::to_string(value));
        // Empties the hook before calling it, so it runs once, and a nested raise that comes back
        // to this listener does not run it again.
        if (auto action = std::exchange(duringNextRaise, nullptr)) action();
    }
    // Has the same signature as OnValue, so the two subscriptions of one object differ in nothing
    // but the method.
    void OnOther(int value) { _log->push_back(_name + "other" + std::to_string(value)); }

    std::function<void()> duringNextRaise;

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
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe([&](int v) { log.push_back("lambda" + std::to_string(v)); });
    event.Subscribe(&b, &Listener::OnValue);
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
        {"a unsubscribes itself",
         [](Event<int>& e, Listener& a, Listener&, Listener&) { e.Unsubscribe(&a, &Listener::OnValue); },
         {"a1", "b1"}, {"b2"}},
        {"a unsubscribes b, who is still called",
         [](Event<int>& e, Listener&, Listener& b, Listener&) { e.Unsubscribe(&b, &Listener::OnValue); },
         {"a1", "b1"}, {"a2"}},
        {"a subscribes c, who is not called yet",
         [](Event<int>& e, Listener&, Listener&, Listener& c) { e.Subscribe(&c, &Listener::OnValue); },
         {"a1", "b1"}, {"a2", "b2", "c2"}},
        {"a raises again: the nested raise sees a's change",
         [](Event<int>& e, Listener& a, Listener&, Listener&) {
             // The first raise logs a1, then the nested raise no longer finds a and logs b9. The
             // outer raise goes on with the handlers it began with and logs b1.
             e.Unsubscribe(&a, &Listener::OnValue);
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
        event.Subscribe(&a, &Listener::OnValue);
        event.Subscribe(&b, &Listener::OnValue);
        // Acts in the first raise alone, so the second one shows the lasting effect of the change.
        a.duringNextRaise = [&] { c.duringRaiseOfA(event, a, b, extra); };
        event.Raise(1);
        EXPECT_EQ(log, c.firstRaise);
        log.clear();
        event.Raise(2);
        EXPECT_EQ(log, c.secondRaise);
    }
}

TEST(EngineEvent, UnsubscribeRemovesTheMostRecentMatchingSubscription) {
    Log log;
    Event<int> event;
    Listener a(log, "a");
    Listener b(log, "b");
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);

    // The handlers are a, b, a and a's OnOther. Taking the last matching a leaves a1, b1, aother1,
    // whereas taking the first would give b1, a1, aother1.
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (Log{"a1", "b1", "aother1"})) << "the later a.OnValue went; a.OnOther is another handler";

    log.clear();
    event.Unsubscribe(&b, &Listener::OnOther);  // never subscribed: nothing happens
    Listener stranger(log, "s");
    // The method matches but the object does not, so nothing is removed.
    event.Unsubscribe(&stranger, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(log, (Log{"a2", "b2", "aother2"}));

    event.Unsubscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue);  // one too many
    // What is left is b's OnValue and a's OnOther; the surplus call must not touch either.
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(EngineEvent, LambdaSubscriptionsAreRemovedByTheirId) {
    Log log;
    Event<> event;
    const SubscriptionId first = event.Subscribe([&] { log.push_back("first"); });
    const SubscriptionId second = event.Subscribe([&] { log.push_back("second"); });
    EXPECT_NE(first, second);
    event.Unsubscribe(first);
    // Removing an id twice must do nothing, and above all must not take the second handler
    // instead.
    event.Unsubscribe(first);  // already gone
    event.Unsubscribe(SubscriptionId{12345});
    event.Raise();
    EXPECT_EQ(log, (Log{"second"}));
}

TEST(EngineEvent, CopyStartsWithoutSubscribers) {
    int calls = 0;
    Event<> original;
    original.Subscribe([&] { ++calls; });
    // Subscriptions stay with the original: the copy raises to nobody, and copying does not take
    // the handler away from its source.
    Event<> copy(original);
    copy.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copy.Empty());
    original.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine
