/*
 * Reads typed values out of parsed JSON and reports a mismatch as a LevelError naming the path of
 * the field. The free functions check a value's kind before converting it, so a wrong kind ends in
 * a message for the designer and not in the library's own exception. JsonFields wraps one object
 * and notes each key it is asked for; Finish, called after the last read, refuses keys nobody
 * asked for.
 */
#include "level/JsonFields.h"

#include "engine/core/QuotedText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Cradlewick::Level {
namespace {

// The library keeps signed, unsigned and floating numbers as separate kinds; the default gathers
// them under one name.
const char* KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::null: return "null";
    default: return "a number";
    }
}

// Being marked as not returning lets a function with a result, such as ReadInt, end on this call.
[[noreturn]] void Expected(const std::string& path, const char* what, const Json& got) {
    throw LevelError(path, std::string("must be ") + what + ", got " + KindOf(got));
}

// The length has to be exactly N. A pair with three elements fails under the list's own path,
// while a bad element fails under its index, as in "size[1]".
template <int N>
glm::vec<N, float> ReadFloats(const Json& value, const std::string& path, const char* what) {
    if (!value.is_array() || value.size() != N) Expected(path, what, value);
    glm::vec<N, float> result{0.0f};
    for (int i = 0; i < N; ++i) result[i] = ReadFloat(value[static_cast<std::size_t>(i)], path + "[" + std::to_string(i) + "]");
    return result;
}

}  // namespace

float ReadFloat(const Json& value, const std::string& path) {
    if (!value.is_number()) Expected(path, "a number", value);
    const double number = value.get<double>();
    // Checked while still a double: 1e39 is finite there but beyond the largest float, about
    // 3.4e38, so it has to be refused before the cast.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        throw LevelError(path, "must be a finite number");
    return static_cast<float>(number);
}

glm::vec2 ReadVec2(const Json& value, const std::string& path) { return ReadFloats<2>(value, path, "a pair [x, z]"); }

const Json& ReadArray(const Json& value, const std::string& path) {
    if (!value.is_array()) Expected(path, "an array", value);
    return value;
}

namespace {
// A whole number held as unsigned 64 bits above the signed range would read as a negative one.
bool FitsInt(const Json& value) {
    // Call this for integers only. The parser stores 3000000000 as unsigned, which fails here
    // against 2147483647; negative numbers take the signed path below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()};
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}
}  // namespace

int ReadInt(const Json& value, const std::string& path) {
    if (value.is_number_integer()) {
        if (FitsInt(value)) return value.get<int>();
        throw LevelError(path, "is out of range");
    }
    // Goes by how the number is written: 3.0 is stored as floating and refused, even though its
    // value is whole.
    if (value.is_number_float()) throw LevelError(path, "must be a whole number, got " + value.dump());
    Expected(path, "a whole number", value);
}

bool ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) Expected(path, "true or false", value);
    return value.get<bool>();
}

std::string ReadString(const Json& value, const std::string& path) {
    if (!value.is_string()) Expected(path, "a string", value);
    return value.get<std::string>();
}

glm::vec3 ReadVec3(const Json& value, const std::string& path) { return ReadFloats<3>(value, path, "a triple [x, y, z]"); }

glm::ivec3 ReadIVec3(const Json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 3) Expected(path, "a triple of whole numbers", value);
    glm::ivec3 result{0};
    for (int i = 0; i < 3; ++i) {
        const Json& element = value[static_cast<std::size_t>(i)];
        const std::string elementPath = path + "[" + std::to_string(i) + "]";
        if (!element.is_number_integer()) Expected(elementPath, "a whole number", element);
        if (!FitsInt(element)) throw LevelError(elementPath, "is out of range");
        result[i] = element.get<int>();
    }
    return result;
}

// Always throws. Each name brings its own comma, so the list runs straight into the end: must be
// one of "a", "b", got "c".
void NotOneOf(const std::vector<const char*>& names, const std::string& name, const std::string& path) {
    std::string text = "must be one of ";
    for (const char* each : names) text += "\"" + std::string(each) + "\", ";
    throw LevelError(path, text + "got " + Engine::Quoted(name, '"'));
}

// Keeps a pointer, not a copy, so the JSON has to outlive this object. An empty path means the
// root.
JsonFields::JsonFields(const Json& value, std::string path) : _value(&value), _path(std::move(path)) {
    if (!value.is_object()) Expected(_path.empty() ? std::string("the level") : _path, "an object", value);
}

// At the root "speed" stays "speed"; under "player" it becomes "player.speed".
std::string JsonFields::PathOf(const char* key) const { return _path.empty() ? std::string(key) : _path + "." + key; }

std::string JsonFields::PathOf(const char* key, std::size_t index) const {
    return PathOf(key) + "[" + std::to_string(index) + "]";
}

const Json& JsonFields::Field(const char* key) {
    const auto found = _value->find(key);
    if (found == _value->end()) throw LevelError(PathOf(key), "missing field");
    // Noted before the caller checks the value. Reading a key twice does no harm.
    _read.insert(key);
    return *found;
}

const Json& JsonFields::Object(const char* key) {
    const Json& value = Field(key);
    if (!value.is_object()) Expected(PathOf(key), "an object", value);
    return value;
}

// Covers this object's own keys; a nested object needs a JsonFields and a Finish of its own. It
// stops at the first unknown key, shortened for the message.
void JsonFields::Finish() const {
    for (const auto& [key, value] : _value->items())
        if (!_read.contains(key)) throw LevelError(PathOf(Engine::Shortened(key).c_str()), "unknown field");
}

}  // namespace Cradlewick::Level
