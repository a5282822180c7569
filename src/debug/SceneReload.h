#pragma once
// SceneReload: reloads the active scene from its builder, between frames. Whoever loads the scene (the
// app, a test) owns one, loads through it and calls ApplyPending between frames; scene code asks for a
// reload through Request, which is legal at any moment, also inside a frame or a click handler of an
// object the reload will destroy (nothing is destroyed inside that call).
//
//   SceneReload reload([&](Engine::World& w) { BuildLevel(w, options, reload); });
//   reload.Load(world);
//   for (...) { reload.ApplyPending(world); world.Frame(dt); }
//
// A reload unloads every object (their disabling and destruction steps run, so whatever they save on
// disabling is written then) and builds the scene afresh: creation, enabling and start of everything.
#include <functional>

namespace Engine {
class World;
}

class SceneReload {
public:
    using Builder = std::function<void(Engine::World&)>;

    // `build` must be callable for as long as this object is used.
    explicit SceneReload(Builder build);

    // Builds the scene into `world` (the first load).
    void Load(Engine::World& world);
    // Marks a reload for the next ApplyPending; asking twice before it reloads once.
    void Request() { _pending = true; }
    bool IsPending() const { return _pending; }
    // Between frames only, outside every step (InvalidOperationError otherwise). Reloads if asked;
    // returns whether it did.
    bool ApplyPending(Engine::World& world);

private:
    Builder _build;
    bool _pending = false;
};
