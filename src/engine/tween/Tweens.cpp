#include "engine/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::Tweens {

namespace {

TweenSystem& SystemOf(Transform& target) { return target.GetGameObject().GetWorld().Service<TweenSystem>(); }

// A path of offsets from the start value, in segments: segment i runs from the previous offset (zero
// before the first) to offsets[i] and ends at fraction ends[i] of the whole.
struct OffsetPath {
    std::vector<float> ends;
    std::vector<Vec3> offsets;
    // Eased segments slow down into each offset, as a punch does; a shake switches this off and
    // moves linearly between its offsets.
    bool easedSegments = true;

    // Interpolates within the first segment that ends at or after progress. With ends 0.1, 0.3,
    // 0.6 and 1, progress 0.2 lies in segment 1, halfway from offsets[0] to offsets[1] before
    // easing. An empty path gives zero.
    Vec3 At(float progress) const {
        float begin = 0.0f;
        Vec3 from{0.0f};
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (progress <= ends[i] || i + 1 == ends.size()) {
                const float length = ends[i] - begin;
                // A segment without length counts as finished, which avoids dividing by zero.
                float local = length > 0.0f ? (progress - begin) / length : 1.0f;
                local = glm::clamp(local, 0.0f, 1.0f);
                if (easedSegments) local = EaseOutQuad(local);
                return glm::mix(from, offsets[i], local);
            }
            begin = ends[i];
            from = offsets[i];
        }
        return Vec3{0.0f};
    }
};

// More segments than this cannot be seen (a hundred a second for ten seconds); a huge or non-numeric
// duration or vibrato would otherwise ask for a path of billions (or an int out of range).
constexpr float kMaxSegments = 1000.0f;

// Vibrato is segments per second: 10 over 2.5 s gives 25. The minimum is 2, because a path needs
// one segment to go out and one to come back.
int SegmentCount(int vibrato, float duration) {
    const float wanted = std::floor(static_cast<float>(vibrato) * duration);
    if (!(wanted >= 2.0f)) return 2;  // also NaN
    return static_cast<int>(std::min(wanted, kMaxSegments));
}

// Segment i lasts (i + 1) / sum(j + 1) of the whole: the motion slows down as it settles.
std::vector<float> GrowingEnds(int n) {
    std::vector<float> ends(static_cast<std::size_t>(n));
    const float total = static_cast<float>(n) * static_cast<float>(n + 1) * 0.5f;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        sum += static_cast<float>(i + 1);
        ends[static_cast<std::size_t>(i)] = sum / total;
    }
    ends.back() = 1.0f;
    return ends;
}

