# The browser build (emcmake): the libraries come from scripts/web-deps.sh, built from
# Debian's source packages, and are linked by path (emcc would swap a plain -lSDL2_mixer
# for its own download). The targets carry the names the desktop's packages give them.
foreach(dep SDL2 SDL2_MIXER FREETYPE SQLITE3 PUGIXML HEADERS)
  if(NOT SKORVELL_WEB_${dep})
    message(FATAL_ERROR "SKORVELL_WEB_${dep} is not set: build with scripts/build.sh web")
  endif()
endforeach()

function(skorvell_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
function(skorvell_web_interface target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  if(ARGN)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
  endif()
endfunction()

set(_h ${SKORVELL_WEB_HEADERS}/include)
skorvell_web_library(SDL2::SDL2 ${SKORVELL_WEB_SDL2}/lib/libSDL2.a
  ${SKORVELL_WEB_SDL2}/include ${SKORVELL_WEB_SDL2}/include/SDL2)
skorvell_web_library(PkgConfig::SDL2_MIXER ${SKORVELL_WEB_SDL2_MIXER}/lib/libSDL2_mixer.a
  ${SKORVELL_WEB_SDL2_MIXER}/include/SDL2 ${SKORVELL_WEB_SDL2}/include/SDL2)
skorvell_web_library(PkgConfig::FREETYPE ${SKORVELL_WEB_FREETYPE}/lib/libfreetype.a
  ${SKORVELL_WEB_FREETYPE}/include/freetype2)
skorvell_web_library(SQLite::SQLite3 ${SKORVELL_WEB_SQLITE3}/lib/libsqlite3.a
  ${SKORVELL_WEB_SQLITE3}/include)
skorvell_web_library(pugixml::pugixml ${SKORVELL_WEB_PUGIXML}/lib/libpugixml.a
  ${SKORVELL_WEB_PUGIXML}/include)
skorvell_web_interface(glm::glm ${_h})
# fmt and spdlog as headers only (Debian's spdlog is set up for the external fmt).
skorvell_web_interface(spdlog::spdlog ${_h})
set_target_properties(spdlog::spdlog PROPERTIES
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
skorvell_web_interface(stb ${_h})
# What the page has in their place: WebGL, the data package's fonts, no desktop notices.
skorvell_web_interface(PkgConfig::EPOXY)
skorvell_web_interface(PkgConfig::FONTCONFIG)
skorvell_web_interface(PkgConfig::LIBNOTIFY)
skorvell_web_interface(Threads::Threads)

# clang's own warnings the desktop's g++ does not give: the experimental coroutine header
# is the only one this standard library has; the tag and hiding notes are g++-clean code.
target_compile_options(skorvell_warnings INTERFACE -Wno-deprecated-experimental-coroutine
  -Wno-mismatched-tags -Wno-overloaded-virtual)

# Exceptions are part of the game's error handling (the scenario runner, the loaders).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The game's files inside the page: /resources (sounds as OGG), /fonts, /tests (scenarios).
set(SKORVELL_RESOURCES_DIR "/resources")

# The page's program: skorvell.js + .wasm + .data beside index.html in SKORVELL_WEB_OUT.
function(skorvell_web_app target)
  set(stage ${SKORVELL_WEB_STAGE})
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${SKORVELL_WEB_OUT}
    LINK_DEPENDS
    "${stage}/stamp;${CMAKE_SOURCE_DIR}/engine/platform/web/pre.js;${CMAKE_SOURCE_DIR}/engine/platform/web/library.js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sTOTAL_STACK=8MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    # In place of -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall, whose
    # dollar signs do not survive CMake's and ninja's quoting.
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/engine/platform/web/library.js"
    "-sEXPORTED_RUNTIME_METHODS=FS"
    -sEXIT_RUNTIME=0
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/pre.js"
    "SHELL:--preload-file ${stage}/resources@/resources"
    "SHELL:--preload-file ${stage}/fonts@/fonts"
    "SHELL:--preload-file ${stage}/tests@/tests")
endfunction()

# The screens register themselves from their own files: the game library is linked whole.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# emcc's default would put its own old SDL headers before SDL2's.
add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)
