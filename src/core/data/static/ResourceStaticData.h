#pragma once
#include <memory>
#include <vector>

#include "core/data/static/BaseStaticData.h"

namespace core {

// A countable resource (coins and the like) or a cosmetic item. Whatever its Type, its template,
// icon and keys live under "Resources".
class ResourceStaticData : public BaseStaticData {
 public:
  using BaseStaticData::BaseStaticData;

  std::string GetTemplateSubFolderName() const override { return "Resources"; }
};

using ResourceList = std::vector<std::shared_ptr<ResourceStaticData>>;

}  // namespace core
