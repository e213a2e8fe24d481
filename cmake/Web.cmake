# The web build (emscripten): platform libraries from the web prefix that scripts/web/deps.sh
# builds from Debian's sources, header-only libraries copied beside them, and content made by
# the native generators in a native build of their own inside this build folder.

set(QV_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The web platform libraries (made by scripts/web/deps.sh)")
if(NOT EXISTS "${QV_WEB_PREFIX}/.built")
  message(FATAL_ERROR "The web platform libraries are missing from ${QV_WEB_PREFIX}: run scripts/web/setup.sh")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${QV_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${QV_WEB_PREFIX}")

# nlohmann::json throws on bad input and Json.cpp catches it: exceptions must be caught here too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image's installed package asks for libpng and libjpeg even with its built-in decoder.
add_library(PNG::PNG INTERFACE IMPORTED)
add_library(JPEG::JPEG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
foreach(lib SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QV_WEB_PREFIX}/include/header-only")
add_library(PkgConfig::STB INTERFACE IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QV_WEB_PREFIX}/include/header-only;${QV_WEB_PREFIX}/include/header-only/stb"
  INTERFACE_LINK_LIBRARIES "${QV_WEB_PREFIX}/lib/libstb_vorbis.a")

# The page's file system: authored content under /content, generated content under /generated.
set(QV_CONTENT_ROOT "/content")
set(QV_GENERATED_DIR "/generated")

# The generators run natively: a release build of only them, inside this build folder.
include(ExternalProject)
set(QV_NATIVE_DIR "${CMAKE_BINARY_DIR}/native")
set(QV_NATIVE_GENERATED "${QV_NATIVE_DIR}/generated-assets")
ExternalProject_Add(qv_native_content
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${QV_NATIVE_DIR}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF -DQV_SANITIZE=OFF
             -DCMAKE_C_COMPILER=cc -DCMAKE_CXX_COMPILER=c++
  BUILD_COMMAND ${CMAKE_COMMAND} --build "${QV_NATIVE_DIR}" --target qv_content
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${QV_NATIVE_GENERATED}/.sprites.stamp" "${QV_NATIVE_GENERATED}/.sounds.stamp"
  USES_TERMINAL_BUILD ON)

# The DejaVu faces the desktop finds through fontconfig, packed at fixed paths.
set(QV_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans.ttf is (fonts-dejavu-core)")
foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS "${QV_WEB_FONT_DIR}/${face}")
    message(FATAL_ERROR "${QV_WEB_FONT_DIR}/${face} is missing: install fonts-dejavu-core")
  endif()
endforeach()

# Links a web page target: the game with its content packed beside it.
function(qv_web_page target)
  set(site "${CMAKE_BINARY_DIR}/site")
  set(funcs "${CMAKE_CURRENT_BINARY_DIR}/${target}-library-funcs.json")
  # SDL's audio and main loop call these runtime helpers; a '$' on a command line gets mangled.
  file(WRITE "${funcs}" "[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${site}")
  add_dependencies(${target} qv_native_content)
  file(GLOB_RECURSE authored CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set(shell "${CMAKE_SOURCE_DIR}/app/web/shell.html")
  set(prejs "${CMAKE_SOURCE_DIR}/engine/src/io/web/userfiles.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${shell}" "${prejs}" ${authored} "${QV_NATIVE_GENERATED}/.sprites.stamp" "${QV_NATIVE_GENERATED}/.sounds.stamp")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sMINIFY_HTML=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
    -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall
    "--shell-file=${shell}" "--pre-js=${prejs}"
    # The sprite and sound sources are the generators' input, not the game's.
    "--exclude-file=${CMAKE_SOURCE_DIR}/assets/art" "--exclude-file=${CMAKE_SOURCE_DIR}/assets/sound"
    "--exclude-file=*.stamp" "--exclude-file=*/contact_sheet.png"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/content/assets"
    "--preload-file=${QV_NATIVE_GENERATED}@/generated"
    "--preload-file=${QV_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "--preload-file=${QV_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
endfunction()

# The optimiser at link time needs node to find Debian's JavaScript modules, however the build runs.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
