#pragma once
// Tween: the handle a started tween gives back. It stays safe to use after the tween has ended.
#include <functional>
#include <memory>

namespace Engine {

struct TweenRecord;
class TweenSystem;

class Tween {
public:
    Tween() = default;

    // Runs once when the tween completes (by reaching its end or by being completed); never on a kill.
    Tween& OnComplete(std::function<void()> callback);
    // Running: started and neither completed nor killed.
    bool IsActive() const;
    // Stops where it is, without the completion callback.
    void Kill();
    // Jumps to the end and runs the completion callback.
    void Complete();

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::weak_ptr<TweenRecord> record) : _system(system), _record(std::move(record)) {}
    TweenSystem* _system = nullptr;
    std::weak_ptr<TweenRecord> _record;
};

}  // namespace Engine
