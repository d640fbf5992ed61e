#pragma once
#include <string>
#include <vector>

namespace core {

// Data-processing options of the partner network that the mediation serves ads from; it reads
// them from its own SDK, so they are passed there directly.
class AdSettings {
 public:
  static void SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions);
  static void SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions, int country, int state);
};

}  // namespace core
