#include "core/vibro/VibroComponents.h"

#include "core/vibro/Vibration.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

void RegisterVibroComponents() {
  engine::ComponentRegistry::Instance()
      .Register<Vibration>("Vibration")
      .Custom("VibroType",
              [](Vibration& v, const nlohmann::json& j, const engine::LoadContext&, std::string& err) {
                if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > 6)
                  return err = "expected a number from 0 to 6", false;
                v.VibroType = static_cast<VibroType>(j.get<int>());
                return true;
              })
      .Field("VibrateOnStart", &Vibration::VibrateOnStart, true);
}

}  // namespace core
