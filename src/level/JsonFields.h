#pragma once
// JsonFields: strict reading of one JSON object of a level file. Every read names the field by its
// path, and Finish() refuses any key that was not read, so a misspelt key stops the load instead of
// being ignored. Every failure throws LevelError with the field's path.
//
// A JsonFields refers to the JSON value it reads; the value must outlive it.
#include <optional>
#include <set>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "level/LevelError.h"

namespace Cradlewick::Level {

using Json = nlohmann::ordered_json;

class JsonFields {
public:
    // `value` must be an object (else LevelError "must be an object").
    JsonFields(const Json& value, std::string path);

    bool Has(const char* key) const { return _value->contains(key); }
    // The path of a key of this object ("player.stack").
    std::string PathOf(const char* key) const;
    std::string PathOf(const char* key, std::size_t index) const;

    // Required fields: a missing one is "missing field".
    float Float(const char* key);
    int Int(const char* key);
    bool Bool(const char* key);
    std::string String(const char* key);
    glm::vec2 Vec2(const char* key);
    glm::vec3 Vec3(const char* key);
    glm::ivec3 IVec3(const char* key);
    const Json& Object(const char* key);
    const Json& Array(const char* key);

    // Optional fields keep `fallback` when absent.
    float Float(const char* key, float fallback) { return Has(key) ? Float(key) : fallback; }
    int Int(const char* key, int fallback) { return Has(key) ? Int(key) : fallback; }
    bool Bool(const char* key, bool fallback) { return Has(key) ? Bool(key) : fallback; }
    std::string String(const char* key, std::string fallback) { return Has(key) ? String(key) : fallback; }
    glm::vec2 Vec2(const char* key, glm::vec2 fallback) { return Has(key) ? Vec2(key) : fallback; }
    glm::vec3 Vec3(const char* key, glm::vec3 fallback) { return Has(key) ? Vec3(key) : fallback; }
    glm::ivec3 IVec3(const char* key, glm::ivec3 fallback) { return Has(key) ? IVec3(key) : fallback; }

    // Throws for the first key (in the file's order) that no read asked for: "unknown field".
    void Finish() const;

    const std::string& Path() const { return _path; }

private:
    const Json& Field(const char* key);
    const Json* _value;
    std::string _path;
    std::set<std::string, std::less<>> _read;
};

// Readers of bare values, for array elements.
float ReadFloat(const Json& value, const std::string& path);
glm::vec2 ReadVec2(const Json& value, const std::string& path);
// `value` must be an array.
const Json& ReadArray(const Json& value, const std::string& path);

}  // namespace Cradlewick::Level
