#pragma once
// The mother-speed upgrade: the mothers' walking speed is multiplied by its value.
#include <string_view>
#include <vector>

#include "model/Modification.h"
#include "model/ModificationData.h"
#include "model/ModificationType.h"

namespace Cradlewick::Model {

class MotherSpeedRateModification final : public Modification<float> {
public:
    static constexpr std::string_view GUID = "MotherSpeedRateGUID";

    MotherSpeedRateModification();

    ModificationType Type() const override { return ModificationType::MotherSpeed; }
    std::vector<ModificationData<float>> Data() const override;
};

}  // namespace Cradlewick::Model
