#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer (Debian: clang,
# libclang-rt-14-dev) into build-fuzz/ beside the sources, with the
# installation they read. Run a target from build-fuzz/, for example:
#   build-fuzz/LevelReaderFuzz -max_total_time=1800 tests/fuzz/corpus/level
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${KV_FUZZ_BUILD:-$root/build-fuzz}
cmake -S "$root/tests/fuzz" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
# The builders of the installation run under the sanitizers too; their
# leaks at exit do not matter here.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$out" -j"${KV_FUZZ_JOBS:-4}" \
    --target LevelReaderFuzz $( [ -f "$root/tests/fuzz/SaveLoaderFuzz.cpp" ] && echo SaveLoaderFuzz installation )
