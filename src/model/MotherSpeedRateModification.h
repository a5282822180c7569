#pragma once
// The mother-speed upgrade: the mothers' walking speed is multiplied by its value.
#include <string_view>
#include <vector>

#include "model/Modification.h"
#include "model/ModificationData.h"
#include "model/ModificationTypeTable.h"

namespace Cradlewick::Model {

class MotherSpeedRateModification final : public Modification<float> {
public:
    static constexpr std::string_view GUID = kMotherSpeedRow.saveKey;

    MotherSpeedRateModification();

    std::vector<ModificationData<float>> Data() const override;
};

}  // namespace Cradlewick::Model
