#pragma once
// The player-speed upgrade: the player's walking speed is multiplied by its value.
#include <string_view>
#include <vector>

#include "model/Modification.h"
#include "model/ModificationData.h"
#include "model/ModificationTypeTable.h"

namespace Cradlewick::Model {

class PlayerSpeedRateModification final : public Modification<float> {
public:
    static constexpr std::string_view GUID = kPlayerSpeedRow.saveKey;

    PlayerSpeedRateModification();

    std::vector<ModificationData<float>> Data() const override;
};

}  // namespace Cradlewick::Model
