// The frame bookkeeping every backend shares, over a backend whose writes the test can make fail: what is
// written when, what a failed write keeps, and what an abandoned frame puts back.
#include "base/CachedPreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Keeps every batch it was asked to write; while `failing`, refuses them.
class ScriptedStore final : public CachedPreferenceStore {
public:
    bool failing = false;
    int attempts = 0;
    std::vector<Batch> written;

    ~ScriptedStore() override {
        failing = false;
        Flush();
    }

private:
    std::optional<std::string> Persist(const Batch& batch) override {
        ++attempts;
        if (failing) return "scripted (disk full)";
        written.push_back(batch);
        return std::nullopt;
    }
};

class CachedPreferenceStoreTest : public ::testing::Test {
protected:
    ScriptedStore store;

    void Frame(int money) {
        store.BeginFrame();
        store.SetInt("MoneyBalance", money);
        store.EndFrame();
    }
    void EmptyFrame() {
        store.BeginFrame();
        store.EndFrame();
    }
};

TEST_F(CachedPreferenceStoreTest, AFailedFrameIsRetriedEveryFrameAndReportedOnceUntilAWriteSucceeds) {
    Frame(1);
    ASSERT_EQ(store.written.size(), 1u);

    CaptureStderr();
    store.failing = true;
    Frame(2);
    EmptyFrame();
    EmptyFrame();
    EXPECT_EQ(store.attempts, 4) << "one attempt a frame, also without a new change";
    store.failing = false;
    EmptyFrame();  // storage is back: nothing new was set, and the kept frame is written now
    const std::string report = GetCapturedStderr();
    EXPECT_EQ(Lines(report), 1) << report;
    EXPECT_NE(report.find("scripted (disk full)"), std::string::npos) << report;
    ASSERT_EQ(store.written.size(), 2u);
    EXPECT_EQ(store.written.back().sets, (CachedPreferenceStore::ValueMap{{"MoneyBalance", 2}}));

    // Nothing pending: an empty frame writes nothing.
    EmptyFrame();
    EXPECT_EQ(store.attempts, 5);

    // After a success a new failure is news again.
    CaptureStderr();
    store.failing = true;
    Frame(3);
    Frame(4);
    EXPECT_EQ(Lines(GetCapturedStderr()), 1);
}

TEST_F(CachedPreferenceStoreTest, AnAbandonedFramesSetsAreNeitherWrittenNorReadable) {
    store.SetInt("MoneyBalance", 10);
    store.SetString("RegDay", "12/23/2026 12:00:00 AM");
    const std::size_t writes = store.written.size();

    store.BeginFrame();
    store.SetInt("MoneyBalance", 20);
    store.SetInt("MoneyBalance", 30);
    store.SetInt("SessionCount", 1);
    store.AbandonFrame();
    EXPECT_EQ(store.GetInt("MoneyBalance"), 10);
    EXPECT_FALSE(store.HasKey("SessionCount"));
    EXPECT_EQ(store.GetString("RegDay"), "12/23/2026 12:00:00 AM");

    EmptyFrame();
    store.Flush();
    EXPECT_EQ(store.written.size(), writes) << "nothing of the abandoned frame is written";

    // The next frame goes on from there.
    Frame(40);
    ASSERT_EQ(store.written.size(), writes + 1);
    EXPECT_EQ(store.written.back().sets, (CachedPreferenceStore::ValueMap{{"MoneyBalance", 40}}));
}

TEST_F(CachedPreferenceStoreTest, AbandoningAFrameKeepsAnEarlierFailedBatchPending) {
    store.failing = true;
    CaptureStderr();
    Frame(1);
    store.BeginFrame();
    store.SetInt("MoneyBalance", 2);
    store.SetInt("SessionCount", 5);
    store.AbandonFrame();
    EXPECT_EQ(store.GetInt("MoneyBalance"), 1);
    EXPECT_FALSE(store.HasKey("SessionCount"));

    store.failing = false;
    EmptyFrame();
    GetCapturedStderr();
    ASSERT_EQ(store.written.size(), 1u);
    EXPECT_EQ(store.written.back().sets, (CachedPreferenceStore::ValueMap{{"MoneyBalance", 1}}));
}

