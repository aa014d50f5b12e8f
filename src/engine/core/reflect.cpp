/*
 * Copies one described value onto another by walking both descriptions in step, recursing through
 * records and lists down to plain values and references.
 */
#include "engine/core/reflect.h"

namespace engine {

void CopyField(const FieldPtr& from, const FieldPtr& to, const std::function<Handle(Handle)>& remap) {
  // A mismatch in kind leaves the target unchanged, and passing this test means the std::get calls
  // below cannot throw.
  if (from.index() != to.index()) return;
  std::visit(Overloaded{
                 [&](const EnumSlot& f) {
                   const auto& t = std::get<EnumSlot>(to);
                   t.set(t.value, f.get(f.value));
                 },
                 [&](const RefSlot& f) { std::get<RefSlot>(to).ref->SetHandle(remap(f.ref->handle())); },
                 [&](const StructSlot& f) {
                   const auto& t = std::get<StructSlot>(to);
                   FieldCollector source, target;
                   f.reflect(f.value, source);
                   t.reflect(t.value, target);
                   // Fields pair up by position, not by name; any beyond the shorter description
                   // are left alone.
                   const std::size_t n = std::min(source.entries.size(), target.entries.size());
                   for (std::size_t i = 0; i < n; ++i) {
                     CopyField(source.entries[i].field, target.entries[i].field, remap);
                   }
                 },
                 [&](const ListSlot& f) {
                   const auto& t = std::get<ListSlot>(to);
                   const std::size_t n = f.size(f.list);
                   // Resizing comes before any element pointer is taken, since growth may move the
                   // elements. Copying 3 items onto 5 leaves 3.
                   t.resize(t.list, n);
                   for (std::size_t i = 0; i < n; ++i)
                     CopyField(f.element(f.list, i), t.element(t.list, i), remap);
                 },
                 [&](auto* f) { *std::get<std::remove_const_t<decltype(f)>>(to) = *f; },
             },
             from);
}

}  // namespace engine
