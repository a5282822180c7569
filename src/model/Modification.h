#pragma once
// An upgrade track: a fixed table of levels (Data) and the index of the level reached, which is the
// only saved state (one int under the track's key). Level 0 is owned from the start; the track moves
// forward one level per Upgrade up to its last level. Buying, saving and telling listeners is the shop's.
// The type names the track's row of the table (ModificationTypeTable.h), which gives its preference key.
#include <cstddef>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "model/IModification.h"
#include "model/ModificationData.h"
#include "model/ModificationType.h"
#include "model/ModificationTypeTable.h"
#include "model/SavedRecord.h"

namespace Cradlewick::Model {

template <class T>
class Modification : public IModification<T> {
public:
    T CurrentModificationValue() const final { return Data()[static_cast<std::size_t>(_currentModification)].Value(); }
    ModificationType Type() const final { return _type; }
    // The level table, built anew on every read.
    virtual std::vector<ModificationData<T>> Data() const = 0;

    // The index of the level reached (0 is owned from the start) and of the last one.
    int Level() const { return _currentModification; }
    int LastLevel() const { return LastLevel(Data()); }

    // The next level's record, or false and the empty record when the last level is reached.
    bool TryGetNextModification(ModificationData<T>& modificationData) const {
        modificationData = ModificationData<T>();
        const std::vector<ModificationData<T>> data = Data();
        if (_currentModification >= LastLevel(data)) return false;
        modificationData = data[static_cast<std::size_t>(_currentModification) + 1];
        return true;
    }

    // Throws InvalidOperationError (no message) when the last level is reached.
    void Upgrade() {
        if (_currentModification >= LastLevel(Data())) throw InvalidOperationError();
        ++_currentModification;
    }

    // While a damaged value under the key is kept (see Load), the level in play since then is not written.
    void Save() { _record.WriteInt(_currentModification); }

    // Without the key the level is unchanged. A stored value the game never writes (not an int, or an
    // index outside the table) is damaged: one line on stderr names the key, the level is unchanged
    // (level 0 on a fresh track), and the stored value stays until a purchase saves another level.
    void Load() {
        if (const auto level = _record.ReadInt(0, LastLevel(Data()), _currentModification)) _currentModification = *level;
    }

protected:
    explicit Modification(ModificationType type)
        : _type(type), _record(std::string(ModificationTypeRowOf(type).saveKey)) {}

private:
    static int LastLevel(const std::vector<ModificationData<T>>& data) { return static_cast<int>(data.size()) - 1; }

    ModificationType _type;
    int _currentModification = 0;
    // The preference key.
    SavedRecord _record;
};

}  // namespace Cradlewick::Model
