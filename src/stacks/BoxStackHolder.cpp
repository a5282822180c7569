#include "stacks/BoxStackHolder.h"

#include "stacks/ConvertedScale.h"

using Engine::Transform;
using Engine::Vec3;

Vec3 BoxStackHolder::CalculateAddEndPosition(Transform& container, Transform& stackable) {
    const Vec3 size = ConvertedScale(container, stackable);
    int& i = _currentCountStackable.x;
    int& j = _currentCountStackable.y;
    int& k = _currentCountStackable.z;
    const int nx = _countStackable.x;
    const int ny = _countStackable.y;
    const int nz = _countStackable.z;

    // Integer halves on purpose: the grid is not centred on the container's origin.
    const Vec3 cell{(size.x + _offset) * static_cast<float>(nx / 2 - i) + size.x * 0.5f,
                    (size.y + _offset) * static_cast<float>(j - 1) + size.y * 0.5f,
                    (size.z + _offset) * static_cast<float>(nz / 2 - k) + size.z * 0.5f};

    ++i;
    if (i > nx) {
        i = 1;
        ++k;
    }
    if (k > nz) {
        k = 1;
        if (j < ny)
            ++j;
        else
            ++_topStackables;  // the box never grows beyond its layers: the top one is filled again
    }
    return cell;
}

// The newest item has left: the cursor steps back to its cell.
void BoxStackHolder::OnRemove() {
    int& i = _currentCountStackable.x;
    int& j = _currentCountStackable.y;
    int& k = _currentCountStackable.z;

    --i;
    if (i <= 0) {
        i = _countStackable.x;
        --k;
    }
    if (k > 0) return;
    k = _countStackable.z;
    if (_topStackables > 0)
        --_topStackables;
    else if (j > 1)
        --j;
}

// Nothing closes up: the items left are the older ones, each already in its cell.
void BoxStackHolder::Sort(const std::vector<Transform*>&) {}
