#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/data/static/AdsParamsStaticData.h"
#include "core/data/static/AnalyticsParamsStaticData.h"
#include "core/data/static/BaseParamsStaticData.h"
#include "core/data/static/ChestStaticData.h"
#include "core/data/static/PreloaderParamsStaticData.h"
#include "core/data/static/PrivacyParamsStaticData.h"
#include "core/data/static/RateUsParamsStaticData.h"
#include "core/data/static/ResourceStaticData.h"
#include "core/managers/IBaseManager.h"

namespace core {

class JsonFieldReader;

// The designer data of a game built on this frame, loaded once at boot from the "StaticData"
// asset and read-only after. Records that other records refer to (resources, bundles) are owned
// by ResourcesStatic and ChestsStatic; everything else holds shared handles to those same
// objects, so two references to one record compare equal as pointers.
class StaticDataContainer : public IBaseManager {
 public:
  static constexpr const char* RESOURCE_PATH = "StaticData";

  StaticDataContainer() = default;
  StaticDataContainer(const StaticDataContainer&) = delete;
  StaticDataContainer& operator=(const StaticDataContainer&) = delete;
  ~StaticDataContainer() override = default;

  BaseParamsStaticData BaseParams;
  PreloaderParamsStaticData PreloaderParams;
  PrivacyParamsStaticData PrivacyParams;
  RateUsParamsStaticData RateUsParams;
  AdsParamsStaticData AdsParams;
  AnalyticsParamsStaticData AnalyticsParams;
  ResourceList ResourcesStatic;
  ChestList ChestsStatic;

  // First entry with exactly this identifier (case-sensitive); none if absent.
  std::shared_ptr<ResourceStaticData> GetResourceByIdent(std::string_view ident) const;
  std::shared_ptr<ChestStaticData> GetChestByIdent(std::string_view ident) const;
  // New lists, in ChestsStatic order.
  ChestList GetChestsByIdentPostfix(std::string_view identPostfix) const;
  ChestList GetChestsByType(std::string_view chestType) const;

  // A new container of type T filled from the "StaticData" asset. Always a container: when the
  // asset is missing or partly wrong, the problems are logged and the defaults stand.
  template <class T>
  static std::unique_ptr<T> LoadAsset() {
    static_assert(std::is_base_of_v<StaticDataContainer, T>);
    auto data = std::make_unique<T>();
    data->LoadFromResources();
    return data;
  }

  // Fills the container from the parsed asset. Missing members keep their defaults; every
  // problem (a member of the wrong type, an unknown identifier, data the game cannot run on) is
  // logged as one line "StaticData: <record>.<member>: <why>". True when there was none.
  bool LoadFromJson(const nlohmann::json& asset);
  // The same from the "StaticData" resource; false when the asset cannot be read either.
  bool LoadFromResources();
  // The problems LoadFromJson would log, without logging them.
  std::vector<std::string> ReadFromJson(const nlohmann::json& asset);

 protected:
  // Reads the container's members; overrides read the base first.
  virtual void ReadJson(JsonFieldReader& reader);
  // Adds a line per inconsistency the game cannot run on; overrides check the base first.
  virtual void Validate(std::vector<std::string>& problems) const;

  void ReadResourceReference(JsonFieldReader& reader, std::string_view member,
                             std::shared_ptr<ResourceStaticData>& field) const;
  void ReadResourceReferences(JsonFieldReader& reader, std::string_view member, ResourceList& list) const;
  void ReadChestReference(JsonFieldReader& reader, std::string_view member,
                          std::shared_ptr<ChestStaticData>& field) const;
  void ReadChestReferences(JsonFieldReader& reader, std::string_view member, ChestList& list) const;
};

}  // namespace core