std::vector<float> EqualEnds(int n) {
    std::vector<float> ends(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ends[static_cast<std::size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(n);
    return ends;
}

// Swings to alternating sides of the start with shrinking reach. With strength 1, four segments
// and elasticity 0.5, the offsets along the punch are 1, -0.375, 0.5 and 0.
OffsetPath PunchPath(const Vec3& punch, float duration, int vibrato, float elasticity) {
    const int n = SegmentCount(vibrato, duration);
    elasticity = glm::clamp(elasticity, 0.0f, 1.0f);
    const float strength = glm::length(punch);
    // A zero punch has no direction; dividing by its length would put NaN into the scale.
    const Vec3 direction = strength > 0.0f ? punch / strength : Vec3{0.0f};
    OffsetPath path;
    path.ends = GrowingEnds(n);
    float s = strength;
    for (int i = 0; i < n; ++i) {
        Vec3 offset;
        if (i == 0) {
            offset = punch;
        } else if (i == n - 1) {
            offset = Vec3{0.0f};
        } else if (i % 2 == 1) {
            // Elasticity scales only the backward swings; at 0 they stop at the start value
            // instead of crossing it.
            offset = -direction * (s * elasticity);
        } else {
            offset = direction * s;
        }
        path.offsets.push_back(offset);
        // The reach drops by an equal share per segment, so segment i works with strength * (1 - i
        // / n).
        s -= strength / static_cast<float>(n);
    }
    return path;
}

// Draws one random start angle and one more number for each segment except the last, so the path
// is fixed before the tween runs.
OffsetPath ShakePath(Random& random, float strength, float duration, int vibrato, float randomness, bool fadeOut) {
    const int n = SegmentCount(vibrato, duration);
    OffsetPath path;
    path.easedSegments = false;
    path.ends = fadeOut ? GrowingEnds(n) : EqualEnds(n);
    float angle = random.Range(0.0f, 360.0f);
    float magnitude = strength;
    for (int i = 0; i < n; ++i) {
        if (i == n - 1) {
            path.offsets.push_back(Vec3{0.0f});
            break;
        }
        const float a = glm::radians(angle);
        // x and z swing in opposite phase, y in quadrature: the object squashes and stretches. Unit length,
        // so no offset is longer than the strength.
        const Vec3 direction = glm::normalize(Vec3{std::cos(a), std::sin(a), -std::cos(a)});
        path.offsets.push_back(direction * magnitude);
        // Half a turn plus or minus the randomness: 90 puts the next direction 90 to 270 degrees
        // further on, and 0 makes it swing straight back.
        angle += 180.0f + random.Range(-randomness, randomness);
        if (fadeOut) magnitude -= strength / static_cast<float>(n);
    }
    return path;
}

// glm::slerp in double, rounded once to float: its float acos/sin differ in the last bit between C
// libraries, and a turned object's rotation is part of the game's state on every build.
Quat Slerp(const Quat& from, const Quat& to, float t) {
    return Quat(glm::slerp(glm::dquat(from), glm::dquat(to), double(t)));
}

}  // namespace

Tween MoveLocal(Transform& target, const Vec3& end, float duration) {
    const Vec3 start = target.LocalPosition();
    return SystemOf(target).Start(target, duration, [&target, start, end](float t) {
        target.SetLocalPosition(glm::mix(start, end, EaseOutQuad(t)));
    });
}

// Start and end are both world positions, unlike in MoveLocal.
Tween Move(Transform& target, const Vec3& worldEnd, float duration) {
    const Vec3 start = target.Position();
    return SystemOf(target).Start(target, duration, [&target, start, worldEnd](float t) {
        target.SetPosition(glm::mix(start, worldEnd, EaseOutQuad(t)));
    });
}

Tween RotateLocal(Transform& target, const Vec3& endEulerDegrees, float duration) {
    const Quat start = target.LocalRotation();
    Quat end = FromEuler(endEulerDegrees);
    if (glm::dot(start, end) < 0.0f) end = -end;  // the short way round
    return SystemOf(target).Start(target, duration, [&target, start, end](float t) {
        target.SetLocalRotation(t >= 1.0f ? end : glm::normalize(Slerp(start, end, EaseOutQuad(t))));
    });
}

Tween Scale(Transform& target, const Vec3& end, float duration) {
    const Vec3 start = target.LocalScale();
    return SystemOf(target).Start(target, duration, [&target, start, end](float t) {
        target.SetLocalScale(glm::mix(start, end, EaseOutQuad(t)));
    });
}

Tween Scale(Transform& target, float uniformEnd, float duration) { return Scale(target, Vec3{uniformEnd}, duration); }

Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
    // The scale read here is also the one the punch settles on. If another scale tween is still
    // running, that is a value in mid-motion, so complete that tween first when the resting scale
    // matters.
    const Vec3 start = target.LocalScale();
    OffsetPath path = PunchPath(punch, duration, vibrato, elasticity);
    // Progress goes in without easing, since the path eases each segment by itself.
    return SystemOf(target).Start(target, duration, [&target, start, path = std::move(path)](float t) {
        target.SetLocalScale(t >= 1.0f ? start : start + path.At(t));
    });
}

Tween ShakeScale(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    const Vec3 start = target.LocalScale();
    OffsetPath path = ShakePath(target.GetGameObject().GetWorld().GetRandom(), strength, duration, vibrato,
                                randomness, fadeOut);
    return SystemOf(target).Start(target, duration, [&target, start, path = std::move(path)](float t) {
        target.SetLocalScale(t >= 1.0f ? start : start + path.At(t));
    });
}

Tween JumpLocal(Transform& target, const Vec3& end, float power, int jumps, float duration) {
    const Vec3 start = target.LocalPosition();
    // Zero or negative counts become one jump, which keeps the last jump's index from going below
    // 0.
    jumps = std::max(1, jumps);
    return SystemOf(target).Start(target, duration, [&target, start, end, power, jumps](float t) {
        const float eased = EaseOutQuad(t);
        Vec3 position = glm::mix(start, end, eased);
        const float along = eased * static_cast<float>(jumps);
        // At the very end along equals jumps, which would open one jump too many; the cap keeps it
        // in the last one, at within = 1 and height 0. With 2 jumps and eased 0.75, along is 1.5,
        // jump is 1 and within is 0.5, the top of the second jump.
        const float jump = std::min(std::floor(along), static_cast<float>(jumps - 1));
        const float within = along - jump;  // 0..1 through the current jump
        // A yo-yo of one out-quadratic rise: the fall plays the rise backwards, so the top is smooth and
        // the landing as steep as the take-off.
        position.y += power * EaseOutQuad(1.0f - std::abs(2.0f * within - 1.0f));
        target.SetLocalPosition(t >= 1.0f ? end : position);
    });
}

Tween Fade(CanvasGroup& target, float endAlpha, float duration) {
    const float start = target.Alpha();
    return target.GetWorld().Service<TweenSystem>().Start(target, duration, [&target, start, endAlpha](float t) {
        target.SetAlpha(start + (endAlpha - start) * EaseOutQuad(t));
    });
}

int Complete(Transform& target) { return SystemOf(target).CompleteAll(target); }
int Complete(CanvasGroup& target) { return target.GetWorld().Service<TweenSystem>().CompleteAll(target); }
int Kill(Transform& target) { return SystemOf(target).KillAll(target); }
int Kill(CanvasGroup& target) { return target.GetWorld().Service<TweenSystem>().KillAll(target); }

}  // namespace Engine::Tweens
