/*
 * Checks the user record and the small statistic, privacy and tutorial records by calling setters
 * and comparing both the stored value and the number of change events. The item rules are table
 * driven: a row presets a fresh record, clears its event counter, runs one action, then compares
 * the item list and the count. Other tests cover ownership queries, the order of two events, and
 * which setters stay silent on an equal value. The last one loads JSON over a filled record and
 * expects bad entries to be repaired and reported by path, with no event raised.
 */
#include "core/data/dynamic/UserData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data/dynamic/PrivacyData.h"
#include "core/data/dynamic/TutorialData.h"
#include "core/data/dynamic/UserStatisticData.h"

namespace {

using core::ChestPartItemType;
using core::UserData;
using core::UserItemData;

constexpr auto RES = ChestPartItemType::Resource;

// Counts UserDataChangedEvent of one record.
struct RecordedUser {
  UserData user;
  int changes = 0;
  // The handler captures `this`, so the object must stay at the address where it was built; the
  // test keeps it as a plain local and does not copy it.
  RecordedUser() { user.UserDataChangedEvent.Subscribe([this] { ++changes; }); }
};

struct ItemCase {
  const char* name;
  std::vector<UserItemData> held;
  std::function<void(UserData&)> act;
  std::vector<UserItemData> expected;
  // Events raised by `act` alone, since those from presetting `held` are cleared first.
  int events;
};

TEST(UserDataItems, AmountRulesAndTheirEvents) {
  // Zero has two outcomes here. A removal that reaches or passes zero erases the entry, while
  // setting 0, or adding 0 to an absent item, leaves an entry of 0. In the saturation row
  // 2147483000 + 1000 would be 2147484000, above the int maximum, so 2147483647 is stored. In the
  // last row coins go 10 - 4 = 6 and gems 1 - 3 falls below zero, so gems are dropped, with one
  // event for each item.
  const std::vector<ItemCase> cases = {
      {"add to absent creates", {}, [](UserData& u) { u.AddItemAmount(RES, "coins", 5); }, {{RES, "coins", 5}}, 1},
      {"add to held sums", {{RES, "coins", 5}}, [](UserData& u) { u.AddItemAmount(RES, "coins", 3); },
       {{RES, "coins", 8}}, 1},
      {"remove all drops entry", {{RES, "coins", 5}}, [](UserData& u) { u.AddItemAmount(RES, "coins", -5); }, {}, 1},
      {"remove past zero drops entry", {{RES, "coins", 5}}, [](UserData& u) { u.AddItemAmount(RES, "coins", -7); },
       {}, 1},
      {"remove part keeps rest", {{RES, "coins", 5}}, [](UserData& u) { u.AddItemAmount(RES, "coins", -2); },
       {{RES, "coins", 3}}, 1},
      {"remove from absent leaves nothing", {}, [](UserData& u) { u.AddItemAmount(RES, "coins", -1); }, {}, 1},
      {"add zero to absent leaves a zero entry", {}, [](UserData& u) { u.AddItemAmount(RES, "coins", 0); },
       {{RES, "coins", 0}}, 1},
      {"type is part of the key", {{RES, "gold", 5}},
       [](UserData& u) { u.AddItemAmount(ChestPartItemType::Chest, "gold", 1); },
       {{RES, "gold", 5}, {ChestPartItemType::Chest, "gold", 1}}, 1},
      {"sum saturates instead of wrapping", {{RES, "coins", 2147483000}},
       [](UserData& u) { u.AddItemAmount(RES, "coins", 1000); }, {{RES, "coins", 2147483647}}, 1},
      {"set to the held amount is silent", {{RES, "coins", 5}}, [](UserData& u) { u.SetItemAmount(RES, "coins", 5); },
       {{RES, "coins", 5}}, 0},
      {"set to another amount", {{RES, "coins", 5}}, [](UserData& u) { u.SetResourceAmount("coins", 9); },
       {{RES, "coins", 9}}, 1},
      {"set on absent appends even 0", {}, [](UserData& u) { u.SetItemAmount(RES, "coins", 0); },
       {{RES, "coins", 0}}, 1},
      {"set negative stores 0", {{RES, "coins", 5}}, [](UserData& u) { u.SetItemAmount(RES, "coins", -4); },
       {{RES, "coins", 0}}, 1},
      {"add items: one event each", {},
       [](UserData& u) { u.AddItems({{RES, "coins", 5}, {RES, "gems", 1}, {RES, "coins", 5}}); },
       {{RES, "coins", 10}, {RES, "gems", 1}}, 3},
      {"remove items", {{RES, "coins", 10}, {RES, "gems", 1}},
       [](UserData& u) { u.RemoveItems({{RES, "coins", 4}, {RES, "gems", 3}}); }, {{RES, "coins", 6}}, 2},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedUser r;
    for (const UserItemData& item : c.held) r.user.SetItemAmount(item.Type, item.Ident, item.Amount);
    // Presetting through SetItemAmount raises events of its own, which would otherwise be added to
    // those of `act`.
    r.changes = 0;
    c.act(r.user);
    // The comparison includes order: new items are appended, so held ones come first.
    EXPECT_EQ(r.user.Items(), c.expected);
    EXPECT_EQ(r.changes, c.events);
  }
}

TEST(UserDataItems, OwnershipQueries) {
  UserData user;
  user.SetResourceAmount("coins", 30);
  user.SetResourceAmount("hat", 1);

  EXPECT_EQ(user.GetResourceAmount("coins"), 30);
  // The same ident under another type is a different item, so the 30 coins do not count here.
  EXPECT_EQ(user.GetItemAmount(ChestPartItemType::Chest, "coins"), 0);
  EXPECT_EQ(user.GetResourceAmount("unknown"), 0);
  EXPECT_TRUE(user.HasItem(RES, "coins", 30));
  EXPECT_FALSE(user.HasItem(RES, "coins", 31));
  EXPECT_TRUE(user.HasItem(UserItemData(RES, "hat", 1)));
  // Needing 0 is met even by an item with no entry, because an absent item reads as 0.
  EXPECT_TRUE(user.HasItem(UserItemData(RES, "cape", 0)));

  EXPECT_TRUE(user.HasItems({}));
  EXPECT_TRUE(user.HasItems({{RES, "coins", 30}, {RES, "hat", 1}}));
  EXPECT_FALSE(user.HasItems({{RES, "coins", 30}, {RES, "cape", 1}}));

  // NeedItems returns the shortfall and not the requested amount: 100 - 30 = 70. Items already
  // covered are left out, so the next line lists the cape alone and an affordable list gives an
  // empty result.
  EXPECT_EQ(user.NeedItems({{RES, "coins", 100}}), (std::vector<UserItemData>{{RES, "coins", 70}}));
  EXPECT_EQ(user.NeedItems({{RES, "coins", 10}, {RES, "cape", 2}}), (std::vector<UserItemData>{{RES, "cape", 2}}));
  EXPECT_TRUE(user.NeedItems({{RES, "coins", 30}}).empty());
}

TEST(UserDataName, ChangedNameIsAnnouncedBeforeTheRecordChangeAndEqualNameIsSilent) {
  UserData user;
  std::vector<std::string> order;
  // Both handlers write to one list, so the order in which the two events fire becomes visible.
  user.UserNameChangedEvent.Subscribe([&](const std::string& name) { order.push_back("name:" + name); });
  user.UserDataChangedEvent.Subscribe([&] { order.push_back("data"); });

  user.SetName("Ann");
  EXPECT_EQ(order, (std::vector<std::string>{"name:Ann", "data"}));
  order.clear();
  user.SetName("Ann");
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(user.Name(), "Ann");
}

TEST(UserStatistics, LoginAlwaysRaisesAndSetsRegistrationOnce) {
  core::UserStatisticData stats;
  int events = 0;
  stats.DataChangedEvent.Subscribe([&] { ++events; });

  stats.SetLastLoginTime(100);
  // Repeating the same time still raises an event, unlike the game counters below. The
  // registration time is taken from the first login and stays 100 when the last login moves on to
  // 200.
  stats.SetLastLoginTime(100);
  stats.SetLastLoginTime(200);
  EXPECT_EQ(events, 3);
  EXPECT_EQ(stats.LastLoginTime(), 200u);
  EXPECT_EQ(stats.RegistrationTime(), 100u);

  // Both counters already hold 0, so these two calls are silent; the two real changes after them
  // take the total from 3 to 5.
  stats.SetGamesStarted(0);
  stats.SetGamesFinished(0);
  EXPECT_EQ(events, 3);
  stats.SetGamesStarted(2);
  stats.SetGamesFinished(1);
  EXPECT_EQ(events, 5);
}

TEST(SmallRecords, PrivacyRaisesOnChangeOnlyAndTutorialOnEveryAssignment) {
  core::PrivacyData privacy;
  int privacyEvents = 0;
  privacy.OnChanged.Subscribe([&] { ++privacyEvents; });
  EXPECT_EQ(privacy.Status(), core::PrivacyStatus::NotChecked);
  privacy.SetStatus(core::PrivacyStatus::NotChecked);
  EXPECT_EQ(privacyEvents, 0);
  privacy.SetStatus(core::PrivacyStatus::Accepted);
  privacy.SetStatus(core::PrivacyStatus::Accepted);
  EXPECT_EQ(privacyEvents, 1);

  core::TutorialData tutorial;
  int tutorialEvents = 0;
  tutorial.DataChangedEvent.Subscribe([&] { ++tutorialEvents; });
  // Three assignments give three events, the repeated `true` included, because this setter does
  // not compare with the held value.
  tutorial.SetIsComplete(false);
  tutorial.SetIsComplete(true);
  tutorial.SetIsComplete(true);
  EXPECT_EQ(tutorialEvents, 3);
  EXPECT_TRUE(tutorial.IsComplete());
}

TEST(UserDataJson, LoadingOverwritesInPlaceWithoutEventsAndRepairsBadEntries) {
  UserData user;
  user.SetName("Old");
  // These gems must be gone after loading: a present `_items` member replaces the whole list and
  // does not merge into it.
  user.SetResourceAmount("gems", 3);
  int events = 0;
  user.UserDataChangedEvent.Subscribe([&] { ++events; });

  // Index 0 is good. Index 1 has a negative amount and is stored as 0. Index 2 repeats a key, so
  // the first entry wins and coins stay 12. Index 3 is not an object and is skipped. Index 4 has
  // an unusable type and becomes a Resource with its amount kept.
  const auto json = nlohmann::json::parse(R"({
    "_items": [
      {"Type": 0, "Ident": "coins", "Amount": 12},
      {"Type": 0, "Ident": "debt", "Amount": -4},
      {"Type": 0, "Ident": "coins", "Amount": 99},
      7,
      {"Type": 9, "Ident": "odd", "Amount": 1}
    ],
    "unknown": true
  })");
  const std::string problems = user.FromJson(json);

  EXPECT_EQ(events, 0);
  EXPECT_EQ(user.Name(), "Old");  // missing member keeps its value
  EXPECT_EQ(user.Items(), (std::vector<UserItemData>{{RES, "coins", 12}, {RES, "debt", 0}, {RES, "odd", 1}}));
  // The index in a path is the position in the JSON array, not in the loaded list: `odd` ends up
  // third in Items() but is reported as index 4.
  EXPECT_NE(problems.find("god._items[1](debt).Amount"), std::string::npos) << problems;
  EXPECT_NE(problems.find("god._items[2](coins).Ident"), std::string::npos) << problems;
  EXPECT_NE(problems.find("god._items[3]: expected an object"), std::string::npos) << problems;
  EXPECT_NE(problems.find("god._items[4](odd).Type"), std::string::npos) << problems;
  // Unknown members are ignored without being reported.
  EXPECT_EQ(problems.find("unknown"), std::string::npos) << problems;
}

}  // namespace
