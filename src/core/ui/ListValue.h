#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace core {

// One element shown by a list widget: a shared object of any type, compared by identity.
class ListValue {
 public:
  ListValue() = default;
  template <class T>
  static ListValue Of(std::shared_ptr<const T> value) {
    ListValue v;
    v._type = typeid(T);
    v._value = std::move(value);
    return v;
  }
  template <class T>
  static ListValue Copy(T value) {
    return Of<T>(std::make_shared<const T>(std::move(value)));
  }

  // The element as the type it was stored as; none for any other type.
  template <class T>
  const T* As() const {
    return _type == typeid(T) ? static_cast<const T*>(_value.get()) : nullptr;
  }
  template <class T>
  std::shared_ptr<const T> Shared() const {
    return _type == typeid(T) ? std::static_pointer_cast<const T>(_value) : nullptr;
  }
  explicit operator bool() const { return _value != nullptr; }
  friend bool operator==(const ListValue& a, const ListValue& b) { return a._value == b._value; }

 private:
  std::type_index _type = typeid(void);
  std::shared_ptr<const void> _value;
};

// A list widget's collection; lists compare collections by identity as well.
using ListData = std::shared_ptr<const std::vector<ListValue>>;

template <class T>
ListData MakeListData(const std::vector<T>& values) {
  auto data = std::make_shared<std::vector<ListValue>>();
  for (const T& v : values) data->push_back(ListValue::Copy(v));
  return data;
}

template <class T>
ListData MakeListData(const std::vector<std::shared_ptr<T>>& values) {
  auto data = std::make_shared<std::vector<ListValue>>();
  for (const auto& v : values) data->push_back(ListValue::Of<T>(v));
  return data;
}

}  // namespace core
