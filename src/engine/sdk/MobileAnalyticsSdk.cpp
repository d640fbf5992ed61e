/*
 * Journals each event at once and counts it; a send journals the count, then zeroes it, so three
 * reports give events = 3.
 */
#include "engine/sdk/MobileAnalyticsSdk.h"

namespace engine {

void MobileAnalyticsSdk::ReportEvent(const std::string& name, const AnalyticsDictionary& parameters) {
  _journal.WriteReport("report_event", name, parameters);
  ++_buffered;
}

void MobileAnalyticsSdk::SendEventsBuffer() {
  _journal.WriteReport("send_events_buffer", "", AnalyticsDictionary{{"events", std::uint32_t(_buffered)}});
  _buffered = 0;
}

}  // namespace engine
