#pragma once
// Designer data by resource path: a path without extension under the assets root, e.g.
// "Prefabs/Windows/ShopWindow" is <root>/Prefabs/Windows/ShopWindow.json.
//
// The root is, in order of precedence: the directory given to SetRoot, the environment variable
// HF_ASSETS_DIR, the build's default (HF_DEFAULT_ASSETS_DIR). The environment is read when the
// root is first needed and again after each SetRoot. Main thread and workers may load.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static std::string Root();
  // An empty `dir` goes back to the environment or the build's default. Empties the cache.
  static void SetRoot(std::string dir);

  static std::string FullPath(std::string_view path, std::string_view ext = "json");
  static bool Exists(std::string_view path, std::string_view ext = "json");

  // Parsed JSON, cached until ClearCache. None and one log line ("<path>: <why>") when the file
  // is missing or malformed.
  static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
  // The same without the log line: `error` says why ("file not found at ...",
  // "malformed JSON at line 3, column 5") for callers that report it in their own words.
  static std::shared_ptr<const nlohmann::json> TryLoadJson(std::string_view path, std::string& error);

  // Whole file as bytes (not cached); none and one log line when it cannot be read.
  static std::optional<std::string> LoadText(std::string_view path, std::string_view ext);

  static void ClearCache();
  // Forgets parsed files no one but the cache holds any more, keeping the most recently loaded
  // of them up to `keepFileBytes` of source text (they are likely wanted again soon). Returns
  // how many were forgotten. Scene loads call it once the old scene is gone.
  static size_t ReleaseUnused(size_t keepFileBytes);
  static size_t cachedCount();
};

}  // namespace engine
