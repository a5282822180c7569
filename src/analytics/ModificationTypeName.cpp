/*
 * Takes the name from the type's row in the track table.
 */
#include "analytics/ModificationTypeName.h"

#include "model/ModificationTypeTable.h"

std::string_view ModificationTypeName(Cradlewick::Model::ModificationType type) {
    return Cradlewick::Model::ModificationTypeRowOf(type).name;
}
