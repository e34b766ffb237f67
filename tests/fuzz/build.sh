#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer (Debian: clang,
# libclang-rt-14-dev) into build-fuzz/ of the work tree, with the
# installation they read. Runs, with absolute folders (the save loader
# works in the installation folder):
#   build-fuzz/LevelReaderFuzz -max_total_time=1800 $PWD/corpus $PWD/build-fuzz/game/data/levels
#   KV_FUZZ_SEED_OUT=$PWD/seeds/mission1.sav build-fuzz/SaveLoaderFuzz
#   build-fuzz/SaveLoaderFuzz -max_total_time=1800 $PWD/save-corpus $PWD/seeds
#   build-fuzz/SettingsFuzz -max_total_time=600 $PWD/settings-corpus
#   build-fuzz/SplashFuzz -max_total_time=600 $PWD/splash-corpus $PWD/build-fuzz/game/data
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${KV_FUZZ_BUILD:-$root/build-fuzz}
cmake -S "$root/tests/fuzz" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
# The builders of the installation run under the sanitizers too; their
# leaks at exit do not matter here.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$out" -j"${KV_FUZZ_JOBS:-4}" \
    --target LevelReaderFuzz SaveLoaderFuzz SettingsFuzz SplashFuzz installation
