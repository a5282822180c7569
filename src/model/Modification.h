#pragma once
// An upgrade track: a fixed table of levels (Data) and the index of the level reached, which is the
// only saved state (one int under the track's key). Level 0 is owned from the start; the track moves
// forward one level per Upgrade up to its last level. Buying, saving and telling listeners is the shop's.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "model/Errors.h"
#include "model/IModification.h"
#include "model/ModificationData.h"
#include "model/ModificationType.h"

namespace Cradlewick::Model {

template <class T>
class Modification : public IModification<T> {
public:
    T CurrentModificationValue() const final { return Data()[static_cast<std::size_t>(_currentModification)].Value(); }
    ModificationType Type() const override = 0;
    // The level table, built anew on every read.
    virtual std::vector<ModificationData<T>> Data() const = 0;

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

    void Save() const { Engine::Preferences().SetInt(_guid, _currentModification); }

    // Without the key the level is unchanged. A stored index outside the table (never written by the
    // game) is clamped into it, so the current value can always be read.
    void Load() {
        const Engine::PreferenceStore& store = Engine::Preferences();
        if (!store.HasKey(_guid)) return;
        const int stored = store.GetInt(_guid, _currentModification);
        _currentModification = std::clamp(stored, 0, LastLevel(Data()));
    }

protected:
    explicit Modification(std::string guid) : _guid(std::move(guid)) {}

private:
    static int LastLevel(const std::vector<ModificationData<T>>& data) { return static_cast<int>(data.size()) - 1; }

    int _currentModification = 0;
    std::string _guid;
};

}  // namespace Cradlewick::Model
