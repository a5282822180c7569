#pragma once
// Base of the model objects whose whole state is saved as one JSON record under their key in the
// preference store. `T` is the subclass itself; it lists its saved fields in RecordFields() (public,
// for the serializer). The owner decides when to Save and Load; the object never does by itself.
#include <iostream>
#include <string>
#include <utility>

#include "engine/json/JsonRecord.h"
#include "engine/prefs/PreferenceStore.h"

namespace Cradlewick::Model {

// Tag of the constructor T(RecordCopy, const T&) every saved object offers: a copy of its saved state
// only, without subscribers, used as the staging object of Load. Saved objects are otherwise neither
// copied nor moved (they own events).
struct RecordCopy {};

template <class T>
class SavedObject {
public:
    // Writes the object's record under its key, replacing what was there.
    void Save() const {
        Engine::Preferences().SetString(_guid, Engine::Json::Serialize(static_cast<const T&>(*this)));
    }

    // Without a record under the key nothing happens. Otherwise the record is read into a record copy
    // of this object (so fields missing from the text keep their current values) and handed to OnLoad.
    // A record that is not valid JSON or has another shape is not ours: it is ignored with one line on
    // stderr, and the object keeps its values.
    void Load() {
        const Engine::PreferenceStore& store = Engine::Preferences();
        if (!store.HasKey(_guid)) return;
        T loaded(RecordCopy{}, static_cast<const T&>(*this));
        std::string error;
        if (!Engine::Json::Deserialize(store.GetString(_guid), loaded, error)) {
            std::cerr << "ignoring saved record \"" << _guid << "\": " << error << '\n';
            return;
        }
        OnLoad(loaded);
    }

protected:
    explicit SavedObject(std::string guid) : _guid(std::move(guid)) {}
    SavedObject(RecordCopy, const SavedObject& other) : _guid(other._guid) {}
    SavedObject(const SavedObject&) = delete;
    SavedObject& operator=(const SavedObject&) = delete;
    virtual ~SavedObject() = default;

    // Takes over what the subclass needs from a freshly loaded copy.
    virtual void OnLoad(const T& loadedObject) = 0;

private:
    // The preference key; not part of the record.
    std::string _guid;
};

}  // namespace Cradlewick::Model
