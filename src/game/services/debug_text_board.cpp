/*
 * Keeps timed texts in one list, reached through a cached static pointer. DrawText finds or
 * creates the board and adds an entry, and Live picks the entries still running. Expired entries
 * are dropped only when DrawText runs, so Live has to filter as well.
 */
#include "game/services/debug_text_board.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

void DebugTextBoard::Awake() {
  if (!current_) current_ = this;
}

void DebugTextBoard::OnDestroy() {
  if (current_ == this) current_ = nullptr;
}

DebugTextBoard* DebugTextBoard::existing() {
  if (current_) return current_;
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  current_ = world->FindObjectOfType<DebugTextBoard>();
  return current_;
}

DebugTextBoard* DebugTextBoard::instance() {
  if (DebugTextBoard* board = existing()) return board;
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  return &world->CreateObject("DeleteMeLater").AddComponent<DebugTextBoard>();
}

void DebugTextBoard::DrawText(const glm::vec3& pos, const std::string& text, std::optional<glm::vec4> color,
                              float duration) {
  DebugTextBoard* board = instance();
  if (!board) return;
  const auto now = static_cast<float>(board->world().time().time());
  // At time 10 a duration of 2 gives an erase time of 12. A duration of 0 is erased by the next
  // line.
  board->Strings.push_back({pos, text, color, now + duration});
  std::erase_if(board->Strings, [now](const Debug2String& entry) { return entry.eraseTime <= now; });
}

// The pointers lead into Strings, so the next DrawText may invalidate them.
std::vector<const DebugTextBoard::Debug2String*> DebugTextBoard::Live(float now) const {
  std::vector<const Debug2String*> live;
  for (const Debug2String& entry : Strings) {
    if (entry.eraseTime > now) live.push_back(&entry);
  }
  return live;
}

}  // namespace game
