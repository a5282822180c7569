#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/StepErrors.h"

namespace Engine {

namespace {
constexpr float kEndSlack = 1e-5f;
}  // namespace

TweenSystem::TweenSystem(World& world) : _world(world) { _world.AddFrameSystem(*this); }

TweenSystem::~TweenSystem() { _world.RemoveFrameSystem(*this); }

Tween TweenSystem::Start(const Object& target, float duration, Apply apply) {
    auto record = std::make_shared<TweenRecord>();
    record->target = TweenTargetKey::Of(target);
    record->life = target.Life();
    record->slot = _records.size();
    (_advancing > 0 ? _startedInWalk : _running)
        .push_back({record->life.get(), record.get(), 0.0f, duration > 0.0f ? duration : 0.0f, true,
                    std::move(apply)});
    _byTarget[record->target].push_back(record);
    _records.push_back(record);
    ++_runningCount;
    return Tween(this, record);
}

void TweenSystem::Advance(float deltaTime) {
    ++_advancing;
    // Each tween's step and completion is one step (StepErrors.h): one that throws stops no other tween.
    StepErrors errors;
    // Tweens started during this pass (by callbacks) wait in _startedInWalk and begin next frame.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& tween = _running[i];
        if (!tween.active) continue;
        if (!tween.life->alive) {
            Finish(*tween.record, false);
            tween.apply.Reset();
            continue;
        }
        tween.elapsed += deltaTime;
        // Float frame times add up slightly short: 50 steps of 0.02 s must end a 1 s tween.
        if (tween.elapsed + kEndSlack >= tween.duration) {
            errors.Step([&] { Finish(*tween.record, true); });
            tween.apply.Reset();
            continue;
        }
        errors.Step([&] { tween.apply(tween.elapsed / tween.duration); });
        if (!tween.active) tween.apply.Reset();  // it ended its own tween
    }
    if (--_advancing == 0) {
        for (Running& started : _startedInWalk) _running.push_back(std::move(started));
        _startedInWalk.clear();
    }
    CompactIfSparse();
    errors.Rethrow();
}

void TweenSystem::Finish(TweenRecord& record, bool complete) {
    if (!record.active) return;
    const std::shared_ptr<TweenRecord> keepAlive = record.shared_from_this();
    record.active = false;
    --_runningCount;
    Unindex(record);
    Running& running = EntryOf(record);
    running.active = false;
    // Outside the walk a callback may start tweens, which moves the list: the callable is taken out
    // first. The list being walked holds still, and its callable may be the one running now (a step
    // that ends its own tween): it is called in place, and the walk or the next compaction lets it go.
    const bool inPlace = _advancing > 0 && record.slot < _running.size();
    Apply taken = inPlace ? Apply() : std::move(running.apply);
    if (complete && record.life->alive) {
        (inPlace ? running.apply : taken)(1.0f);
        if (auto callback = std::move(record.onComplete)) callback();
    }
    record.onComplete = nullptr;
}

TweenSystem::Running& TweenSystem::EntryOf(const TweenRecord& record) {
    return record.slot < _running.size() ? _running[record.slot] : _startedInWalk[record.slot - _running.size()];
}

void TweenSystem::Unindex(TweenRecord& record) {
    auto it = _byTarget.find(record.target);
    if (it == _byTarget.end()) return;
    auto& list = it->second;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &record; }));
    if (list.empty()) _byTarget.erase(it);
}

void TweenSystem::CompactIfSparse() {
    if (_advancing > 0 || !_startedInWalk.empty()) return;
    // Ended tweens are dropped in bulk once they are at least half the list, so each costs O(1) overall.
    const std::size_t ended = _records.size() - _runningCount;
    if (ended == 0 || (_runningCount != 0 && (ended < 64 || ended * 2 < _records.size()))) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _records.size(); ++i) {
        if (!_running[i].active) continue;
        if (kept != i) {
            _running[kept] = std::move(_running[i]);
            _records[kept] = std::move(_records[i]);
        }
        _records[kept]->slot = kept;
        ++kept;
    }
    _running.resize(kept);
    _records.resize(kept);
}

int TweenSystem::CompleteAll(const Object& target) {
    auto it = _byTarget.find(TweenTargetKey::Of(target));
    if (it == _byTarget.end()) return 0;
    // Callbacks may start new tweens on the same target; those are not part of this call. A callback
    // that throws stops no other completion.
    const std::vector<std::shared_ptr<TweenRecord>> snapshot = it->second;
    StepErrors errors;
    int completed = 0;
    for (const auto& record : snapshot)
        if (record->active) {
            errors.Step([&] { Finish(*record, true); });
            ++completed;
        }
    CompactIfSparse();
    errors.Rethrow();
    return completed;
}

int TweenSystem::KillAll(const Object& target) {
    auto it = _byTarget.find(TweenTargetKey::Of(target));
    if (it == _byTarget.end()) return 0;
    const std::vector<std::shared_ptr<TweenRecord>> snapshot = it->second;
    for (const auto& record : snapshot) Finish(*record, false);
    CompactIfSparse();
    return static_cast<int>(snapshot.size());
}

bool TweenSystem::IsTweening(const Object& target) const { return _byTarget.count(TweenTargetKey::Of(target)) != 0; }

// --- Tween handle -----------------------------------------------------------------------------------

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto record = _record.lock(); record && record->active) record->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    auto record = _record.lock();
    return record && record->active;
}

void Tween::Kill() {
    if (auto record = _record.lock(); record && record->active) _system->Finish(*record, false);
}

void Tween::Complete() {
    if (auto record = _record.lock(); record && record->active) _system->Finish(*record, true);
}

}  // namespace Engine
