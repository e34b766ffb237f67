#!/usr/bin/env bash
# Every tracked C++ source is formatted as .clang-format says; lists the
# files that are not.
set -euo pipefail
cd "$(dirname "$0")/.."
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
# Sources removed from the work tree but not yet from git are skipped.
git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 sh -c 'for f; do [ -f "$f" ] && printf "%s\0" "$f"; done; true' sh |
  xargs -0 -r -n 64 -P "$(nproc)" clang-format-16 --dry-run --Werror 2>"$report" >/dev/null || status=$?
[ "$status" -eq 0 ] && exit 0
failed=$(grep -oE '^[^ :]+:[0-9]+:[0-9]+: (warning|error):' "$report" | cut -d: -f1 | sort -u || true)
if [ -z "$failed" ]; then
  echo "clang-format-16 did not run:" >&2
  cat "$report" >&2
  exit 1
fi
echo "Not formatted (clang-format-16 -i <file> mends them):"
echo "$failed" | sed 's/^/  /'
exit 1
