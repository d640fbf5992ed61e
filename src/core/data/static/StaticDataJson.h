#pragma once
// Reading designer records from the "StaticData" asset. Member names are the field names;
// references to resources and bundles are written as their identifiers.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "core/data/JsonFieldReader.h"
#include "core/data/static/BaseStaticData.h"
#include "core/data/static/ChestStaticData.h"

namespace core {

void ReadBaseStaticData(JsonFieldReader& reader, BaseStaticData& record);
void ReadChestPartItem(JsonFieldReader& reader, ChestPartItem& part);
void ReadChestStaticData(JsonFieldReader& reader, ChestStaticData& chest);

// A member holding an array of records, each read into a fresh T by `read`. When the member is
// present and an array, `list` is replaced; entries that are not objects are reported and left
// out. A member of another type is reported and `list` kept.
template <class T>
void ReadRecordList(JsonFieldReader& parent, std::string_view member, std::vector<std::shared_ptr<T>>& list,
                    const std::function<void(JsonFieldReader&, T&)>& read) {
  const nlohmann::json* j = parent.Find(member);
  if (!j) return;
  if (!j->is_array()) {
    parent.Error(member, "expected an array");
    return;
  }
  std::vector<std::shared_ptr<T>> records;
  records.reserve(j->size());
  for (size_t i = 0; i < j->size(); ++i) {
    JsonFieldReader item((*j)[i], JsonListItemName(parent.MemberPath(member), i, (*j)[i]), parent.Errors());
    if (!item.Valid()) continue;
    auto record = std::make_shared<T>();
    read(item, *record);
    records.push_back(std::move(record));
  }
  list = std::move(records);
}

// A member holding one nested record (an object); reported when it is something else.
template <class T>
void ReadRecord(JsonFieldReader& parent, std::string_view member, T& record,
                const std::function<void(JsonFieldReader&, T&)>& read) {
  const nlohmann::json* j = parent.Find(member);
  if (!j) return;
  JsonFieldReader nested(*j, parent.MemberPath(member), parent.Errors());
  if (nested.Valid()) read(nested, record);
}

// Identifier references. `find` answers the record of an identifier or none. A null member is
// none; an unknown identifier is reported and read as none (in a list, left out).
template <class T>
void ReadReference(JsonFieldReader& reader, std::string_view member, std::shared_ptr<T>& field,
                   const std::function<std::shared_ptr<T>(std::string_view)>& find) {
  const nlohmann::json* j = reader.Find(member);
  if (!j) return;
  if (j->is_null()) {
    field = nullptr;
    return;
  }
  if (!j->is_string()) {
    reader.Error(member, "expected an identifier");
    return;
  }
  const std::string& ident = j->get_ref<const std::string&>();
  field = find(ident);
  if (!field) reader.Error(member, "unknown identifier \"" + ident + "\"");
}

template <class T>
void ReadReferenceList(JsonFieldReader& reader, std::string_view member, std::vector<std::shared_ptr<T>>& list,
                       const std::function<std::shared_ptr<T>(std::string_view)>& find) {
  const nlohmann::json* j = reader.Find(member);
  if (!j) return;
  if (!j->is_array()) {
    reader.Error(member, "expected an array of identifiers");
    return;
  }
  std::vector<std::shared_ptr<T>> records;
  for (size_t i = 0; i < j->size(); ++i) {
    const nlohmann::json& item = (*j)[i];
    std::string entry = std::string(member) + "[" + std::to_string(i) + "]";
    if (!item.is_string()) {
      reader.Error(entry, "expected an identifier");
      continue;
    }
    const std::string& ident = item.get_ref<const std::string&>();
    if (auto record = find(ident))
      records.push_back(std::move(record));
    else
      reader.Error(entry, "unknown identifier \"" + ident + "\"");
  }
  list = std::move(records);
}

}  // namespace core
