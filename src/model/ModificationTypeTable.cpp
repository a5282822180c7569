/*
 * Holds the upgrade tracks in one shared vector that lookups scan in order. A new row is checked
 * against those already there and goes to the end, so the built-in rows keep the first places, and
 * removal relies on that. A reference to a row is good only until a row is added or removed, since
 * both can move the elements.
 */
#include "model/ModificationTypeTable.h"

#include <algorithm>
#include <string>

#include "base/Errors.h"

namespace Cradlewick::Model {
namespace {

// Must equal the number of rows Rows() starts with, because removal leaves this many alone.
constexpr std::size_t kGameRows = 3;

std::vector<ModificationTypeRow>& Rows() {
    // Built on the first call, so code that runs during static initialization can already use the
    // table.
    static std::vector<ModificationTypeRow> rows{kBirthSpeedRow, kPlayerSpeedRow, kMotherSpeedRow};
    return rows;
}

}  // namespace

const std::vector<ModificationTypeRow>& ModificationTypeRows() { return Rows(); }

const ModificationTypeRow& ModificationTypeRowOf(ModificationType type) {
    for (const ModificationTypeRow& row : Rows())
        if (row.type == type) return row;
    throw ArgumentOutOfRangeError("type");
}

void AddModificationType(const ModificationTypeRow& row) {
    if (row.name.empty() || row.saveKey.empty() || row.buttonName.empty() || row.title.empty())
        throw InvalidOperationError("an upgrade track needs a name, a key, a button name and a title");
    for (const ModificationTypeRow& other : Rows()) {
        // The first match names the clash, in the order type, name, key, button name; titles are
        // not compared and may repeat.
        const char* clash = other.type == row.type               ? "type"
                            : other.name == row.name             ? "name"
                            : other.saveKey == row.saveKey       ? "key"
                            : other.buttonName == row.buttonName ? "button name"
                                                                 : nullptr;
        if (clash)
            throw InvalidOperationError("upgrade track \"" + std::string(row.name) + "\": its " + clash +
                                        " is also track \"" + std::string(other.name) + "\"'s");
    }
    Rows().push_back(row);
}

void RemoveModificationType(ModificationType type) {
    auto& rows = Rows();
    // The search begins at the fourth row, so a built-in type matches nothing and the erase is
    // empty.
    const auto added = rows.begin() + static_cast<std::ptrdiff_t>(kGameRows);
    rows.erase(std::remove_if(added, rows.end(), [type](const ModificationTypeRow& row) { return row.type == type; }),
               rows.end());
}

}  // namespace Cradlewick::Model
