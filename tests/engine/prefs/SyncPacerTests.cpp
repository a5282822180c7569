// The copies to the browser's storage, as the page's timer drives them: each case is a run of events and
// the times at which copies start, with the timer woken whenever the pacer asks.
#include "engine/prefs/SyncPacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Ms = SyncPacer::Time;

enum class What { Change, Urgent, Done, Failed };
struct Event {
    int at;
    What what;
};
struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<int> starts;
};

std::vector<int> Drive(const std::vector<Event>& events) {
    SyncPacer pacer(Ms{250});
    std::vector<int> starts;
    int now = 0;
    const auto startIfDue = [&] {
        if (pacer.StartIfDue(Ms{now})) starts.push_back(now);
    };
    for (const Event& event : events) {
        // The timer the pacer asked for fires before the next event.
        while (const auto next = pacer.NextStart()) {
            if (next->count() >= event.at) break;
            now = std::max(now, static_cast<int>(next->count()));
            const std::size_t before = starts.size();
            startIfDue();
            if (starts.size() == before) {
                ADD_FAILURE() << "the timer fired at " << now << " and nothing started";
                break;
            }
        }
        now = event.at;
        switch (event.what) {
            case What::Change: pacer.Changed(); break;
            case What::Urgent: pacer.Urgent(); break;
            case What::Done: pacer.Finished(true); break;
            case What::Failed: pacer.Finished(false); break;
        }
        startIfDue();
    }
    // What is still due after the last event, with every copy finishing at once.
    for (int guard = 0; guard < 10; ++guard) {
        const auto next = pacer.NextStart();
        if (!next) break;
        now = std::max(now, static_cast<int>(next->count()));
        startIfDue();
        pacer.Finished(true);
    }
    return starts;
}

TEST(SyncPacerTest, CopiesAfterChangesAtMostOncePerGapAndNeverTwoAtOnce) {
    using enum What;
    const std::vector<Case> cases = {
        {"a change is copied at once", {{0, Change}}, {0}},
        {"changes in the gap become one copy at its end",
         {{0, Change}, {10, Change}, {20, Done}, {30, Change}},
         {0, 250}},
        {"a change during a slow copy runs once right after it",
         {{0, Change}, {100, Change}, {200, Change}, {400, Done}},
         {0, 400}},
        {"nothing changed since: no copy", {{0, Change}, {5, Done}, {900, Urgent}}, {0}},
        {"a change long after the last copy goes at once", {{0, Change}, {5, Done}, {1000, Change}}, {0, 1000}},
        {"a hidden page copies without waiting for the gap",
         {{0, Change}, {5, Done}, {100, Change}, {120, Urgent}},
         {0, 120}},
        {"hidden during a copy: the next one right after it",
         {{0, Change}, {10, Change}, {20, Urgent}, {60, Done}},
         {0, 60}},
        {"a failed copy is tried again a gap later", {{0, Change}, {5, Failed}}, {0, 250}},
    };
    for (const Case& c : cases) EXPECT_EQ(Drive(c.events), c.starts) << c.name;
}

TEST(SyncPacerTest, IsIdleOnlyWhenEveryChangeIsCopied) {
    SyncPacer pacer(Ms{250});
    EXPECT_TRUE(pacer.Idle());
    pacer.Changed();
    EXPECT_FALSE(pacer.Idle());
    ASSERT_TRUE(pacer.StartIfDue(Ms{0}));
    EXPECT_FALSE(pacer.Idle()) << "a copy is running";
    pacer.Finished(true);
    EXPECT_TRUE(pacer.Idle());
}

}  // namespace
}  // namespace Engine
