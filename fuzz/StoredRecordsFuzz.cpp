// Loading stored player records from arbitrary text: never crashes, never yields a negative
// amount, and whatever loads writes back to text that reads again cleanly and unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/data/StoredRecord.h"
#include "core/data/dynamic/ChestsDataContainer.h"
#include "core/data/dynamic/PrivacyData.h"
#include "core/data/dynamic/PrivacyStatus.h"
#include "game/data/GameUserData.h"

namespace {

using core::StoredRecord;

// Unlike assert, this still works in builds that define NDEBUG.
void Check(bool holds) {
  if (!holds) std::abort();
}

// Fallback for records without rules of their own, such as the chests. The overloads below must
// stay above LoadAndRoundTrip: one declared after it would not be found, and this empty version
// would run silently instead.
template <class Record>
void CheckInvariants(const Record&) {}

void CheckInvariants(const game::GameUserData& user) {
  for (const core::UserItemData& item : user.Items()) Check(item.Amount >= 0);
  Check(user.CurrentLevelIndex() >= 0 && user.AttemptsCount() >= 0);
}

// The status is compared as a number, because a cast can put a value into the enum that none of
// its names has.
void CheckInvariants(const core::PrivacyData& privacy) {
  const int status = static_cast<int>(privacy.Status());
  Check(status >= 0 && status < core::PRIVACY_STATUS_COUNT);
}

template <class Record>
void LoadAndRoundTrip(std::string_view text, std::string_view key) {
  Record record;
  // Other outcomes go on, even if the first read was not fully Loaded; text written by Write,
  // however, must read back as exactly Loaded.
  if (StoredRecord::Read(text, record, key).outcome == StoredRecord::Outcome::Unreadable) return;
  CheckInvariants(record);
  const std::string written = StoredRecord::Write(record);
  Record again;
  Check(StoredRecord::Read(written, again, key).outcome == StoredRecord::Outcome::Loaded);
  Check(StoredRecord::Write(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadAndRoundTrip<game::GameUserData>(text, "god");
  LoadAndRoundTrip<core::ChestsDataContainer>(text, "chests");
  LoadAndRoundTrip<core::PrivacyData>(text, "privacy");
  return 0;
}
