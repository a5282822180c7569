#pragma once
// JsonFields: strict reading of one JSON object of a level file. Each field is one line naming its key,
// where its value goes and the rule the value must keep:
//
//     fields.Read("speed", player.speed, Positive);        // required: a missing key stops the load
//     fields.Optional("radius", player.radius, Positive);  // absent: keeps the value it has
//     fields.Object("stack", player.stack, ReadStack);     // a nested object, read by its own reader
//     fields.List("doors", level.doors, ReadDoor);         // an array of objects
//
// An object is opened and finished only by ReadObject: its reader reads the fields, then any key no
// read asked for is refused, so a misspelt key stops the load instead of being ignored. Every failure
// throws LevelError with the field's path ("player.stack.capacity").
//
// A JsonFields refers to the JSON value it reads; the value must outlive it.
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "level/LevelError.h"

namespace Cradlewick::Level {

using Json = nlohmann::ordered_json;

// An enumeration read from its name: specialise with `static constexpr std::pair<const char*, E> kNames[]`.
template <class E>
struct NamesOf;

// The rule of a field with no range: every value of its kind is fine.
struct AnyValue {
    template <class T>
    void operator()(const T&, const std::string&) const {}
};

// Readers of bare values (the value at `path`), for every kind of field.
float ReadFloat(const Json& value, const std::string& path);
int ReadInt(const Json& value, const std::string& path);
bool ReadBool(const Json& value, const std::string& path);
std::string ReadString(const Json& value, const std::string& path);
glm::vec2 ReadVec2(const Json& value, const std::string& path);
glm::vec3 ReadVec3(const Json& value, const std::string& path);
glm::ivec3 ReadIVec3(const Json& value, const std::string& path);
const Json& ReadArray(const Json& value, const std::string& path);
// "must be one of "a", "b", got "c"" for a string that is none of `names`.
[[noreturn]] void NotOneOf(const std::vector<const char*>& names, const std::string& name, const std::string& path);

template <class T>
T ReadValue(const Json& value, const std::string& path);

class JsonFields {
public:
    // `value` must be an object (else LevelError "must be an object").
    JsonFields(const Json& value, std::string path);

    bool Has(const char* key) const { return _value->contains(key); }
    // The path of a key of this object ("player.stack").
    std::string PathOf(const char* key) const;
    std::string PathOf(const char* key, std::size_t index) const;

    // A required field of a bare kind (float, int, bool, string, Vec2, Vec3, IVec3, an enumeration with
    // NamesOf, or a std::vector of them); `rule(value, path)` then checks it.
    template <class T, class Rule = AnyValue>
    void Read(const char* key, T& value, Rule rule = {}) {
        value = ReadValue<T>(Field(key), PathOf(key));
        rule(std::as_const(value), PathOf(key));
    }
    // An optional one: absent, `value` keeps what it holds (and the rule holds for that too).
    template <class T, class Rule = AnyValue>
    void Optional(const char* key, T& value, Rule rule = {}) {
        if (Has(key)) value = ReadValue<T>(Field(key), PathOf(key));
        rule(std::as_const(value), PathOf(key));
    }

    // A required nested object, read by `read(JsonFields&, T&)` into `value` as it stands.
    template <class T, class Reader>
    void Object(const char* key, T& value, Reader read);
    // An optional one: absent, `value` is left alone; a std::optional is filled when present.
    template <class T, class Reader>
    void OptionalObject(const char* key, T& value, Reader read) {
        if (Has(key)) Object(key, value, read);
    }
    template <class T, class Reader>
    void OptionalObject(const char* key, std::optional<T>& value, Reader read) {
        if (Has(key)) Object(key, value.emplace(), read);
    }

    // A required array of objects, each read by `read` into a default T; `rule(values, path)` then checks the list.
    template <class T, class Reader, class Rule = AnyValue>
    void List(const char* key, std::vector<T>& values, Reader read, Rule rule = {});
    template <class T, class Reader>
    void OptionalList(const char* key, std::vector<T>& values, Reader read) {
        if (Has(key)) List(key, values, read);
    }

    // The raw value of a required object or array field, for a shape no reader above covers.
    const Json& Object(const char* key);
    const Json& Array(const char* key) { return ReadArray(Field(key), PathOf(key)); }

    // Throws for the first key (in the file's order) that no read asked for: "unknown field".
    void Finish() const;

    const std::string& Path() const { return _path; }

private:
    const Json& Field(const char* key);
    const Json* _value;
    std::string _path;
    std::set<std::string, std::less<>> _read;
};

// Reads the object `json` at `path` into `value` with `read(fields, value)`, then refuses any key it did
// not read: the one place a JsonFields is opened and finished.
template <class T, class Reader>
void ReadObject(const Json& json, std::string path, T& value, Reader read) {
    JsonFields fields(json, std::move(path));
    read(fields, value);
    fields.Finish();
}

template <class T, class Reader>
void JsonFields::Object(const char* key, T& value, Reader read) {
    ReadObject(Object(key), PathOf(key), value, read);
}

template <class T, class Reader, class Rule>
void JsonFields::List(const char* key, std::vector<T>& values, Reader read, Rule rule) {
    const Json& array = Array(key);
    values.clear();
    for (std::size_t i = 0; i < array.size(); ++i) ReadObject(array[i], PathOf(key, i), values.emplace_back(), read);
    rule(std::as_const(values), PathOf(key));
}

template <class T>
T ReadValue(const Json& value, const std::string& path) {
    if constexpr (std::is_same_v<T, float>) return ReadFloat(value, path);
    else if constexpr (std::is_same_v<T, int>) return ReadInt(value, path);
    else if constexpr (std::is_same_v<T, bool>) return ReadBool(value, path);
    else if constexpr (std::is_same_v<T, std::string>) return ReadString(value, path);
    else if constexpr (std::is_same_v<T, glm::vec2>) return ReadVec2(value, path);
    else if constexpr (std::is_same_v<T, glm::vec3>) return ReadVec3(value, path);
    else if constexpr (std::is_same_v<T, glm::ivec3>) return ReadIVec3(value, path);
    else if constexpr (std::is_enum_v<T>) {
        const std::string name = ReadString(value, path);
        for (const auto& [text, item] : NamesOf<T>::kNames)
            if (name == text) return item;
        std::vector<const char*> names;
        for (const auto& entry : NamesOf<T>::kNames) names.push_back(entry.first);
        NotOneOf(names, name, path);
    } else {
        static_assert(std::is_same_v<T, std::vector<typename T::value_type>>, "no reader for this kind of field");
        const Json& array = ReadArray(value, path);
        T items;
        for (std::size_t i = 0; i < array.size(); ++i)
            items.push_back(ReadValue<typename T::value_type>(array[i], path + "[" + std::to_string(i) + "]"));
        return items;
    }
}

}  // namespace Cradlewick::Level
