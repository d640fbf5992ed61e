#pragma once
#include "core/ui/ListValue.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace core {

// Shows one item per element of Data, each a copy of the inactive item template among its own
// children, optionally with a delimiter between neighbours. The item template stays the first
// child, so the n-th item (0-based, no delimiter) is child n + 1.
class SimpleList : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ListItemTemplate;
  engine::Ref<engine::GameObject> ListDelimiterTemplate;

  const ListData& Data() const { return _data; }
  // The same collection again changes nothing; another one rebuilds the items.
  void SetData(ListData data);
  // Destroys every child but the two templates, last first.
  void Clear();

 protected:
  void Awake() override;

 private:
  void Rebuild();

  ListData _data;
};

}  // namespace core
