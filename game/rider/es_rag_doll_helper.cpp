/*
 * Exposes the FreezeControl flag to the inspector and adds no behaviour.
 */
#include "game/rider/es_rag_doll_helper.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(ESRagDollHelper) {
  RT_FIELDS(i, FreezeControl);
}

}  // namespace game
