#pragma once
#include <string>

namespace core {

// Privacy consent parameters.
class PrivacyParamsStaticData {
 public:
  bool Enabled = true;  // false switches the consent flow off: the player counts as accepting
  std::string TermsOfServiceURL;
  std::string PrivacyPolicyURL;
};

}  // namespace core
