/*
 * Maps one part counter to and from JSON; the fields are read independently, so a wrong Count
 * still lets Ident load.
 */
#include "core/data/dynamic/ChestPartCountData.h"

#include "core/data/JsonFieldReader.h"

namespace core {

nlohmann::ordered_json ChestPartCountData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["Ident"] = Ident;
  j["Count"] = Count;
  return j;
}

void ChestPartCountData::ReadJson(JsonFieldReader& reader) {
  reader.Read("Ident", Ident);
  reader.Read("Count", Count);
}

}  // namespace core
