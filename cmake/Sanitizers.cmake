# The sanitizer tree: AddressSanitizer with LeakSanitizer, and UndefinedBehaviorSanitizer that
# stops at the first report, so that a test passes only when no sanitizer has spoken.
# VACUVIA_FUZZ adds libFuzzer's coverage instrumentation to the engine and the game (see
# vacuvia_fuzz_coverage), so that the fuzz targets of tests/fuzz reuse the libraries the
# sanitized tests are built from.
if(VACUVIA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VACUVIA_FUZZ needs clang (libFuzzer); configure with CXX=clang++")
  endif()
  if(NOT VACUVIA_SANITIZE)
    message(FATAL_ERROR "VACUVIA_FUZZ needs VACUVIA_SANITIZE: a fuzzer without sanitizers misses most faults")
  endif()
endif()

if(VACUVIA_SANITIZE)
  # -O1 runs sanitized code about twice as fast as -O0 and still reports exact lines; line
  # tables are all a report needs, and they keep the objects small and the links quick.
  add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-gline-tables-only)
  endif()
  add_link_options(-fsanitize=address,undefined)
  # Every program of the tree carries its sanitizer options (and the path of the leak
  # suppressions), so a test program run by hand reports as it does under CTest.
  add_library(sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
  target_compile_definitions(sanitizer_defaults PRIVATE
    VACUVIA_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/../tests/lsan.supp")
  # The runtimes call these before they are ready (and from their own threads): never instrumented.
  target_compile_options(sanitizer_defaults PRIVATE -fno-sanitize=all)
  link_libraries(sanitizer_defaults)
endif()

# Coverage for libFuzzer on the code under fuzz. Only there: the tests do not need it, and
# clang 14 cannot assemble the coverage tables of some coroutine frames in test code.
function(vacuvia_fuzz_coverage target)
  if(VACUVIA_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Test code itself is built without optimisation in the sanitizer tree, and with the heavy
# headers every test includes parsed once: it is half of the tree's build time and a small part
# of its run time, which goes to the engine and the game. `pch_owner` is the test target whose
# precompiled headers the others reuse (built with the same flags).
function(vacuvia_test_code target pch_owner)
  target_compile_options(${target} PRIVATE -O0)
  # GoogleTest's assertions are statements of their own and are written unbraced after an if;
  # g++ mistakes them for a dangling else.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-dangling-else)
  endif()
  if(VACUVIA_SANITIZE)
    if(target STREQUAL pch_owner)
      target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
                                <glm/glm.hpp> <functional> <memory> <string> <vector>)
    else()
      target_precompile_headers(${target} REUSE_FROM ${pch_owner})
    endif()
  endif()
endfunction()
