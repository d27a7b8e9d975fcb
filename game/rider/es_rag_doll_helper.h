#pragma once
// The character's rag-doll recovery switch: while FreezeControl is set no grab starts.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class ESRagDollHelper : public rt::Component {
  RT_INSPECTABLE(ESRagDollHelper)
 public:
  bool FreezeControl = false;
};

}  // namespace game
