#pragma once

namespace core {

// Rate-us parameters; none so far, kept so the asset's block has a home.
class RateUsParamsStaticData {};

}  // namespace core
