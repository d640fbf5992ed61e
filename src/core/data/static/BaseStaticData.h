#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace engine {
class Texture;
}

namespace core {

// Base of every identified designer record. The identifier doubles as the file name of the
// record's object template and icon; the sub-folder defaults to the record's Type.
class BaseStaticData {
 public:
  BaseStaticData() = default;
  BaseStaticData(std::string ident, std::string type) : Ident(std::move(ident)), Type(std::move(type)) {}
  virtual ~BaseStaticData() = default;

  std::string Ident;  // unique within its list
  std::string Type;   // category

  // Folder under "Prefabs/" and "Icons/" and first part of the localization keys.
  virtual std::string GetTemplateSubFolderName() const { return Type; }

  // Derived on each call, never stored.
  std::string NameKey() const { return GetTemplateSubFolderName() + "." + Ident + ".Name"; }
  std::string DescriptionKey() const { return GetTemplateSubFolderName() + "." + Ident + ".Description"; }
  std::string Path() const { return "Prefabs/" + GetTemplateSubFolderName() + "/" + Ident; }
  std::string IconPath() const { return "Icons/" + GetTemplateSubFolderName() + "/" + Ident; }

  // Texts in the current language, through the registry's localization manager when there is
  // one; the key itself when no table has it.
  std::string Name() const;
  std::string Description() const;
  // The object template at Path() and the icon at IconPath(); none (and one log line) when the
  // file is missing. Asked for on every call: the resource layer does the caching.
  std::shared_ptr<const nlohmann::json> Template() const;
  std::shared_ptr<engine::Texture> Icon() const;
};

}  // namespace core
