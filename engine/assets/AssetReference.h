#pragma once
// A reference to one catalogue asset by its GUID (the catalogue entry's "guid"), as content
// assigns it: "field": "<guid>" or {"guid": "<guid>"}.
#include <string>

#include "engine/reflect/TypeInfo.h"

namespace engine {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}

  const std::string& AssetGUID() const { return guid_; }
  // The key the catalogue is asked with.
  const std::string& RuntimeKey() const { return guid_; }
  bool RuntimeKeyIsValid() const { return !guid_.empty(); }
  friend bool operator==(const AssetReference&, const AssetReference&) = default;

 private:
  std::string guid_;
};

template <>
struct FieldCodec<AssetReference> {
  static void Read(const Json& j, AssetReference& v, ReadContext& ctx);
  static Json Write(const AssetReference& v, WriteContext& ctx);
  static void Copy(const AssetReference& s, AssetReference& d, const CloneMap&) { d = s; }
};

}  // namespace engine
