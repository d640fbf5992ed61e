#pragma once
#include <memory>

#include "core/data/dynamic/ChestsDataContainer.h"
#include "core/data/dynamic/PrivacyData.h"
#include "core/data/dynamic/UserData.h"
#include "core/data/static/ChestStaticData.h"
#include "core/managers/IBaseManager.h"

namespace core {

class StaticDataContainer;

// Everything about the player that changes while the game runs: the player's record (God), the
// chest bookkeeping and the consent state. Created empty at boot, filled by ServerManager (from
// storage, or by FirstInit on the very first start), and kept for the whole run. Records are
// overwritten in place and never replaced, so subscriptions to their events stay valid.
class DynamicDataContainer : public IBaseManager {
 public:
  DynamicDataContainer();
  DynamicDataContainer(const DynamicDataContainer&) = delete;
  DynamicDataContainer& operator=(const DynamicDataContainer&) = delete;
  ~DynamicDataContainer() override;

  ChestsDataContainer Chests;
  PrivacyData Privacy;

  // The player's record, made by CreateUserData() on first use (a constructor cannot reach a
  // subclass's override) and the same object for the whole run.
  UserData& God() const;

  // The designer data that first-start grants and the records' resolvers read; none until set
  // (ServerManager sets the registry's before it loads).
  const StaticDataContainer* StaticData() const { return _staticData; }
  void SetStaticData(const StaticDataContainer* data);

  // Every start, after loading or FirstInit: login time, then grants of first-start bundles the
  // player has not had yet.
  virtual void Init();
  // Once per installation, when nothing is stored yet.
  virtual void FirstInit();
  // The first-start bundles count as never opened again, so that a player whose record was
  // lost (damaged) while the chest bookkeeping survived gets them with FirstInit.
  void ForgetFirstInitChests();

  void CheckAllFirstInitChests();
  void CheckFirstInitChests(const ChestList& chests);

 protected:
  virtual std::unique_ptr<UserData> CreateUserData() const;

 private:
  mutable std::unique_ptr<UserData> _god;
  const StaticDataContainer* _staticData = nullptr;
};

}  // namespace core
