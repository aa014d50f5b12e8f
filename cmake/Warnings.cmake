function(vacuvia_warnings target)
  # -Wno-restrict: g++ 12 reports std::string copies falsely under optimisation (GCC bug 105329).
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough -Wno-restrict)
endfunction()
