#!/bin/sh
# Two runs of the save loader with the same -seed and -runs must report the
# same coverage: anything that differs between them (an address, the clock,
# a file another job wrote) would make the fuzzer chase noise. Run after
# build.sh, with the seed of its comment in $1 (a folder).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${KV_FUZZ_BUILD:-$root/build-fuzz}
seeds=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
    mkdir "$work/corpus$run"
    "$out/SaveLoaderFuzz" -seed=3042382262 -runs="${KV_FUZZ_RUNS:-300}" "$work/corpus$run" "$seeds" 2>&1 |
        grep -E "INITED|DONE" | sed -E 's/ exec\/s: [0-9]+ rss: [0-9]+Mb//' >"$work/run$run"
done
cat "$work/run1"
if ! cmp -s "$work/run1" "$work/run2"; then
    echo "the two runs differ:"
    cat "$work/run2"
    exit 1
fi
echo "both runs report the same coverage"
