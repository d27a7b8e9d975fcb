#pragma once
// Lets the inspector read and write picture fields by name ("ui/panel") and texture fields
// read by name, so scenarios can check and swap what an image shows.

#include <memory>

#include "engine/inspect/value_ops.h"
#include "engine/render/texture.h"

namespace rt::inspect::detail {

template <>
struct Ops<std::shared_ptr<rt::Sprite>> {
  static const ValueOps* Get();
};
template <>
struct Ops<std::shared_ptr<rt::Texture>> {
  static const ValueOps* Get();
};

}  // namespace rt::inspect::detail
