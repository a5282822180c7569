#pragma once
// BoxStackHolder: a box of cells filled layer by layer. A cursor names the next cell; once the top
// layer is full the following items go onto its cells again. Items must leave newest first: a removal
// only steps the cursor back, the others stay where they are.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "stacks/StackView.h"

class BoxStackHolder : public StackView {
public:
    // The 1-based cursor (i along x, j the layer, k along z) of the next cell.
    const glm::ivec3& CurrentCountStackable() const { return _currentCountStackable; }
    // How many times the top layer has been filled over again.
    int TopStackables() const { return _topStackables; }

    // Scene settings: (Nx, Ny, Nz) = cells along x, layers upwards, cells along z; the gap between cells.
    glm::ivec3 _countStackable{0, 0, 0};
    float _offset = 0.0f;

protected:
    void OnRemove() override;
    Engine::Vec3 CalculateAddEndPosition(Engine::Transform& container, Engine::Transform& stackable) override;
    void Sort(const std::vector<Engine::Transform*>& unsortedTransforms) override;

private:
    glm::ivec3 _currentCountStackable{1, 1, 1};
    int _topStackables = 0;
};
