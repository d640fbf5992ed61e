/*
 * Hands the data-processing options straight to the partner network's SDK wrapper, with or without
 * a country and state. Nothing is stored, checked or changed on the way.
 */
#include "core/ads/AdSettings.h"

#include "engine/sdk/PartnerAdNetwork.h"

namespace core {

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions) {
  engine::sdk::PartnerAdNetwork::SetDataProcessingOptions(dataProcessingOptions);
}

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions, int country,
                                          int state) {
  engine::sdk::PartnerAdNetwork::SetDataProcessingOptions(dataProcessingOptions, country, state);
}

}  // namespace core
