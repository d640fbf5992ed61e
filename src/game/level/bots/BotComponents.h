#pragma once

namespace game {
// Registers the bots' component types ("BotController").
void RegisterBotComponents();
}  // namespace game
