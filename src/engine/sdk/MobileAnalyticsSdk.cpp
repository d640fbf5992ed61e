#include "engine/sdk/MobileAnalyticsSdk.h"

namespace engine {

void MobileAnalyticsSdk::ReportEvent(const std::string& name, const AnalyticsDictionary& parameters) {
  _journal.Write("report_event", name, ToJson(parameters));
  ++_buffered;
}

void MobileAnalyticsSdk::SendEventsBuffer() {
  _journal.Write("send_events_buffer", "", {{"events", _buffered}});
  _buffered = 0;
}

}  // namespace engine
