# Every library of the stack, found once and gathered behind one interface target.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

add_library(vacuvia_deps INTERFACE)
add_library(vacuvia::deps ALIAS vacuvia_deps)
# Third-party headers are system headers: their warnings are not ours.
target_include_directories(vacuvia_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS} /usr/include/stb)
target_link_libraries(vacuvia_deps INTERFACE
  SDL2::SDL2 SDL2_mixer::SDL2_mixer glm::glm nlohmann_json::nlohmann_json
  spdlog::spdlog fmt::fmt CLI11::CLI11 CURL::libcurl OpenSSL::Crypto Freetype::Freetype
  PkgConfig::EPOXY PkgConfig::SQLITE3 PkgConfig::BULLET Threads::Threads)
target_compile_definitions(vacuvia_deps INTERFACE GLM_ENABLE_EXPERIMENTAL SPDLOG_FMT_EXTERNAL)

# The allocator of every program of the release tree. A round reset frees a map's thousands of
# small objects at once: glibc's allocator then merges each with its neighbours and sorts them
# into bins, reading free memory all over the heap, where mimalloc puts each back on the free list
# of its own page. Linked as a needed library, it serves every allocation of the process, the
# libraries' included. The sanitizer tree keeps its runtime's allocator, on which its checks are
# built.
if(NOT VACUVIA_SANITIZE)
  find_package(mimalloc 2.0 REQUIRED)
  # Nothing calls it by name, so the linker must not drop it as unused.
  target_link_libraries(vacuvia_deps INTERFACE -Wl,--push-state,--no-as-needed mimalloc -Wl,--pop-state)
  target_compile_definitions(vacuvia_deps INTERFACE VACUVIA_MIMALLOC)
endif()
