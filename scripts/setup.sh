#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), builds
# the game and its installation folder, then plays or tests.
#   scripts/setup.sh play   build and start the game
#   scripts/setup.sh test   check the sources (platform line, format), build normally
#                           and with sanitizers, run every test in both builds
# KV_JOBS sets the number of parallel jobs (default: the processor count).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
case "$mode" in play|test) ;; *) echo "usage: $0 play|test" >&2; exit 2 ;; esac

packages=(
  g++ cmake ninja-build pkg-config
  libtinyxml-dev libpng-dev libjpeg-dev libvorbis-dev libogg-dev
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglew-dev
  libopenal-dev libsdl2-dev libfreetype-dev fonts-liberation
  libcairo2-dev espeak-ng clang-format-16 locales
  libgtest-dev libbenchmark-dev xvfb xauth xdotool
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs=${KV_JOBS:-$(nproc)}
case "$jobs" in '' | *[!0-9]* | 0) echo "KV_JOBS must be a positive number" >&2; exit 2 ;; esac
configure() {  # configure <dir> <cmake options...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

if [ "$mode" = play ]; then
  # Only the game and its installation folder: no tests, no header check.
  configure build -DKV_HEADER_CHECK=OFF
  targets=(installation)
  [ -f app/main.cpp ] && targets+=(korvath)
  cmake --build build -j "$jobs" --target "${targets[@]}"
  if [ ! -x build/korvath ]; then
    echo "The installation folder is assembled in build/game, but the game cannot start yet: it has no program entry."
    exit 0
  fi
  cd build/game && exec ../korvath
fi

scripts/check_platform_line.sh
scripts/check_format.sh
# Options given every time, so nothing cached by an earlier play survives.
configure build -DKV_TESTS=ON -DKV_HEADER_CHECK=ON -DKV_SANITIZE=OFF
configure build-asan -DKV_TESTS=ON -DKV_HEADER_CHECK=OFF -DKV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build -j "$jobs"
cmake --build build-asan -j "$jobs"

# The numeric-locale guard of the prototype reader needs a German locale;
# it is compiled into the build tree, which needs no root.
export LOCPATH=$PWD/build/locale
if [ ! -d "$LOCPATH/de_DE.UTF-8" ]; then
  mkdir -p "$LOCPATH"
  localedef -i de_DE -f UTF-8 "$LOCPATH/de_DE.UTF-8"
fi

status=0
# Parameterised cases print by name (PrintTo or a name generator), never as
# raw object bytes, which hold pointers and change from run to run.
if ctest --test-dir build -N | grep "byte object"; then
  echo "Test names above show raw object bytes: give their cases a PrintTo."
  status=1
fi
echo "== tests"
ctest --test-dir build -j "$jobs" --no-tests=error --output-on-failure --timeout 300 || status=1
echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
# intercept_tls_get_addr=0: the leak checker of GCC 12 takes some dynamic TLS
# blocks of the dlopened GL driver for ones with an old glibc header, reads
# two words before them and crashes on the way out of a passed test.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --no-tests=error --output-on-failure --timeout 600 || status=1
exit $status
