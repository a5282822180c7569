#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr float kEndSlack = 1e-5f;
}  // namespace

TweenSystem& World::Tweens() {
    if (!_tweens) _tweens = std::make_shared<TweenSystem>(*this);
    return *_tweens;
}

TweenSystem::TweenSystem(World& world) : _world(world) { _world.AddFrameSystem(*this); }

TweenSystem::~TweenSystem() { _world.RemoveFrameSystem(*this); }

Tween TweenSystem::Start(const Object& target, float duration, std::function<void(float)> apply) {
    auto record = std::make_shared<TweenRecord>();
    record->target = TweenTargetKey::Of(target);
    record->life = target.Life();
    record->duration = duration > 0.0f ? duration : 0.0f;
    record->apply = std::move(apply);
    _byTarget[record->target].push_back(record);
    _tweens.push_back(record);
    ++_runningCount;
    return Tween(this, record);
}

void TweenSystem::Advance(float deltaTime) {
    ++_advancing;
    // Tweens started by callbacks during this pass begin next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& record = *_tweens[i];
        if (!record.active) continue;
        if (!record.life->alive) {
            Finish(record, false);
            continue;
        }
        record.elapsed += deltaTime;
        // Float frame times add up slightly short: 50 steps of 0.02 s must end a 1 s tween.
        if (record.elapsed + kEndSlack >= record.duration) {
            Finish(record, true);
        } else {
            record.apply(record.elapsed / record.duration);
        }
    }
    --_advancing;
    CompactIfSparse();
}

void TweenSystem::Finish(TweenRecord& record, bool complete) {
    if (!record.active) return;
    const std::shared_ptr<TweenRecord> keepAlive = record.shared_from_this();
    record.active = false;
    --_runningCount;
    Unindex(record);
    if (complete && record.life->alive) {
        record.apply(1.0f);
        if (auto callback = std::move(record.onComplete)) callback();
    }
    record.apply = nullptr;
    record.onComplete = nullptr;
}

void TweenSystem::Unindex(TweenRecord& record) {
    auto it = _byTarget.find(record.target);
    if (it == _byTarget.end()) return;
    auto& list = it->second;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &record; }));
    if (list.empty()) _byTarget.erase(it);
}

void TweenSystem::CompactIfSparse() {
    if (_advancing > 0) return;
    // Ended tweens are dropped in bulk once they are at least half the list, so each costs O(1) overall.
    const std::size_t ended = _tweens.size() - _runningCount;
    if (ended == 0 || (_runningCount != 0 && (ended < 64 || ended * 2 < _tweens.size()))) return;
    std::erase_if(_tweens, [](const std::shared_ptr<TweenRecord>& r) { return !r->active; });
}

int TweenSystem::CompleteAll(const Object& target) {
    auto it = _byTarget.find(TweenTargetKey::Of(target));
    if (it == _byTarget.end()) return 0;
    // Callbacks may start new tweens on the same target; those are not part of this call.
    const std::vector<std::shared_ptr<TweenRecord>> snapshot = it->second;
    int completed = 0;
    for (const auto& record : snapshot)
        if (record->active) {
            Finish(*record, true);
            ++completed;
        }
    CompactIfSparse();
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
