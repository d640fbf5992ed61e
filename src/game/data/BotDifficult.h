#pragma once

namespace game {

// How hard a bot plays; the match director always asks for Easy.
enum class BotDifficult { Easy = 0, Normal = 1, Hard = 2 };

}  // namespace game
