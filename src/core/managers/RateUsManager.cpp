/*
 * Fills a store link with the application's package identifier and hands it to the operating
 * system to open.
 */
#include "core/managers/RateUsManager.h"

#include "engine/platform/Os.h"

namespace core {

void RateUsManager::Show() { engine::Os::OpenUrl(StoreUrl(engine::Os::PackageIdentifier())); }

std::string RateUsManager::StoreUrl(const std::string& packageIdentifier) {
  const bool huawei = packageIdentifier.find(".huawei") != std::string::npos ||
                      packageIdentifier.find(".HUAWEI") != std::string::npos;
  std::string url = huawei ? HUAWEI_STORE_URL : STORE_URL;
  const std::string placeholder = "{0}";
  // The search resumes behind the inserted text, so an identifier that itself contained the
  // placeholder could not make this loop endless.
  for (size_t at = url.find(placeholder); at != std::string::npos; at = url.find(placeholder, at + packageIdentifier.size()))
    url.replace(at, placeholder.size(), packageIdentifier);
  return url;
}

}  // namespace core
