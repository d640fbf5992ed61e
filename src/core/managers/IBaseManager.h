#pragma once

namespace core {

// Marker of everything the manager registry may hold.
class IBaseManager {
 public:
  virtual ~IBaseManager() = default;
};

}  // namespace core
