#pragma once
// Reads one JSON value into one component field. Each Read returns false and sets `error` for a
// value of the wrong type, leaving the field unchanged.
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

struct LoadContext;

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// A whole JSON number that T holds without wrapping (-1 into an unsigned, 1e10 into an int).
template <class T>
bool FitsInteger(const nlohmann::json& j) {
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max());
  const std::int64_t v = j.get<std::int64_t>();
  if constexpr (std::is_unsigned_v<T>) return v >= 0 && std::uint64_t(v) <= std::uint64_t(std::numeric_limits<T>::max());
  else return v >= std::int64_t(std::numeric_limits<T>::min()) && v <= std::int64_t(std::numeric_limits<T>::max());
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& out, const LoadContext&, std::string& err) {
    if (!j.is_boolean()) return err = "expected true or false", false;
    out = j.get<bool>();
    return true;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const nlohmann::json& j, T& out, const LoadContext&, std::string& err) {
    if (!j.is_number()) return err = "expected a number", false;
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) return err = "expected a whole number", false;
      if (!detail::FitsInteger<T>(j))
        return err = "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                     std::to_string(std::numeric_limits<T>::max()),
               false;
    }
    out = j.get<T>();
    return true;
  }
};

// Enums are stored as their integer values.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const nlohmann::json& j, T& out, const LoadContext&, std::string& err) {
    if (!j.is_number_integer() || !detail::FitsInteger<std::underlying_type_t<T>>(j))
      return err = "expected a whole number", false;
    out = static_cast<T>(j.get<std::underlying_type_t<T>>());
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, const LoadContext&, std::string& err) {
    if (!j.is_string()) return err = "expected a string", false;
    out = j.get<std::string>();
    return true;
  }
};

namespace detail {
inline bool ReadFloats(const nlohmann::json& j, float* out, size_t n, std::string& err) {
  if (!j.is_array() || j.size() != n) return err = "expected an array of " + std::to_string(n) + " numbers", false;
  for (size_t i = 0; i < n; ++i)
    if (!j[i].is_number()) return err = "expected an array of " + std::to_string(n) + " numbers", false;
  for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
  return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static bool Read(const nlohmann::json& j, Vector2& out, const LoadContext&, std::string& err) {
    float v[2];
    if (!detail::ReadFloats(j, v, 2, err)) return false;
    out = {v[0], v[1]};
    return true;
  }
};

template <>
struct FieldCodec<Vector3> {
  static bool Read(const nlohmann::json& j, Vector3& out, const LoadContext&, std::string& err) {
    float v[3];
    if (!detail::ReadFloats(j, v, 3, err)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
};

template <>
struct FieldCodec<Vector4> {
  static bool Read(const nlohmann::json& j, Vector4& out, const LoadContext&, std::string& err) {
    float v[4];
    if (!detail::ReadFloats(j, v, 4, err)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
};

// Euler degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
  static bool Read(const nlohmann::json& j, Quaternion& out, const LoadContext&, std::string& err) {
    float v[3];
    if (!detail::ReadFloats(j, v, 3, err)) return false;
    out = math::Euler(v[0], v[1], v[2]);
    return true;
  }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, Color& out, const LoadContext&, std::string& err);
};

namespace detail {
// An object path ("Body.Arrow"): null or "" is none; otherwise the field reads as none until the
// template is built, then `assign` gets the object the path names (at once outside a build).
// `assign` answers false when the object does not fit (lacks the component); both misses are
// logged then, naming the file, component and field.
bool ReadObjectPath(const nlohmann::json& j, const LoadContext& ctx, std::string& err,
                    std::function<bool(GameObject*)> assign);
}  // namespace detail

// Ref<GameObject> or Ref<SomeComponent> given as an object path. The field must outlive the
// template build (a component member, not a local), since it is written after the read.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& j, Ref<T>& out, const LoadContext& ctx, std::string& err) {
    return detail::ReadObjectPath(j, ctx, err, [&out](GameObject* go) {
      if constexpr (std::is_same_v<T, GameObject>) {
        out = go;
        return true;
      } else {
        T* c = go ? go->GetComponent<T>() : nullptr;
        out = c;
        return c != nullptr || go == nullptr;
      }
    });
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& out, const LoadContext& ctx, std::string& err) {
    if (!j.is_array()) return err = "expected an array", false;
    std::vector<T> values(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T v{};
      if (!FieldCodec<T>::Read(j[i], v, ctx, err)) return err = "item " + std::to_string(i) + ": " + err, false;
      values[i] = std::move(v);
    }
    out = std::move(values);
    return true;
  }
};

// Paths are written into the elements after the build, so the vector is sized in place.
template <class T>
struct FieldCodec<std::vector<Ref<T>>> {
  static bool Read(const nlohmann::json& j, std::vector<Ref<T>>& out, const LoadContext& ctx, std::string& err) {
    if (!j.is_array()) return err = "expected an array", false;
    for (size_t i = 0; i < j.size(); ++i)
      if (!j[i].is_string() && !j[i].is_null()) return err = "item " + std::to_string(i) + ": expected an object path", false;
    out.assign(j.size(), Ref<T>{});
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<Ref<T>>::Read(j[i], out[i], ctx, err);
    return true;
  }
};

}  // namespace engine
