#!/usr/bin/env bash
# Builds SDL2, SDL2_mixer and Box2D for the browser from Debian's own source packages and
# installs them, static and size-optimised, into a cache prefix outside the repository:
#   ${SEATSHUFFLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/seatshuffle/web-libs}/<key>
# The key names the source versions, the emscripten version and the build recipe, so a
# prefix that is complete for the same key is reused and a second run does nothing.
#
# Usage: scripts/web/build-libs.sh                 install what is missing, build if needed
#        scripts/web/build-libs.sh --print-prefix  print the complete prefix; never installs
#                                                  or builds, fails if it is not built yet
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

mode=build
case "${1:-}" in
  "") ;;
  --print-prefix) mode=print ;;
  *) web_die "unknown option '$1' (usage: build-libs.sh [--print-prefix])" ;;
esac

source_packages=(libsdl2 libsdl2-mixer box2d)
tool_packages=(emscripten cmake ninja-build dpkg-dev chromium brotli)
deb_src_file=/etc/apt/sources.list.d/seatshuffle-deb-src.sources
deb_src_list=/etc/apt/sources.list.d/seatshuffle-deb-src.list

# Prints "package version" for each source package, as `apt-get source` would fetch it.
# Fails when apt knows no source for one of them (no deb-src entry, or lists not updated).
resolve_source_versions() {
  local uris package dsc
  uris="$(apt-get source --print-uris --download-only "${source_packages[@]}" 2>/dev/null)" || return 1
  # Each file comes as a line: 'URI' FILE-NAME SIZE HASH.
  for package in "${source_packages[@]}"; do
    dsc="$(awk -v p="${package}_" -v q="'" \
      'index($1, q) == 1 && index($2, p) == 1 && $2 ~ /\.dsc$/ { print $2; exit }' <<<"$uris")"
    [ -n "$dsc" ] || return 1
    dsc="${dsc#"${package}_"}"
    echo "$package ${dsc%.dsc}"
  done
}

# Adds a deb-src entry for the same Debian registry as the binary packages, in a file of
# our own, unless that file is there already.
add_deb_src_entry() {
  if [ -e "$deb_src_file" ] || [ -e "$deb_src_list" ]; then
    return 0
  fi
  if [ -r /etc/apt/sources.list.d/debian.sources ]; then
    web_log "adding a deb-src entry ($deb_src_file)"
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      web_as_root tee "$deb_src_file" >/dev/null
  elif [ -r /etc/apt/sources.list ] && grep -Eq '^deb\s' /etc/apt/sources.list; then
    web_log "adding a deb-src entry ($deb_src_list)"
    grep -E '^deb\s' /etc/apt/sources.list | sed -E 's/^deb(\s)/deb-src\1/' |
      web_as_root tee "$deb_src_list" >/dev/null
  else
    web_die "no Debian source entry to copy: neither /etc/apt/sources.list.d/debian.sources" \
      "nor deb lines in /etc/apt/sources.list; add a deb-src entry for Debian by hand"
  fi
}

emscripten_version() {
  local file=/usr/share/emscripten/emscripten-version.txt
  [ -r "$file" ] || web_die "emscripten is not installed (no $file); run scripts/web/build-libs.sh"
  tr -d '"[:space:]' <"$file"
}

# --- tools and sources ---------------------------------------------------------------
if [ "$mode" = build ]; then
  # Only the line naming what gets installed is shown; apt's chatter only on failure.
  if ! install_log="$("$web_repo_root/scripts/ensure-packages.sh" "${tool_packages[@]}" 2>&1)"; then
    echo "$install_log" >&2
    web_die "could not install ${tool_packages[*]}"
  fi
  grep '^Installing:' <<<"$install_log" >&2 || true
fi

if ! versions="$(resolve_source_versions)"; then
  if [ "$mode" = print ]; then
    web_die "apt knows no source packages for ${source_packages[*]}; run scripts/web/build-libs.sh"
  fi
  add_deb_src_entry
  web_log "updating the package lists for the source entry"
  web_as_root apt-get update -qq
  versions="$(resolve_source_versions)" ||
    web_die "apt still finds no source packages for ${source_packages[*]} after adding" \
      "a deb-src entry; check /etc/apt/sources.list.d and 'apt-get update'"
fi

