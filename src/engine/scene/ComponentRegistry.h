#pragma once
// Maps component type names used in scene and template JSON to factories and field readers.
//
//   registry.Register<Rotator>("Rotator")
//       .Field("Rotation", &Rotator::Rotation, Vector3{0, 10, 0})
//       .Field("Time", &Rotator::Time, 1.f);
//
// A field registered with a default gets that value at creation, before the JSON is applied.
// Supported member types: see FieldCodec<T> (bool, int, float, double, std::string, enums as
// integers, Vector2/3/4, Color, Quaternion as Euler degrees, std::vector of those, and
// Ref<GameObject>/Ref<T> given as a dotted path resolved inside the template after it is built).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class ObjectScope;

// What a field reader may need besides the JSON value: where the data came from (for log lines)
// and a way to resolve object paths once the whole template exists.
struct LoadContext {
  std::string_view file;  // resource path or file name, for log lines
  GameObject* self = nullptr;  // object that carries the component
  // Called after the template is built, so paths to other objects resolve.
  std::vector<std::function<void()>>* deferred = nullptr;
  const ObjectScope* scope = nullptr;  // where object paths of this file start
  std::string_view component;          // type and field being read, for log lines
  std::string_view field;
};

struct FieldSpec {
  std::string name;
  // Writes the JSON value into the component; false (with `error`) for a value of the wrong type.
  std::function<bool(Component&, const nlohmann::json&, const LoadContext&, std::string& error)> apply;
  std::function<void(Component&)> applyDefault;  // empty when the member initialiser is the default
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldSpec> fields;
  // Index of the named field; fields.size() when there is none.
  size_t FieldIndex(std::string_view field) const {
    size_t i = 0;
    while (i < fields.size() && fields[i].name != field) ++i;
    return i;
  }
  const FieldSpec* FindField(std::string_view field) const {
    const size_t i = FieldIndex(field);
    return i < fields.size() ? &fields[i] : nullptr;
  }
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : _type(type) {}

  template <class F>
  ComponentTypeBuilder& Field(std::string name, F T::*member) {
    _type.fields.push_back(FieldSpec{std::move(name), MakeApply(member), {}});
    return *this;
  }
  template <class F, class D>
  ComponentTypeBuilder& Field(std::string name, F T::*member, D defaultValue) {
    F value = F(defaultValue);
    _type.fields.push_back(FieldSpec{std::move(name), MakeApply(member),
                                     [member, value](Component& c) { static_cast<T&>(c).*member = value; }});
    return *this;
  }
  // A field with its own reader (for shapes FieldCodec does not know).
  ComponentTypeBuilder& Custom(std::string name,
                               std::function<bool(T&, const nlohmann::json&, const LoadContext&, std::string&)> fn) {
    _type.fields.push_back(FieldSpec{
        std::move(name),
        [fn](Component& c, const nlohmann::json& j, const LoadContext& ctx, std::string& err) {
          return fn(static_cast<T&>(c), j, ctx, err);
        },
        {}});
    return *this;
  }

 private:
  template <class F>
  static auto MakeApply(F T::*member) {
    return [member](Component& c, const nlohmann::json& j, const LoadContext& ctx, std::string& err) {
      return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx, err);
    };
  }
  ComponentType& _type;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  ComponentTypeBuilder<T> Register(const std::string& typeName) {
    auto& type = _types[typeName];
    type = ComponentType{typeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, {}};
    return ComponentTypeBuilder<T>(type);
  }
  const ComponentType* Find(const std::string& typeName) const {
    auto it = _types.find(typeName);
    return it == _types.end() ? nullptr : &it->second;
  }
  size_t Count() const { return _types.size(); }

 private:
  std::unordered_map<std::string, ComponentType> _types;
};

}  // namespace engine
