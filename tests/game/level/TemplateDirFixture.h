#pragma once
// Designer data written by the test: templates under a temporary assets root, and item records
// that point at them.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/data/static/ResourceStaticData.h"
#include "engine/platform/TempDir.h"
#include "engine/scene/Resources.h"
#include "game/GameComponents.h"

namespace hf_test {

class TemplateDir {
 public:
  TemplateDir() {
    game::RegisterGameComponents();
    engine::Resources::SetRoot(_dir.path());
  }
  ~TemplateDir() { engine::Resources::SetRoot(""); }

  // Writes `node` as the template at resource path `path` ("Prefabs/Resources/Red").
  void Write(const std::string& path, const nlohmann::json& node) const {
    const std::filesystem::path file = _dir.path() + "/" + path + ".json";
    std::filesystem::create_directories(file.parent_path());
    testutil::WriteFile(file.string(), node.dump());
    engine::Resources::ClearCache();
  }
  // An item record and, unless `node` is null, its template.
  std::shared_ptr<core::ResourceStaticData> Item(const std::string& ident, const nlohmann::json& node = nullptr) const {
    auto item = std::make_shared<core::ResourceStaticData>(ident, "Skin");
    if (!node.is_null()) Write(item->Path(), node);
    return item;
  }

 private:
  testutil::TempDir _dir;
};

}  // namespace hf_test
