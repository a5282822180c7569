#pragma once
// The birth-speed upgrade: beds divide their interaction time by its value.
#include <string_view>
#include <vector>

#include "model/Modification.h"
#include "model/ModificationData.h"
#include "model/ModificationTypeTable.h"

namespace Cradlewick::Model {

class BirthSpeedRateModification final : public Modification<float> {
public:
    static constexpr std::string_view GUID = kBirthSpeedRow.saveKey;

    BirthSpeedRateModification();

    std::vector<ModificationData<float>> Data() const override;
};

}  // namespace Cradlewick::Model
