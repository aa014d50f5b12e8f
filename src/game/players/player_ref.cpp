/*
 * Exposes the segment's link to its player under "ply".
 */
#include "game/players/player_ref.h"

#include "game/players/base_player.h"

namespace game {

void PlayerRef::Reflect(engine::FieldVisitor& v) {
  v.Field("ply", ply);
}

}  // namespace game
