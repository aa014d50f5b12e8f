function(vacuvia_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports std::string copies falsely under optimisation (GCC bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
    # In a batch of sources each file reads as a header to g++, which then warns about file-local
    # types inside coroutine frames; within one source they are sound.
    if(CMAKE_UNITY_BUILD)
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # typeid(*pointer) is how the dynamic type of a component is asked for; the evaluation is wanted.
    target_compile_options(${target} PRIVATE -Wno-potentially-evaluated-expression)
  endif()
endfunction()
