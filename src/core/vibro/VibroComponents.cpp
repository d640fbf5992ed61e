/*
 * Registers Vibration together with readers for its two fields.
 */
#include "core/vibro/VibroComponents.h"

#include "core/vibro/Vibration.h"
#include "core/vibro/VibroTypeField.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

void RegisterVibroComponents() {
  engine::ComponentRegistry::Instance()
      .Register<Vibration>("Vibration")
      .Custom("VibroType",
              [](Vibration& v, const nlohmann::json& j, const engine::LoadContext&, std::string& err) {
                // The enum needs a range check, hence the custom reader: 3 gives ImpactLight,
                // while 7 fails with an error text and leaves the member unchanged.
                return VibroTypeField::Read(j, v.VibroType, err);
              })
      .Field("VibrateOnStart", &Vibration::VibrateOnStart, true);
}

}  // namespace core
