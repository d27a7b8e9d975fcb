#include "game/rider/es_rag_doll_helper.h"

namespace game {

RT_INSPECT(ESRagDollHelper) {
  RT_FIELDS(i, FreezeControl);
}

}  // namespace game