version_of() { awk -v p="$1" '$1 == p { print $2 }' <<<"$versions"; }
sdl_version="$(version_of libsdl2)"
mixer_version="$(version_of libsdl2-mixer)"
box2d_version="$(version_of box2d)"
key="sdl2-${sdl_version}_mixer-${mixer_version}_box2d-${box2d_version}_emscripten-$(emscripten_version)_r${web_recipe_revision}"
prefix="$web_cache_root/$key"
stamp="$prefix/.complete"
libraries=(lib/libSDL2.a lib/libSDL2_mixer.a lib/libbox2d.a)

prefix_is_complete() {
  [ -f "$stamp" ] || return 1
  local library
  for library in "${libraries[@]}"; do
    [ -s "$prefix/$library" ] || return 1
  done
}

if prefix_is_complete; then
  [ "$mode" = print ] && echo "$prefix"
  exit 0
fi
if [ "$mode" = print ]; then
  web_die "the browser libraries for $key are not built yet; run scripts/web/build-libs.sh"
fi

# --- build ---------------------------------------------------------------------------
mkdir -p "$web_cache_root"
# One build per cache at a time; a second caller waits and then finds the prefix complete.
exec 9>"$web_cache_root/.lock"
flock 9
if prefix_is_complete; then
  exit 0
fi

# Under the lock no other build runs: what lies in work/ is left from a failed one.
work="$web_cache_root/work/$key"
rm -rf "$prefix" "$web_cache_root/work"
mkdir -p "$work/logs" "$work/src"
started=$SECONDS

# Runs one step with its output in a log; on failure shows the end of the log.
run_logged() {
  local log="$work/logs/$1.log"
  shift
  if ! "$@" >>"$log" 2>&1; then
    echo "web: error: '$*' failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
}

web_log "fetching Debian's sources: SDL2 $sdl_version, SDL2_mixer $mixer_version, Box2D $box2d_version"
(cd "$work" && run_logged fetch apt-get source --download-only "${source_packages[@]}")
for package in "${source_packages[@]}"; do
  dsc="$work/${package}_$(version_of "$package").dsc"
  [ -f "$dsc" ] || web_die "apt-get source did not leave $dsc; see $work/logs/fetch.log"
  # An "inline signature" warning from dpkg-source is expected and harmless.
  run_logged fetch dpkg-source -x "$dsc" "$work/src/$package"
done

emcmake="$web_repo_root/scripts/web/emcmake.sh"
# SEATSHUFFLE_WEB_JOBS caps the parallel compiles on a shared machine.
jobs="${SEATSHUFFLE_WEB_JOBS:-$(nproc)}"

# build_library NAME SOURCE_DIR [CMAKE OPTIONS...]
build_library() {
  local name="$1" source="$2"
  shift 2
  web_log "building $name for the browser"
  run_logged "$name" "$emcmake" cmake -S "$source" -B "$work/build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_INSTALL_PREFIX=$prefix" "$@"
  run_logged "$name" cmake --build "$work/build/$name" --parallel "$jobs"
  run_logged "$name" cmake --install "$work/build/$name"
}

# Only what the game calls: video with a GL context, events, audio and timers. SDL's lean
# build leaves out the software blitters, RLE and YUV (the game draws with GL only); the 2D
# renderer, joysticks, haptics, sensors, power and locale are never asked for. SDL's own
# text conversion (UTF-8, UTF-16, UTF-32, ASCII, Latin-1) in place of the C library's
# iconv, whose tables of Asian legacy encodings would cost over 100 KB of the download.
build_library SDL2 "$work/src/libsdl2" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1 \
  -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_SYSTEM_ICONV=OFF

# SDL2MIXER_CMD must be off: emscripten counts as UNIX, and the browser runs no commands.
# The game's audio is Ogg Vorbis and MP3 only: no WAV/VOC decoder.
build_library SDL2_mixer "$work/src/libsdl2-mixer" \
  "-DSDL2_DIR=$prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF

build_library box2d "$work/src/box2d" \
  -DBUILD_SHARED_LIBS=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

for library in "${libraries[@]}"; do
  [ -s "$prefix/$library" ] || web_die "the build finished without $prefix/$library; see $work/logs"
done
{
  echo "$versions"
  echo "emscripten $(emscripten_version)"
  echo "recipe $web_recipe_revision"
} >"$stamp.tmp"
mv "$stamp.tmp" "$stamp"
rm -rf "$work"
web_log "browser libraries ready in $prefix ($((SECONDS - started)) s)"
