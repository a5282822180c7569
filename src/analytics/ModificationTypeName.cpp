#include "analytics/ModificationTypeName.h"

#include "base/Errors.h"

std::string_view ModificationTypeName(Cradlewick::Model::ModificationType type) {
    using Cradlewick::Model::ModificationType;
    switch (type) {
        case ModificationType::BirthSpeed: return "BirthSpeed";
        case ModificationType::PlayerSpeed: return "PlayerSpeed";
        case ModificationType::MotherSpeed: return "MotherSpeed";
    }
    throw Cradlewick::Model::ArgumentOutOfRangeError("type");
}
