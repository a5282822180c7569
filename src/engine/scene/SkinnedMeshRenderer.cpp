/*
 * Keeps weights in a vector indexed by shape, which grows on writes and never on reads.
 */
#include "engine/scene/SkinnedMeshRenderer.h"

#include "base/Errors.h"

namespace Engine {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0) throw Cradlewick::Model::ArgumentOutOfRangeError("index");
    // Setting index 3 first makes four entries, 0 to 2 weighing 0.
    if (static_cast<std::size_t>(index) >= _weights.size()) _weights.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    _weights[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0) throw Cradlewick::Model::ArgumentOutOfRangeError("index");
    return static_cast<std::size_t>(index) < _weights.size() ? _weights[static_cast<std::size_t>(index)] : 0.0f;
}

}  // namespace Engine
