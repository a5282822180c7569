#pragma once
// SkinnedMeshRenderer: the blend-shape weights of a skinned body. The renderer reads them to morph the
// mesh; the game sets them and tests read them back. Weights are in the platform's 0..100 range but are
// kept as given; a shape never set weighs 0.
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class SkinnedMeshRenderer : public Component {
public:
    // Legal for any index >= 0; a negative index throws ArgumentOutOfRangeError("index").
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

private:
    std::vector<float> _weights;
};

}  // namespace Engine
