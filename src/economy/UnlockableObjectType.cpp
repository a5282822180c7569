/*
 * Maps each unlockable type to its fixed text.
 */
#include "economy/UnlockableObjectType.h"

#include "base/Errors.h"

std::string_view ToString(UnlockableObjectType type) {
    switch (type) {
        case UnlockableObjectType::Conveyour: return "Conveyour";
        case UnlockableObjectType::HospitalBed: return "HospitalBed";
        case UnlockableObjectType::BabyBed: return "BabyBed";
        case UnlockableObjectType::Platform: return "Platform";
    }
    // Reached only by a value outside the enumeration, such as a cast 7, as every named case
    // returns.
    throw Cradlewick::Model::ArgumentOutOfRangeError("type");
}
