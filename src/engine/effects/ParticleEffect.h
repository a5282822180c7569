#pragma once
// ParticleEffect: the state of one particle system; the renderer draws it. An effect and the effects on
// its descendants form one effect: Play and Stop act on all of them, IsPlaying asks all of them.
//
// Stop ends the emission; particles already out live out their life in the renderer, which is no
// state of the game's. An effect whose object is deactivated stops playing. Each effect is a burst: the
// renderer draws its particles from the world time it last started playing (PlayedAt) on.
//
// Asset settings (set by the template): `_playOnAwake` plays the effect each time it is enabled;
// `_destroyAfter` (seconds, 0 keeps it) destroys the effect's object that long after it starts
// playing, for one-shot copies.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WorldList.h"

namespace Engine {

class ParticleEffect : public Component {
public:
    // Starts this effect and the active effects below it. One already playing keeps playing.
    void Play();
    // Stops emitting, here and below.
    void Stop();
    // This effect or one below it is playing.
    bool IsPlaying() const;
    // This effect alone, children not asked.
    bool IsPlayingSelf() const { return _playing; }
    // The world time at which this effect last started playing; negative before it ever has.
    double PlayedAt() const { return _playedAt; }
    // Where the effect's object stood then: a burst stays where it was thrown, whatever its object does.
    const Vec3& PlayedFrom() const { return _playedFrom; }

    // The enabled effects of `world`, in no particular order (a service of the world). Valid until an
    // effect is switched on or off.
    static const std::vector<ParticleEffect*>& EnabledEffects(const World& world);

    // Asset settings.
    bool _playOnAwake = true;
    float _destroyAfter = 0.0f;
    int _pieces = 24;  // how many pieces its burst throws

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySelf();
    Routine DestroyLater(float seconds);

    bool _playing = false;
    double _playedAt = -1.0;
    Vec3 _playedFrom{0.0f};
    WorldListEntry<ParticleEffect> _listed;
};

}  // namespace Engine
