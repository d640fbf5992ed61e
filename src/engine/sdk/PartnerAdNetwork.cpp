/*
 * Keeps the latest data-processing choice in one process-wide optional, which each setter replaces
 * as a whole and Reset empties.
 */
#include "engine/sdk/PartnerAdNetwork.h"

namespace engine::sdk {

namespace {
// A function-local static is built on first use, so the order of static initialisation does not
// matter.
std::optional<PartnerAdNetwork::DataProcessingOptions>& Stored() {
  static std::optional<PartnerAdNetwork::DataProcessingOptions> options;
  return options;
}
}  // namespace

void PartnerAdNetwork::SetDataProcessingOptions(const std::vector<std::string>& options) {
  Stored() = DataProcessingOptions{options, std::nullopt, std::nullopt};
}

void PartnerAdNetwork::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
  Stored() = DataProcessingOptions{options, country, state};
}

const std::optional<PartnerAdNetwork::DataProcessingOptions>& PartnerAdNetwork::GetDataProcessingOptions() {
  return Stored();
}

void PartnerAdNetwork::Reset() { Stored().reset(); }

}  // namespace engine::sdk
