#pragma once
// Reads the members of one JSON object into the fields of a data record.
//
//   JsonFieldReader r(json, "GameParams", errors);
//   r.Read("BombTime", params.BombTime);
//
// A missing member leaves its field as it is (the record's default, or the value it already
// holds); a member of the wrong type leaves it too and adds one line "<record>.<member>: <why>"
// to `errors`. Nothing throws.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"

namespace core {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

bool ReadColor(const nlohmann::json& j, engine::Color& out, std::string& why);

// Whole numbers; a float member with an integral value (86400.0) counts as whole.
template <class T>
bool ReadInteger(const nlohmann::json& j, T& out, std::string& why) {
  using Limits = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(Limits::max())) return why = "number out of range", false;
    out = static_cast<T>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v < static_cast<std::int64_t>(Limits::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())))
      return why = Limits::is_signed ? "number out of range" : "expected a number of at least 0", false;
    out = static_cast<T>(v);
    return true;
  }
  if (j.is_number_float()) {
    double v = j.get<double>();
    if (std::trunc(v) != v) return why = "expected a whole number", false;
    if (v < static_cast<double>(Limits::min()) || v > static_cast<double>(Limits::max()))
      return why = Limits::is_signed ? "number out of range" : "expected a number of at least 0", false;
    out = static_cast<T>(v);
    return true;
  }
  return why = "expected a whole number", false;
}

}  // namespace detail

// One JSON value into one field of a supported type: bool, integers (range-checked), float,
// double, std::string, engine::Color ([r, g, b(, a)] or "#RRGGBB(AA)"), enums (as their numbers;
// range checks are the caller's), and std::vector of those. On false `why` says what was expected
// and `out` is unchanged.
template <class T>
bool ReadJsonValue(const nlohmann::json& j, T& out, std::string& why) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return why = "expected true or false", false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> v{};
    if (!detail::ReadInteger(j, v, why)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return detail::ReadInteger(j, out, why);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return why = "expected a number", false;
    out = j.get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return why = "expected a string", false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return detail::ReadColor(j, out, why);
  } else if constexpr (detail::IsVector<T>::value) {
    if (!j.is_array()) return why = "expected an array", false;
    T values(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!ReadJsonValue(j[i], values[i], why)) return why = "item " + std::to_string(i) + ": " + why, false;
    }
    out = std::move(values);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "no JSON reading for this field type");
  }
}

class JsonFieldReader {
 public:
  // `value` should be an object; anything else is reported once and every Read misses.
  JsonFieldReader(const nlohmann::json& value, std::string record, std::vector<std::string>& errors);

  // The value was an object.
  bool Valid() const { return _object != nullptr; }
  const std::string& Record() const { return _record; }
  // "<record>.<member>" (just the member for a reader without a record name): the name of a
  // nested record.
  std::string MemberPath(std::string_view member) const;
  std::vector<std::string>& Errors() { return _errors; }

  // The member's value, or nullptr when it is missing (or the value was not an object).
  const nlohmann::json* Find(std::string_view member) const;

  // True when the member was present and read; false when missing or of the wrong type.
  template <class T>
  bool Read(std::string_view member, T& field) {
    const nlohmann::json* j = Find(member);
    if (!j) return false;
    std::string why;
    if (ReadJsonValue(*j, field, why)) return true;
    Error(member, why);
    return false;
  }

  // An enum stored as its number, accepted only within [0, count).
  template <class E>
  bool ReadEnum(std::string_view member, E& field, int count) {
    const nlohmann::json* j = Find(member);
    if (!j) return false;
    std::string why;
    int v = 0;
    if (!detail::ReadInteger(*j, v, why)) {
      Error(member, why);
      return false;
    }
    if (v < 0 || v >= count) {
      Error(member, "expected a number from 0 to " + std::to_string(count - 1));
      return false;
    }
    field = static_cast<E>(v);
    return true;
  }

  void Error(std::string_view member, std::string_view why);

 private:
  const nlohmann::json* _object = nullptr;
  std::string _record;
  std::vector<std::string>& _errors;
};

// "<list>[<index>]", with the entry's identifier when it has one: "ResourcesStatic[3](coins)".
std::string JsonListItemName(std::string_view list, size_t index, const nlohmann::json& item);

// Joins reading errors into one message ("" when there are none).
std::string JoinJsonErrors(const std::vector<std::string>& errors);

}  // namespace core
