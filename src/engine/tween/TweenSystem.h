#pragma once
// TweenSystem: runs the world's tweens, once per frame on scaled time (after the routines).
//
// Each tween animates one target (a transform, a canvas group) from the value it has at the start to an
// end value under the default ease. Tweens are indexed by target, so completing or killing the tweens of
// one target touches only those. A target is known by its address together with its life token, so a new
// object built where a destroyed target lived is a different target. A tween whose target is destroyed
// ends without touching it and without its completion callback. A step or a completion callback that
// throws stops no other tween (StepErrors.h): the walk goes on and the first error leaves Advance (or
// CompleteAll) after it. The tween makers are in Tweens.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Which object a tween animates. The record holds the life token, so while the key is in the index no
// other object can have the same token; the address tells apart a game object from its transform, which
// share one token.
struct TweenTargetKey {
    const void* object = nullptr;
    const LifeToken* life = nullptr;

    static TweenTargetKey Of(const Object& target) { return {&target, target.Life().get()}; }
    bool operator==(const TweenTargetKey&) const = default;
};

struct TweenTargetKeyHash {
    std::size_t operator()(const TweenTargetKey& key) const noexcept {
        const std::hash<const void*> hash;
        return hash(key.object) ^ (hash(key.life) * 0x9e3779b97f4a7c15ull);
    }
};

// What a tween is known by outside the frame walk: its target, and the callback. Handles hold it weakly.
struct TweenRecord : std::enable_shared_from_this<TweenRecord> {
    TweenTargetKey target;
    std::shared_ptr<LifeToken> life;
    bool active = true;
    std::size_t slot = 0;  // its place in the system's lists while active
    std::function<void()> onComplete;
};

class TweenSystem : public FrameSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    // Starts a tween of `duration` seconds on `target`; `apply` sets the target for a progress in [0, 1].
    // `apply` is any callable taking a float; small ones (up to 48 bytes) are kept in place.
    using Apply = InlineFunction<void(float progress)>;
    Tween Start(const Object& target, float duration, Apply apply);

    void Advance(float deltaTime) override;

    // Every running tween of `target` jumps to its end and runs its completion callback, in start order.
    // Returns how many were completed.
    int CompleteAll(const Object& target);
    // Every running tween of `target` stops where it is; no callbacks.
    int KillAll(const Object& target);
    bool IsTweening(const Object& target) const;
    std::size_t RunningCount() const { return _runningCount; }

private:
    friend class Tween;
    void Finish(TweenRecord& record, bool complete);
    void Unindex(TweenRecord& record);
    void CompactIfSparse();
    struct Running;
    Running& EntryOf(const TweenRecord& record);

    World& _world;
    // The frame walks this list only: everything it reads of a tween sits in one entry, so 10,000
    // tweens cost a sequential sweep plus each target's own memory.
    struct Running {
        const LifeToken* life;  // kept alive by the record
        TweenRecord* record;    // owned by _records at the same index
        float elapsed;
        float duration;
        bool active;
        Apply apply;  // progress in [0, 1], before easing
    };
    // Start order; ended ones removed lazily. A record's slot indexes _records, and _running followed by
    // _startedInWalk: the list being walked never grows or moves during the walk, so a callable being
    // called stays where it is.
    std::vector<Running> _running;
    std::vector<Running> _startedInWalk;  // joins _running when the walk ends
    std::vector<std::shared_ptr<TweenRecord>> _records;
    std::unordered_map<TweenTargetKey, std::vector<std::shared_ptr<TweenRecord>>, TweenTargetKeyHash>
        _byTarget;  // start order
    std::size_t _runningCount = 0;
    int _advancing = 0;
};

}  // namespace Engine
