/*
 * Finds a world's main camera by walking down from each root transform in turn and stopping at the
 * first match.
 */
#include "engine/camera/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
Camera* FindMain(const Transform& transform) {
    const GameObject& object = transform.GetGameObject();
    // Returning here skips the object's whole subtree.
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return nullptr;
    // IsEnabled reads only the component's own setting, so a camera whose OnEnable has not run yet
    // still matches.
    for (Camera* camera : object.GetComponents<Camera>())
        if (camera->_isMain && camera->IsEnabled()) return camera;
    for (const Transform* child : transform.Children())
        if (Camera* found = FindMain(*child)) return found;
    return nullptr;
}
}  // namespace

Camera* Camera::Main(World& world) {
    for (const Transform* root : world.RootTransforms())
        if (Camera* found = FindMain(*root)) return found;
    return nullptr;
}

}  // namespace Engine