TEST_F(CachedPreferenceStoreTest, ADeleteAllInAnAbandonedFrameIsUndone) {
    store.SetInt("MoneyBalance", 10);
    store.SetString("RegDay", "12/23/2026 12:00:00 AM");
    const std::size_t writes = store.written.size();

    store.BeginFrame();
    store.SetInt("MoneyBalance", 20);
    store.DeleteAll();
    store.SetInt("SessionCount", 1);
    store.AbandonFrame();
    EXPECT_EQ(store.GetInt("MoneyBalance"), 10);
    EXPECT_EQ(store.GetString("RegDay"), "12/23/2026 12:00:00 AM");
    EXPECT_FALSE(store.HasKey("SessionCount"));
    store.Flush();
    EXPECT_EQ(store.written.size(), writes);

    // A frame that is not abandoned still deletes for good.
    store.BeginFrame();
    store.DeleteAll();
    store.EndFrame();
    ASSERT_EQ(store.written.size(), writes + 1);
    EXPECT_TRUE(store.written.back().deleteAll);
    EXPECT_FALSE(store.HasKey("MoneyBalance"));
}

// A throwing step is rolled back to its savepoint: what it changed (sets, a DeleteAll) goes, what came
// before it in the frame stays and is written with the frame; nested steps roll back with their outer one.
TEST_F(CachedPreferenceStoreTest, RollingBackToASavepointUndoesOnlyWhatCameAfterIt) {
    using Map = CachedPreferenceStore::ValueMap;
    store.SetInt("SessionCount", 1);
    struct Case {
        const char* what;
        std::function<void(ScriptedStore&)> step;
    };
    const Case cases[] = {
        {"sets", [](ScriptedStore& s) {
             s.SetInt("MoneyBalance", 30);
             s.SetString("RegDay", "today");
         }},
        {"a deletion of everything", [](ScriptedStore& s) {
             s.DeleteAll();
             s.SetInt("MoneyBalance", 40);
         }},
        {"a nested step that completed", [](ScriptedStore& s) {
             TakeSavepoint();
             s.SetInt("MoneyBalance", 50);
             TakeSavepoint();
             s.SetInt("RegDay", 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t writes = store.written.size();
        store.BeginFrame();
        store.SetInt("MoneyBalance", 20);  // a step that completed
        const Savepoint savepoint = TakeSavepoint();
        c.step(store);
        store.RollBackTo(savepoint);
        EXPECT_EQ(store.GetInt("MoneyBalance"), 20);
        EXPECT_EQ(store.GetInt("SessionCount"), 1);
        EXPECT_FALSE(store.HasKey("RegDay"));
        store.SetInt("Tutorial", 1);  // a later step
        store.EndFrame();
        ASSERT_EQ(store.written.size(), writes + 1);
        EXPECT_FALSE(store.written.back().deleteAll);
        EXPECT_EQ(store.written.back().sets, (Map{{"MoneyBalance", 20}, {"Tutorial", 1}}));
    }

    // A batch an earlier frame failed to write is pending still after a rollback, with its values.
    CaptureStderr();
    store.failing = true;
    Frame(60);
    store.BeginFrame();
    const Savepoint savepoint = TakeSavepoint();
    store.SetInt("MoneyBalance", 70);
    store.RollBackTo(savepoint);
    EXPECT_EQ(store.GetInt("MoneyBalance"), 60);
    store.failing = false;
    store.EndFrame();
    GetCapturedStderr();
    EXPECT_EQ(store.written.back().sets, (Map{{"MoneyBalance", 60}}));

    // Outside a frame every set is written at once: there is nothing to roll back.
    const Savepoint outside = TakeSavepoint();
    store.SetInt("MoneyBalance", 80);
    store.RollBackTo(outside);
    EXPECT_EQ(store.GetInt("MoneyBalance"), 80);
}

}  // namespace
}  // namespace Engine
