# One warning set for every target of the game.
add_library(skorvell_warnings INTERFACE)
target_compile_options(skorvell_warnings INTERFACE -Wall -Wextra)
if(SKORVELL_WERROR)
  target_compile_options(skorvell_warnings INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 reports a false -Wrestrict inside std::string::replace at -O2.
  target_compile_options(skorvell_warnings INTERFACE -Wno-restrict)
endif()
