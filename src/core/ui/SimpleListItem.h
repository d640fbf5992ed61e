#pragma once
#include "core/ui/ListValue.h"
#include "engine/object/Component.h"

namespace core {

// One shown element of a SimpleList; concrete items draw it in UpdateInternal.
class SimpleListItem : public engine::Component {
 public:
  ListValue Data;

  // Nothing when `value` is the element already held; otherwise shows it (activating the item).
  virtual void SetData(const ListValue& value);
  // Every concrete item overrides this; the base throws std::logic_error.
  virtual void UpdateInternal();
};

}  // namespace core
