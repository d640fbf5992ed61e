#pragma once

namespace engine {

// Where a clip's sample data is: not in memory, being read, ready, or unreadable.
enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

}  // namespace engine
