/*
 * Stores an element and has the concrete item redraw itself when that element changes.
 */
#include "core/ui/SimpleListItem.h"

#include <stdexcept>

#include "engine/object/GameObject.h"

namespace core {

void SimpleListItem::SetData(const ListValue& value) {
  // A null value matches the initial Data, so nothing is drawn.
  if (value == Data) return;
  Data = value;
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  UpdateInternal();
}

void SimpleListItem::UpdateInternal() { throw std::logic_error("SimpleListItem::UpdateInternal is not implemented"); }

}  // namespace core
