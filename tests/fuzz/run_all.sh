#!/bin/sh
# Runs every fuzz target at once, each on a corpus seeded from the built
# installation, for the same wall time. After build.sh:
#   tests/fuzz/run_all.sh <work folder> [seconds] [save-loader jobs]
# The save loader gets several jobs (it is the slowest), every other target
# one. Crashes land in <work folder>/findings/<target>/, logs in logs/; the
# last lines of each log give its run count.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${KV_FUZZ_BUILD:-$root/build-fuzz}
game=$out/game
mkdir -p "$1"
work=$(cd "$1" && pwd)
seconds=${2:-1200}
saveJobs=${3:-4}

# seed <target> <files...>: the installation's files as that target's seeds.
seed() {
    target=$1
    shift
    mkdir -p "$work/seeds/$target" "$work/corpus/$target" "$work/findings/$target"
    for file in "$@"; do
        [ -f "$file" ] && cp "$file" "$work/seeds/$target/"
    done
    return 0
}
seed XmlFuzz "$game"/data/prototypes/*.xml "$game"/data/*.xml "$game"/ini/*.xml
seed PrototypeDatabaseFuzz "$game"/data/prototypes/*.xml
seed SkillsCampaignFuzz "$game/data/prototypes/skills.xml" "$game/data/prototypes/campaigns.xml"
seed WaveFuzz "$game"/data/sounds/*.wav
seed OggFuzz "$game"/data/music/*.ogg
seed CursorFuzz "$game"/graphics/Cursor/*.cur
seed ImageFuzz $(find "$game/graphics" -name "*.png" | head -40) $(find "$game" -name "*.jpg" | head -10)
seed TextsFuzz "$game/lang/de/loka.txt"
seed EncipheredFileFuzz "$game/lang/de/loka.txt" "$game/data/prototypes/rules.xml"
seed BitmapFontFuzz "$game"/data/fonts/*.fnt
seed GuiDefinitionFuzz "$game"/ini/gui/*.txt
seed GuiIniFuzz "$game/ini/gui.ini"
seed EffectsFuzz "$game/data/prototypes/effects.xml"
seed FeedbackFuzz "$game/data/feedback.xml"
seed OverlayColoursFuzz "$game/ini/colors.xml"
seed LevelReaderFuzz "$game"/data/levels/*.lvl
seed SaveLoaderFuzz
KV_FUZZ_SEED_OUT="$work/seeds/SaveLoaderFuzz/mission1.sav" "$out/SaveLoaderFuzz" >/dev/null 2>&1

export KV_HEADLESS=1 SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
for target in $(ls "$work/seeds"); do
    mkdir -p "$work/logs/$target"
    jobs=""
    [ "$target" = SaveLoaderFuzz ] && jobs="-jobs=$saveJobs -workers=$saveJobs"
    # -close_fd_mask=3: what the readers print about refused input is no
    # finding; libFuzzer keeps its own output and the sanitizers' reports.
    # Several jobs write one fuzz-<n>.log each into the target's log folder.
    (cd "$work/logs/$target" && "$out/$target" -max_total_time="$seconds" $jobs -close_fd_mask=3 \
        -artifact_prefix="$work/findings/$target/" "$work/corpus/$target" "$work/seeds/$target" \
        >"$work/logs/$target/main.log" 2>&1) &
done
wait
for target in $(ls "$work/seeds"); do
    runs=$(cat "$work/logs/$target"/*.log | sed -n 's/^Done \([0-9]*\) runs.*/\1/p' | awk '{s += $1} END {print s + 0}')
    echo "$target: $runs runs, $(ls "$work/findings/$target" | wc -l) findings"
done
