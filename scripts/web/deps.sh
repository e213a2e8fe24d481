#!/usr/bin/env bash
# Builds the platform libraries of the web build (SDL2, SDL2_image, freetype, SDL2_ttf) from
# Debian's own source packages into a prefix cached in the build folder: build/web-deps/prefix.
# Sources come from `apt-get source` with a private apt state (the machine's Debian entries with
# deb-src added); the system's apt configuration is left alone. Needs emscripten (scripts/setup.sh --web).
# Safe to run again: with the prefix built by this same script it returns at once.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT="$PWD"
DEPS="$ROOT/build/web-deps"
PREFIX="$DEPS/prefix"
JOBS="${QV_JOBS:-6}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # the optimiser's JavaScript modules

# The versions this build is made for (Debian bookworm).
SDL2_VERSION=2.26.5
SDL2_IMAGE_VERSION=2.6.3
SDL2_TTF_VERSION=2.20.1
FREETYPE_VERSION=2.12.1

# A changed script rebuilds the prefix.
KEY="$(sha256sum "$0" | cut -c1-16)"
if [ -f "$PREFIX/.built" ] && [ "$(cat "$PREFIX/.built")" = "$KEY" ]; then exit 0; fi

log() { echo "web-deps: $*"; }

fetch_sources() {
    local src="$DEPS/src"
    if [ -d "$src/libsdl2-$SDL2_VERSION+dfsg" ] && [ -d "$src/libsdl2-image-$SDL2_IMAGE_VERSION+dfsg" ] &&
       [ -d "$src/libsdl2-ttf-$SDL2_TTF_VERSION+dfsg" ] && [ -d "$src/freetype-$FREETYPE_VERSION+dfsg" ]; then
        return 0
    fi
    log "fetching Debian source packages"
    local apt="$DEPS/apt"
    rm -rf "$apt" "$src"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources" "$src"
    local n=0
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        grep -q 'debian' "$f" || continue
        sed 's/^Types:.*$/Types: deb-src/' "$f" >"$apt/sources/debian-$n.sources"
        n=$((n + 1))
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/sources/debian.list" || true
    fi
    local opts=(-o "Dir::State=$apt" -o "Dir::State::Lists=$apt/lists" -o "Dir::State::status=/var/lib/dpkg/status"
                -o "Dir::Cache=$apt/cache" -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources"
                -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root" -qq)
    apt-get "${opts[@]}" update
    (cd "$src" && apt-get "${opts[@]}" source libsdl2 libsdl2-image libsdl2-ttf freetype >/dev/null)
    for d in "libsdl2-$SDL2_VERSION+dfsg" "libsdl2-image-$SDL2_IMAGE_VERSION+dfsg" \
             "libsdl2-ttf-$SDL2_TTF_VERSION+dfsg" "freetype-$FREETYPE_VERSION+dfsg"; do
        [ -d "$src/$d" ] || { echo "web-deps: expected $d among the fetched sources" >&2; exit 1; }
    done
}

# SDL2 from a fixed list of its sources with its shipped SDL_config_emscripten.h: SDL's own CMake
# configure takes minutes under emcmake, this takes seconds.
build_sdl2() {
    local src="$DEPS/src/libsdl2-$SDL2_VERSION+dfsg"
    local obj="$DEPS/obj/sdl2"
    log "building SDL2 $SDL2_VERSION"
    rm -rf "$obj"
    mkdir -p "$obj"
    local dirs=(
        src src/atomic src/audio src/audio/disk src/audio/dummy src/audio/emscripten src/cpuinfo src/dynapi
        src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/hidapi src/joystick
        src/joystick/emscripten src/libm src/loadso/dlopen src/locale src/locale/emscripten src/misc
        src/misc/emscripten src/power src/power/emscripten src/render src/render/software src/render/opengles2
        src/sensor src/sensor/dummy src/stdlib src/thread src/thread/generic src/timer src/timer/unix
        src/video src/video/yuv2rgb src/video/emscripten
    )
    local files=()
    for d in "${dirs[@]}"; do
        for f in "$src/$d"/*.c; do files+=("$f"); done
    done
    printf '%s\n' "${files[@]}" | xargs -P "$JOBS" -I{} sh -c \
        'o="$1/$(echo "$2" | sed "s|^$3/||; s|/|_|g; s|\.c$|.o|")"; emcc -O2 -I"$3/include" -DNDEBUG -c "$2" -o "$o"' \
        _ "$obj" {} "$src"
    mkdir -p "$PREFIX/lib" "$PREFIX/include/SDL2" "$PREFIX/lib/cmake/SDL2"
    rm -f "$PREFIX/lib/libSDL2.a"
    emar rcs "$PREFIX/lib/libSDL2.a" "$obj"/*.o
    cp "$src"/include/*.h "$PREFIX/include/SDL2/"
    # A package config of the shape SDL's own install writes, for the satellites and the game.
    cat >"$PREFIX/lib/cmake/SDL2/SDL2Config.cmake" <<CFG
get_filename_component(_sdl2_prefix "\${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
set(SDL2_PREFIX "\${_sdl2_prefix}")
set(SDL2_INCLUDE_DIR "\${_sdl2_prefix}/include/SDL2")
set(SDL2_INCLUDE_DIRS "\${_sdl2_prefix}/include;\${_sdl2_prefix}/include/SDL2")
set(SDL2_LIBDIR "\${_sdl2_prefix}/lib")
set(SDL2_LIBRARIES SDL2::SDL2)
set(SDL2_STATIC_LIBRARIES SDL2::SDL2-static)
if(NOT TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2-static STATIC IMPORTED)
  set_target_properties(SDL2::SDL2-static PROPERTIES
    IMPORTED_LOCATION "\${_sdl2_prefix}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "\${_sdl2_prefix}/include;\${_sdl2_prefix}/include/SDL2")
endif()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
if(NOT TARGET SDL2::SDL2main)
  add_library(SDL2::SDL2main INTERFACE IMPORTED)
endif()
set(SDL2_FOUND TRUE)
CFG
    cat >"$PREFIX/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<CFG
set(PACKAGE_VERSION "$SDL2_VERSION")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
  if(PACKAGE_FIND_VERSION STREQUAL PACKAGE_VERSION)
    set(PACKAGE_VERSION_EXACT TRUE)
  endif()
endif()
CFG
}

emcmake_build() {  # name source-dir cmake-arguments...
    local name="$1" src="$2"
    shift 2
    local bin="$DEPS/obj/$name"
    log "building $name"
    rm -rf "$bin"
    emcmake cmake -S "$src" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_CROSSCOMPILING_EMULATOR=node \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$bin.configure.log" 2>&1 ||
        { cat "$bin.configure.log" >&2; exit 1; }
    cmake --build "$bin" -j "$JOBS" >"$bin.build.log" 2>&1 || { cat "$bin.build.log" >&2; exit 1; }
    cmake --install "$bin" >/dev/null
}

command -v emcc >/dev/null || { echo "web-deps: emcc is missing: run scripts/setup.sh --web" >&2; exit 1; }
fetch_sources
rm -rf "$PREFIX"
mkdir -p "$PREFIX"
build_sdl2
emcmake_build freetype "$DEPS/src/freetype-$FREETYPE_VERSION+dfsg" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
emcmake_build sdl2_image "$DEPS/src/libsdl2-image-$SDL2_IMAGE_VERSION+dfsg" \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
emcmake_build sdl2_ttf "$DEPS/src/libsdl2-ttf-$SDL2_TTF_VERSION+dfsg" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# Header-only libraries from the system, apart from its other headers (no host header may reach
# the web compiler).
mkdir -p "$PREFIX/include/header-only"
cp -r /usr/include/nlohmann /usr/include/stb "$PREFIX/include/header-only/"
# The desktop takes stb's decoders from Debian's libstb; the page compiles the one it uses.
log "building stb_vorbis"
mkdir -p "$DEPS/obj/stb"
printf '#include <stb_vorbis.h>\n' >"$DEPS/obj/stb/stb_vorbis.c"
emcc -O2 -DNDEBUG -I"$PREFIX/include/header-only/stb" -c "$DEPS/obj/stb/stb_vorbis.c" -o "$DEPS/obj/stb/stb_vorbis.o"
rm -f "$PREFIX/lib/libstb_vorbis.a"
emar rcs "$PREFIX/lib/libstb_vorbis.a" "$DEPS/obj/stb/stb_vorbis.o"
echo "$KEY" >"$PREFIX/.built"
log "ready in $PREFIX"
