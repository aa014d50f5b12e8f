// Model descriptions: what ParseModel accepts is merged into one mesh, whose every triangle
// must index a vertex it has.

#include "engine/render/model.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const auto document = fuzz::ParseJson(fuzz::AsText(data, size));
  if (!document) return 0;
  const auto parts = engine::ParseModel(*document, "model.json");
  if (!parts) return 0;
  const engine::MeshData mesh = engine::BuildModel(*parts);
  for (const auto index : mesh.indices) {
    FUZZ_REQUIRE(index < mesh.vertices.size());
  }
  return 0;
}
