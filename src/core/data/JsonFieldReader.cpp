/*
 * Looks up members in one JSON object and collects problems as text lines in a list the caller
 * owns. The reader keeps only a pointer to the object and a reference to the list, so both must
 * outlive it. Nested readers can share that list, each reporting under its own record path.
 */
#include "core/data/JsonFieldReader.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"

namespace core {

bool detail::ReadColor(const nlohmann::json& j, engine::Color& out, std::string& why) {
  engine::LoadContext context{};
  // Decodes into a copy, so a read that fails partway leaves out as it was.
  engine::Color value = out;
  if (!engine::FieldCodec<engine::Color>::Read(j, value, context, why)) return false;
  out = value;
  return true;
}

JsonFieldReader::JsonFieldReader(const nlohmann::json& value, std::string record,
                                 std::vector<std::string>& errors)
    : _record(std::move(record)), _errors(errors) {
  if (value.is_object())
    _object = &value;
  else
    _errors.push_back(_record + ": expected an object");
}

std::string JsonFieldReader::MemberPath(std::string_view member) const {
  if (_record.empty()) return std::string(member);
  return _record + "." + std::string(member);
}

const nlohmann::json* JsonFieldReader::Find(std::string_view member) const {
  // Null after a non-object was passed in, so later reads miss without adding further errors.
  if (!_object) return nullptr;
  auto it = _object->find(member);
  return it == _object->end() ? nullptr : &*it;
}

void JsonFieldReader::Error(std::string_view member, std::string_view why) {
  _errors.push_back(MemberPath(member) + ": " + std::string(why));
}

std::string JsonListItemName(std::string_view list, size_t index, const nlohmann::json& item) {
  std::string name = std::string(list) + "[" + std::to_string(index) + "]";
  if (item.is_object()) {
    auto it = item.find("Ident");
    if (it != item.end() && it->is_string()) name += "(" + it->get<std::string>() + ")";
  }
  return name;
}

std::string JoinJsonErrors(const std::vector<std::string>& errors) {
  std::string joined;
  for (const std::string& e : errors) {
    if (!joined.empty()) joined += "; ";
    joined += e;
  }
  return joined;
}

}  // namespace core
