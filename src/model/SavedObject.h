#pragma once
// Base of the model objects whose whole state is saved as one JSON record under their key in the
// preference store. `T` is the subclass itself; it lists its saved fields in RecordFields() (public,
// for the serializer). The owner decides when to Save and Load; the object never does by itself.
#include <optional>
#include <string>
#include <utility>

#include "base/JsonRecord.h"
#include "model/SavedRecord.h"

namespace Cradlewick::Model {

// Tag of the constructor T(RecordCopy, const T&) every saved object offers: a copy of its saved state
// only, without subscribers, used as the staging object of Load. Saved objects are otherwise neither
// copied nor moved (they own events).
struct RecordCopy {};

template <class T>
class SavedObject {
public:
    // Writes the object's record under its key, replacing what was there; while a damaged record under
    // the key is kept (see Load), a record equal to the one in play since then is not written.
    void Save() { _record.WriteText(Engine::Json::Serialize(Self())); }

    // Without a record under the key nothing happens. Otherwise the record is read into a record copy
    // of this object (so fields missing from the text keep their current values) and handed to OnLoad.
    // A record the game cannot have written (not valid JSON, another shape, or values outside Damage's
    // rule) is damaged: one line on stderr names the key, the object keeps its values, and the stored
    // text stays until a Save writes other values (SavedRecord).
    void Load() {
        const std::string inPlay = Engine::Json::Serialize(Self());
        const std::optional<std::string> text = _record.ReadText(inPlay);
        if (!text) return;
        T loaded(RecordCopy{}, Self());
        std::string error;
        if (!Engine::Json::Deserialize(*text, loaded, error) ||
            !(error = static_cast<const SavedObject&>(loaded).Damage()).empty()) {
            _record.Damaged(error, inPlay);
            return;
        }
        OnLoad(loaded);
    }

protected:
    explicit SavedObject(std::string guid) : _record(std::move(guid)) {}
    SavedObject(RecordCopy, const SavedObject& other) : _record(other._record.Key()) {}
    SavedObject(const SavedObject&) = delete;
    SavedObject& operator=(const SavedObject&) = delete;
    virtual ~SavedObject() = default;

    // Takes over what the subclass needs from a freshly loaded copy.
    virtual void OnLoad(const T& loadedObject) = 0;
    // Why this (freshly loaded) state is none the game writes, naming the field as "$._value"; empty
    // when it is the game's own.
    virtual std::string Damage() const { return {}; }

private:
    const T& Self() const { return static_cast<const T&>(*this); }

    // The preference key and what was read there; not part of the record.
    SavedRecord _record;
};

}  // namespace Cradlewick::Model
