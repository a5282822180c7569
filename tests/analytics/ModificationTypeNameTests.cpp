/*
 * Checks that each upgrade track gives its enumerator's spelling as its name, and that a value
 * outside the enumeration is refused with an error naming the argument "type".
 */
#include "analytics/ModificationTypeName.h"

#include <gtest/gtest.h>

#include "ErrorExpectations.h"

namespace {

using Cradlewick::Model::ModificationType;

TEST(ModificationTypeName, NamesEachTrackByItsEnumerator) {
    EXPECT_EQ(ModificationTypeName(ModificationType::BirthSpeed), "BirthSpeed");
    EXPECT_EQ(ModificationTypeName(ModificationType::PlayerSpeed), "PlayerSpeed");
    EXPECT_EQ(ModificationTypeName(ModificationType::MotherSpeed), "MotherSpeed");
    Cradlewick::Model::Testing::ExpectArgumentOutOfRange(
        [] { (void)ModificationTypeName(static_cast<ModificationType>(3)); }, "type");
}

}  // namespace
