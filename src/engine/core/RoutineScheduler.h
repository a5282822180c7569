#pragma once
// Runs the routines of one world. Timed waits sit in a heap ordered by due time, so a frame costs nothing
// for routines that are still far from due; waits for a frame or a condition are checked in start order.
// Each resume (a condition and the step after it) is one step (StepErrors.h): a routine that throws ends,
// the others resume in their turn, and the first error leaves ResumeDue.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/StepErrors.h"

namespace Engine {

class Component;

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    bool running = false;
    bool ended = false;
    WaitKind kind = WaitKind::None;
    double resumeAt = 0.0;
    std::int64_t frame = 0;
    std::uint64_t pass = 0;
    std::uint64_t sequence = 0;

    ~RoutineState();
    void DestroyFrame();
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs `routine` at once up to its first wait and keeps it if it did not end.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineState& state);
    void StopAllOf(const Component* owner);

    // Called by the world: the clock at the start of each frame, then the resume slot.
    void SetClock(std::int64_t frame, double time) {
        _frame = frame;
        _time = time;
    }
    void ResumeDue();

    std::size_t WaitingCount() const;

private:
    using StatePtr = std::shared_ptr<RoutineState>;
    void Run(const StatePtr& state);
    void File(const StatePtr& state);
    static bool Later(const StatePtr& a, const StatePtr& b);
    void SweepStoppedTimed();
    void ResumeDueTimed(std::uint64_t pass, StepErrors& errors);
    void ResumeDueWaiting(std::uint64_t pass, StepErrors& errors);

    std::vector<StatePtr> _timed;    // min-heap on (resumeAt, sequence)
    std::vector<StatePtr> _waiting;  // next-frame and condition waits, in filing order
    // Empty buffers the pass over the waits reuses, so that it allocates nothing.
    std::vector<StatePtr> _spareCandidates;
    std::vector<StatePtr> _spareKept;
    std::int64_t _frame = 0;
    double _time = 0.0;
    std::uint64_t _pass = 0;
    std::uint64_t _sequence = 0;
    std::size_t _stoppedTimed = 0;  // stopped routines still in the heap (an estimate)
};

}  // namespace Engine
