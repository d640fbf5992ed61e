#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// The data-processing setting of one network that the mediation serves ads from (its own SDK,
// reached directly, not through the mediation). Ours only records what it was told.
class PartnerAdNetwork {
 public:
  struct DataProcessingOptions {
    std::vector<std::string> Options;  // empty: no limited data use
    std::optional<int> Country;        // both set or neither
    std::optional<int> State;
  };

  static void SetDataProcessingOptions(const std::vector<std::string>& options);
  static void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);
  // None until a setter ran.
  static const std::optional<DataProcessingOptions>& GetDataProcessingOptions();
  static void Reset();
};

}  // namespace engine::sdk
