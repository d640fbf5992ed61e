#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/data/dynamic/UserItemData.h"
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace core {

class ChestPartItem;
class ChestStaticData;
class ChestsDataContainer;
class StaticDataContainer;
class UserData;

// Opens reward bundles for the player: checks and takes the price, expands the bundle into
// concrete items (random amounts, one part drawn by formula weight, nested bundles in place),
// gives them and keeps the player's per-bundle counters. Every grant and every charge of the
// economy goes through AddChestToUser.
//
// The bookkeeping is the registered DynamicDataContainer's Chests; nested bundles are looked up
// in the registered StaticDataContainer. A bundle given as none answers the neutral result.
//
// Malformed designer data (a weight formula that does not parse, a nested bundle that is
// unknown or contains itself at any depth, a negative amount) never grants or charges: the
// opening logs one line naming the bundle and the part and answers none.
class ChestsManager : public engine::Component, public IBaseManager {
 public:
  static constexpr const char* MAINTENANCE_KEY = "TarvoCore.Chests.Maintenance";
  static constexpr const char* TRIES = "TRIES";
  static constexpr const char* GOODS = "GOODS";

  // After every AddChestToUser that could pay the price (also in maintenance).
  engine::Event<> onUpdated;
  // A bundle with parts gave nothing; carries the translated maintenance text for the warning
  // window.
  engine::Event<const std::string&> OnMaintenance;

  // The player can pay the price and the cooldown (if any) has run out.
  bool CanOpenChest(const ChestStaticData* chest, const UserData& user) const;
  // The shortfall per price item; empty when the price can be paid.
  std::vector<UserItemData> NeedToOpenChest(const ChestStaticData* chest, const UserData& user) const;

  // Opens the bundle: none when the price cannot be paid or the data is malformed (nothing
  // changes, no event). Otherwise the items given, after taking the price and counting the
  // opening; an empty list when a bundle with parts yields nothing (maintenance: no charge, no
  // count). The cooldown is not checked here; callers that respect it ask CanOpenChest first.
  std::optional<std::vector<UserItemData>> AddChestToUser(const ChestStaticData* chest, UserData& user);

  // The concrete items of one opening, without paying or giving; counts the draws. Empty (and
  // one log line) for malformed data.
  std::vector<UserItemData> ExpandChest(const ChestStaticData* chest, const UserData& user);
  std::vector<UserItemData> ExpandChestFull(const ChestStaticData* chest, const UserData& user) {
    return ExpandChest(chest, user);
  }

  // Resource and Social parts always; a Chest part when the bundle it names reaches a non-chest
  // part (an unknown bundle, or one met again on the way, reaches nothing). The player is not
  // consulted.
  bool CanOpenChestPart(const ChestPartItem& part, const UserData& user) const;
  // Appends one item of the part with an amount drawn from [MinAmount, MaxAmount), or exactly
  // MinAmount when the bounds are equal.
  void AddChestPartItemToResuts(std::vector<UserItemData>& list, const ChestPartItem& part) const;

  bool GetChestWasOpen(const ChestStaticData* chest) const;
  // Seconds left of the cooldown; 0 for a bundle never opened or without cooldown. Never more
  // than one period, so a clock that was set back does not lock the bundle for longer.
  double GetChestRemainTime(const ChestStaticData* chest) const;

 private:
  ChestsDataContainer& Chests() const;
  const StaticDataContainer& StaticData() const;

  // "" when the bundle and everything nested in it can be opened, else why not.
  std::string FindDataError(const ChestStaticData& chest) const;
  bool FindDataError(const ChestStaticData& chest, std::vector<const ChestStaticData*>& path,
                     std::vector<const ChestStaticData*>& checked, std::string& error) const;
  bool IsEligible(const ChestPartItem& part) const;
  bool HasEligiblePart(const ChestStaticData& chest, std::vector<const ChestStaticData*>& path) const;

  // ExpandChest on data already checked.
  std::vector<UserItemData> Expand(const ChestStaticData& chest);
  const ChestPartItem* DrawPart(const ChestStaticData& chest);
  void ExpandNested(std::vector<UserItemData>& result);
  void ShowMaintenance(const ChestStaticData& chest);

  // Scratch lists of one draw; a draw ends before any nested bundle is expanded.
  std::vector<const ChestPartItem*> _certain;
  std::vector<const ChestPartItem*> _weighted;
};

}  // namespace core
