#pragma once

#include <nlohmann/json.hpp>

namespace game {

// A data asset whose serialised fields can be written to JSON and overwritten from it.
class ISerializedAsset {
 public:
  virtual ~ISerializedAsset() = default;
  virtual nlohmann::json ToJson() const = 0;
  // Overwrites the fields present in `json`; absent fields keep their values. Values of the
  // wrong type are skipped.
  virtual void OverwriteFromJson(const nlohmann::json& json) = 0;
};

}  // namespace game
