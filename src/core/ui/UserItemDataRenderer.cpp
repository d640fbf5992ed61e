/*
 * Draws an inventory element into the item's "Count" text and "Icon" image, looking up the picture
 * through the static data.
 */
#include "core/ui/UserItemDataRenderer.h"

#include "core/data/dynamic/UserItemData.h"
#include "core/data/static/BaseStaticData.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace core {

void UserItemDataRenderer::UpdateInternal() {
  const UserItemData* item = Data.As<UserItemData>();
  // An element of another type leaves the item as it was.
  if (!item) return;
  if (auto* count = SceneObjectUtils::FindDescendant(gameObject(), "Count"))
    if (auto* text = count->GetComponent<engine::ui::Text>()) text->set_text(item->StringAmount());
  // The amount is already written by now, so it shows even when the static data is unavailable.
  GameManager* gm = GameManager::instance();
  if (!gm || !gm->HasManager<StaticDataContainer>()) return;
  auto record = item->GetBaseStaticData(*gm->GetManager<StaticDataContainer>());
  // Without a png at the icon path, the image keeps its current texture.
  if (auto* icon = SceneObjectUtils::FindDescendant(gameObject(), "Icon");
      icon && record && engine::Resources::Exists(record->IconPath(), "png"))
    if (auto* image = icon->GetComponent<engine::ui::Image>()) image->SetTexture(record->Icon());
}

}  // namespace core
