/*
 * Prepares the process and starts the game for either front end. PrepareDataDir settles the data
 * folder, then opens the log and binds the preferences inside it; BootGame seeds, sets up audio
 * and component types, and loads the first scene. Whoever needs to see that first load, as
 * MatchDriver does, subscribes to the world before calling BootGame.
 */
#include "GameBoot.h"

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/math/Random.h"
#include "engine/object/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/JsonSceneSource.h"
#include "core/constants/Scenes.h"
#include "core/managers/GameManager.h"
#include "core/ui/UiManager.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/ui/GameWindows.h"

// False only when there is no data folder; a log file that won't open costs a warning and the run
// goes on.
bool PrepareDataDir(const AppOptions& options) {
  if (!options.dataDir.empty()) engine::DataDir::SetOverride(options.dataDir);
  const std::string dir = engine::DataDir::Path();
  if (dir.empty()) {
    engine::Log::Error("Cannot create the data folder");
    return false;
  }
  const std::string logFile = engine::DataDir::File("hotfuse.log");
  if (!engine::Log::OpenFile(logFile))
    engine::Log::Warning("Cannot open " + logFile + " (a link is not followed); no log file this run");
  // The terminal gets warnings and errors (the file everything); --verbose shows all, debug too.
  if (options.verbose) {
    engine::Log::SetLevel(engine::LogLevel::Debug);
    engine::Log::SetStderrLevel(engine::LogLevel::Debug);
  }
  engine::Prefs::Bind(engine::DataDir::File("prefs.json"));
  return true;
}

void BootGame(const AppOptions& options) {
  // Seeded first, so random draws made during the rest of the boot repeat as well.
  if (options.seed) engine::Random::InitState(*options.seed);
  engine::AudioDevice::SetEnabled(!options.headless || options.audio);
  // Open now rather than at the first sound, so a recording starts with the game's clock.
  if (engine::AudioDevice::IsEnabled()) engine::AudioDevice::Open();
  game::RegisterGameComponents();
  engine::World* world = engine::World::Current();
  world->SetSceneSource(std::make_shared<engine::JsonSceneSource>());
  if (!options.window.empty())
    world->sceneLoaded.Subscribe([name = options.window](engine::Scene* scene) {
      // The event also fires for other scenes, Preloader among them.
      if (scene->name() != core::Scenes::SAMPLE_SCENE) return;
      // After the arena's own windows have opened.
      auto* ui = core::GameManager::instance()->GetManager<core::UiManager>();
      ui->Invoke("OpenCheckWindow", 0, [name] {
        if (!game::GameWindows::OpenAlone(name)) engine::Log::Error("No window named " + name);
      });
    });
  // Last, because the load relies on the registered types, the scene source and the subscription
  // above.
  world->LoadSceneNow("Preloader");
}
