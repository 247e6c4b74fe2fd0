#!/usr/bin/env bash
# Times `kelvara-calc --format json` over many project files in one call (target: 10,000
# files in under 1 s). The files are copies of the bundled example, so every one of them
# looks up real insulation, product and city names.
#   bench/cli_many_files.sh [BUILD_DIR] [FILES] [RUNS]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
files=${2:-10000}
runs=${3:-3}
calc=$build/kelvara/kelvara-calc
example=$here/../data/examples/apple-store.crf
[ -x "$calc" ] || { echo "no $calc: build the target kelvara-calc first" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
seq -f "$dir/%05g.crf" 1 "$files" > "$dir/list"
xargs -a "$dir/list" sh -c 'tee "$@" < "$0" > /dev/null' "$example"

echo "kelvara-calc --format json over $files files, $runs runs"
for run in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    "$calc" --format json "$dir"/*.crf > "$dir/out.json"
    end=$(date +%s%N)
    lines=$(wc -l < "$dir/out.json")
    [ "$lines" -eq "$files" ] || { echo "expected $files lines, got $lines" >&2; exit 1; }
    echo "run $run: $(( (end - start) / 1000000 )) ms"
done
