#pragma once
// Record-to-JSON serializer: a record type lists its saved fields, in declaration order, and is written as
// compact JSON with those names as keys (`{"_value":350}`); a field of record type nests.
//
//   struct DynamicCost {
//       int _totalCost = 0, _currentCost = 0;
//       static constexpr auto RecordFields() {
//           return std::make_tuple(Engine::Json::Field("_totalCost", &DynamicCost::_totalCost),
//                                  Engine::Json::Field("_currentCost", &DynamicCost::_currentCost));
//       }
//   };
//
// Reading is strict about shape and lenient about absence: a field missing from the text keeps the value
// the target already has; a field of the wrong kind (or a number outside the range of the field's type)
// makes the whole read fail and leaves the target untouched. Unknown keys are ignored.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Engine::Json {

using Value = nlohmann::ordered_json;

template <class Record, class Member>
struct FieldDef {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr FieldDef<Record, Member> Field(const char* name, Member Record::*member) {
    return {name, member};
}

template <class T>
concept RecordType = requires { T::RecordFields(); };

template <class T>
Value ToJson(const T& value);
template <class T>
bool FromJson(const Value& json, T& into, std::string& error);

namespace Detail {

template <class T>
Value ToJsonValue(const T& value) {
    if constexpr (RecordType<T>) {
        Value object = Value::object();
        std::apply([&](const auto&... field) { ((object[field.name] = ToJsonValue(value.*(field.member))), ...); },
                   T::RecordFields());
        return object;
    } else {
        return Value(value);
    }
}

template <class T>
bool FromJsonValue(const Value& json, T& into, std::string& error, const std::string& path) {
    if constexpr (RecordType<T>) {
        if (!json.is_object()) {
            error = path + " is not an object";
            return false;
        }
        bool ok = true;
        std::apply(
            [&](const auto&... field) {
                ((ok = ok && (!json.contains(field.name) ||
                              FromJsonValue(json[field.name], into.*(field.member), error, path + "." + field.name))),
                 ...);
            },
            T::RecordFields());
        return ok;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return error = path + " is not a boolean", false;
        into = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) return error = path + " is not an integer", false;
        // The text holds a non-negative number as unsigned 64 bits and a negative one as signed 64 bits;
        // each is compared with T's range in its own signedness.
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return error = path + " is out of range", false;
            into = static_cast<T>(number);
        } else {
            const auto number = json.get<std::int64_t>();
            constexpr auto min = static_cast<std::int64_t>(std::numeric_limits<T>::min());
            constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            const bool fits = number < 0 ? number >= min : static_cast<std::uint64_t>(number) <= max;
            if (!fits) return error = path + " is out of range", false;
            into = static_cast<T>(number);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return error = path + " is not a number", false;
        into = json.get<T>();
        return true;
    } else {
        static_assert(std::is_same_v<T, std::string>, "unsupported record field type");
        if (!json.is_string()) return error = path + " is not a string", false;
        into = json.get<std::string>();
        return true;
    }
}

}  // namespace Detail

template <class T>
Value ToJson(const T& value) {
    return Detail::ToJsonValue(value);
}

// Compact text, keys in declaration order.
template <class T>
std::string Serialize(const T& value) {
    return ToJson(value).dump();
}

// All or nothing for copyable records. A record that cannot be copied (it owns events) is read in place:
// its caller reads into a staging object of its own and drops that on failure.
template <class T>
bool FromJson(const Value& json, T& into, std::string& error) {
    if constexpr (std::is_copy_constructible_v<T>) {
        T staged = into;
        if (!Detail::FromJsonValue(json, staged, error, "$")) return false;
        into = std::move(staged);
        return true;
    } else {
        return Detail::FromJsonValue(json, into, error, "$");
    }
}

// Parses `text` into `into`. On invalid JSON or another shape returns false with a reason in `error`
// and leaves `into` as it was. A number beyond any double (1e999) is JSON all the same, and said so.
template <class T>
bool Deserialize(std::string_view text, T& into, std::string& error) {
    Value json;
    try {
        json = Value::parse(text.begin(), text.end());
    } catch (const Value::out_of_range&) {
        error = "a number is out of range";
        return false;
    } catch (const Value::exception&) {
        error = "not valid JSON";
        return false;
    }
    return FromJson(json, into, error);
}

}  // namespace Engine::Json
