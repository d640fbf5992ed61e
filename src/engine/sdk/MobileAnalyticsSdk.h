#pragma once
#include <cstddef>
#include <string>

#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/AnalyticsValue.h"

namespace engine {

// Stand-in for a mobile analytics SDK: events are reported by name with a string-keyed
// parameter dictionary into a buffer that SendEventsBuffer sends. Journalled under
// "mobile_analytics"; each report is in the journal as soon as it is made, and the send records
// how many events it took. Activation (API key, session tracking) belongs to the SDK's own
// configuration, not to its callers, so it is always active here.
class MobileAnalyticsSdk {
 public:
  static constexpr const char* SERVICE = "mobile_analytics";

  MobileAnalyticsSdk() : _journal(SERVICE) {}

  void ReportEvent(const std::string& name, const AnalyticsDictionary& parameters);
  void SendEventsBuffer();

  // Reported since the last send.
  size_t BufferedEvents() const { return _buffered; }
  const AnalyticsJournal& Journal() const { return _journal; }

 private:
  AnalyticsJournal _journal;
  size_t _buffered = 0;
};

}  // namespace engine
