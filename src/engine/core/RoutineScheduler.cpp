#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Scaled time adds up float frame times; without some slack a 2 s wait at 50 frames a second would
// come one frame late.
constexpr double kTimeSlack = 1e-5;
}  // namespace

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
    // Ended and emptied first: the frame's locals go with it, and their destructors may stop routines
    // (this one as well).
    ended = true;
    if (Routine::Handle frame = std::exchange(handle, {})) frame.destroy();
}

bool RoutineHandle::IsRunning() const {
    const auto state = _state.lock();
    return state && !state->ended;
}

void RoutineHandle::Stop() {
    // An ended routine may have outlived its owner (a husk still in the timed heap): leave the owner alone.
    if (const auto state = _state.lock(); state && !state->ended && state->owner)
        state->owner->GetWorld().Routines().Stop(*state);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : _timed) s->DestroyFrame();
    for (auto& s : _waiting) s->DestroyFrame();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->sequence = ++_sequence;
    if (owner) owner->TrackRoutine(state);
    RoutineHandle handle{state};
    Run(state);
    return handle;
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.ended) return;
    if (state.running) {
        // Stopped from inside its own step: it finishes the step and is never resumed.
        state.kind = WaitKind::None;
        state.ended = true;
        return;
    }
    // The frame goes now; the empty husk leaves the waiting lists at their next pass (timed waits are
    // swept in bulk, see ResumeDue).
    if (state.kind == WaitKind::Seconds) ++_stoppedTimed;
    state.DestroyFrame();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    if (owner->_routines.empty()) return;
    // A copy: a stopped routine's locals may start routines on the owner as they go (those run on).
    const std::vector<std::weak_ptr<RoutineState>> routines = owner->_routines;
    for (const auto& weak : routines)
        if (const auto state = weak.lock()) Stop(*state);
}

void RoutineScheduler::Run(const StatePtr& state) {
    if (state->ended) return;
    auto& promise = state->handle.promise();
    promise.waitKind = WaitKind::None;
    promise.waitCondition = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    std::exception_ptr error = promise.error;
    if (state->ended || state->handle.done() || error) {
        state->DestroyFrame();
        if (error) std::rethrow_exception(error);
        return;
    }
    File(state);
}

void RoutineScheduler::File(const StatePtr& state) {
    const auto& promise = state->handle.promise();
    state->kind = promise.waitKind;
    state->pass = _pass;
    state->frame = _frame;
    if (state->kind == WaitKind::Seconds) {
        // A wait of no number (0 / 0) counts as none: in the heap it would hold back every timed wait.
        const float seconds = std::isnan(promise.waitSeconds) ? 0.0f : promise.waitSeconds;
        state->resumeAt = _time + static_cast<double>(seconds);
        _timed.push_back(state);
        std::push_heap(_timed.begin(), _timed.end(), Later);
    } else {
        _waiting.push_back(state);
    }
}

bool RoutineScheduler::Later(const StatePtr& a, const StatePtr& b) {
    if (a->resumeAt != b->resumeAt) return a->resumeAt > b->resumeAt;
    return a->sequence > b->sequence;
}

void RoutineScheduler::ResumeDue() {
    const std::uint64_t pass = ++_pass;
    StepErrors errors;
    SweepStoppedTimed();
    ResumeDueTimed(pass, errors);
    if (!_waiting.empty()) ResumeDueWaiting(pass, errors);
    errors.Rethrow();
}

void RoutineScheduler::ResumeDueWaiting(std::uint64_t pass, StepErrors& errors) {
    std::vector<StatePtr> candidates = std::move(_spareCandidates);
    candidates.clear();
    candidates.swap(_waiting);
    std::vector<StatePtr> kept = std::move(_spareKept);
    kept.clear();
    kept.reserve(candidates.size());
    for (StatePtr& state : candidates) {
        if (state->ended) continue;
        bool due = false;
        // One step: the condition, then the resumed step. The routine that throws in either ends.
        const bool completed = errors.Step([&] {
            if (state->kind == WaitKind::NextFrame) {
                due = _frame > state->frame;
            } else if (state->pass != pass) {
                // The condition lives in the coroutine frame: a stop from inside it must not free the
                // frame while it runs, so it counts as running until it returns.
                state->running = true;
                due = state->handle.promise().waitCondition();
                state->running = false;
            }
            if (due && !state->ended) Run(state);
        });
        if (!completed) {
            state->running = false;
            state->DestroyFrame();
        } else if (state->ended) {
            state->DestroyFrame();  // the condition stopped its own routine (or the step ended it: again, harmless)
        } else if (!due) {
            kept.push_back(std::move(state));
        }
    }
    // Routines filed while this pass ran (started, or resumed into a new wait) wait after the kept ones.
    kept.insert(kept.end(), std::make_move_iterator(_waiting.begin()), std::make_move_iterator(_waiting.end()));
    _waiting.swap(kept);
    // What resumed or ended goes now, in the order it went before the buffers were kept.
    kept.clear();
    candidates.clear();
    _spareKept = std::move(kept);
    _spareCandidates = std::move(candidates);
}

void RoutineScheduler::SweepStoppedTimed() {
    // Stopped routines far from their due time would otherwise sit in the heap until then.
    if (_stoppedTimed < 64 || _stoppedTimed * 2 < _timed.size()) return;
    std::erase_if(_timed, [](const StatePtr& s) { return s->ended; });
    std::make_heap(_timed.begin(), _timed.end(), Later);
    _stoppedTimed = 0;
}

void RoutineScheduler::ResumeDueTimed(std::uint64_t pass, StepErrors& errors) {
    // Routines that start a new wait during this pass are due next frame at the earliest; they are held
    // aside and put back after the pass.
    const auto firstDue = [this] { return !_timed.empty() && _timed.front()->resumeAt <= _time + kTimeSlack; };
    if (!firstDue()) return;  // most frames
    std::vector<StatePtr> filedThisPass;
    struct PutBack {
        RoutineScheduler& scheduler;
        std::vector<StatePtr>& held;
        ~PutBack() {
            for (auto& state : held) {
                scheduler._timed.push_back(std::move(state));
                std::push_heap(scheduler._timed.begin(), scheduler._timed.end(), Later);
            }
        }
    } putBack{*this, filedThisPass};

    while (firstDue()) {
        std::pop_heap(_timed.begin(), _timed.end(), Later);
        StatePtr state = std::move(_timed.back());
        _timed.pop_back();
        if (state->ended) {
            if (_stoppedTimed > 0) --_stoppedTimed;
            continue;
        }
        if (state->pass == pass) {
            filedThisPass.push_back(std::move(state));
            continue;
        }
        errors.Step([&] { Run(state); });  // a routine that throws has ended
    }
}

std::size_t RoutineScheduler::WaitingCount() const {
    std::size_t n = 0;
    for (const auto& s : _timed) n += s->ended ? 0 : 1;
    for (const auto& s : _waiting) n += s->ended ? 0 : 1;
    return n;
}

}  // namespace Engine
