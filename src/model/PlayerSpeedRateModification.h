#pragma once
// The player-speed upgrade: the player's walking speed is multiplied by its value.
#include <string_view>
#include <vector>

#include "model/Modification.h"
#include "model/ModificationData.h"
#include "model/ModificationType.h"

namespace Cradlewick::Model {

class PlayerSpeedRateModification final : public Modification<float> {
public:
    static constexpr std::string_view GUID = "PlayerSpeedRateGUID";

    PlayerSpeedRateModification();

    ModificationType Type() const override { return ModificationType::PlayerSpeed; }
    std::vector<ModificationData<float>> Data() const override;
};

}  // namespace Cradlewick::Model
