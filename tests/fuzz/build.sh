#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer (Debian: clang,
# libclang-rt-14-dev) into build-fuzz/ of the work tree, with the
# installation they are seeded from. Then, with absolute folders:
#   tests/fuzz/run_all.sh $PWD/fuzz-work 1200 4
# runs every target at once for 20 minutes (the save loader with 4 jobs),
# seeded from build-fuzz/game; one target alone, for example:
#   build-fuzz/XmlFuzz -max_total_time=600 $PWD/corpus build-fuzz/game/data/prototypes
#   KV_FUZZ_SEED_OUT=$PWD/seeds/mission1.sav build-fuzz/SaveLoaderFuzz
#   build-fuzz/SaveLoaderFuzz -max_total_time=1800 $PWD/save-corpus $PWD/seeds
# and tests/fuzz/check_determinism.sh $PWD/seeds checks that two runs of
# the save loader with the same seed report the same coverage.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${KV_FUZZ_BUILD:-$root/build-fuzz}
cmake -S "$root/tests/fuzz" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
# The builders of the installation run under the sanitizers too; their
# leaks at exit do not matter here.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$out" -j"${KV_FUZZ_JOBS:-4}" \
    --target LevelReaderFuzz SaveLoaderFuzz XmlFuzz PrototypeDatabaseFuzz SkillsCampaignFuzz WaveFuzz OggFuzz \
    CursorFuzz ImageFuzz TextsFuzz EncipheredFileFuzz BitmapFontFuzz GuiDefinitionFuzz GuiIniFuzz \
    EffectsFuzz FeedbackFuzz OverlayColoursFuzz installation
