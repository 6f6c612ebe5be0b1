# The WebAssembly build: emscripten's own toolchain, the dependencies scripts/build-web-deps.sh builds, and
# that script's emscripten config (a writable cache) for every compile and link of the project.
if(NOT TESSERA_WEB_PREFIX)
  if(DEFINED ENV{TESSERA_WEB_PREFIX} AND NOT "$ENV{TESSERA_WEB_PREFIX}" STREQUAL "")
    set(_prefix "$ENV{TESSERA_WEB_PREFIX}")
  else()
    execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/build-web-deps.sh"
      OUTPUT_VARIABLE _prefix RESULT_VARIABLE _result OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT _result EQUAL 0)
      message(FATAL_ERROR "scripts/build-web-deps.sh failed (see above)")
    endif()
  endif()
  set(TESSERA_WEB_PREFIX "${_prefix}" CACHE PATH "Where scripts/build-web-deps.sh installed the web dependencies")
endif()
if(NOT EXISTS "${TESSERA_WEB_PREFIX}/emscripten.config")
  message(FATAL_ERROR "${TESSERA_WEB_PREFIX} holds no emscripten.config: run scripts/build-web-deps.sh")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSERA_WEB_PREFIX)

set(_config "${TESSERA_WEB_PREFIX}/emscripten.config")
set(ENV{EM_CONFIG} "${_config}")
find_program(TESSERA_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND "${TESSERA_EM_CONFIG}" EMSCRIPTEN_ROOT OUTPUT_VARIABLE _root OUTPUT_STRIP_TRAILING_WHITESPACE)
include("${_root}/cmake/Modules/Platform/Emscripten.cmake")

list(APPEND CMAKE_FIND_ROOT_PATH "${TESSERA_WEB_PREFIX}")
# The build tool runs the compiler and the linker in its own environment: the config goes along each time.
# The linker's JavaScript passes load Debian's node modules (acorn), which a node not built by Debian does not
# look for by itself.
set(_with_config "${CMAKE_COMMAND};-E;env;EM_CONFIG=${_config}")
if(EXISTS /usr/share/nodejs/acorn)
  set(ENV{NODE_PATH} "/usr/share/nodejs")
  list(APPEND _with_config "NODE_PATH=/usr/share/nodejs")
endif()
set(CMAKE_C_COMPILER_LAUNCHER "${_with_config}")
set(CMAKE_CXX_COMPILER_LAUNCHER "${_with_config}")
set(CMAKE_C_LINKER_LAUNCHER "${_with_config}")
set(CMAKE_CXX_LINKER_LAUNCHER "${_with_config}")

# CMake knows no whole-archive link for this platform; emscripten's linker takes the GNU flags.
set(CMAKE_C_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_C_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
