#!/usr/bin/env bash
# Times `kelvara-calc --format json` over many .kelvara files against the same projects as
# .crf files (target: reading JSON costs at most twice the .crf path). The projects are the
# bundled example with a different wall height each, so no two files are alike.
#   bench/cli_kelvara_files.sh [BUILD_DIR] [FILES] [RUNS]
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
mkdir "$dir/crf" "$dir/kelvara"
"$calc" --convert kelvara --output-dir "$dir" "$example" > /dev/null
python3 - "$dir" "$files" <<'PY'
import json, sys
folder, count = sys.argv[1], int(sys.argv[2])
project = json.load(open(f"{folder}/apple-store.kelvara"))
for i in range(count):
    project["room"]["wall_height_mm"] = 2000 + i
    with open(f"{folder}/kelvara/{i:05d}.kelvara", "w") as out:
        json.dump(project, out, indent=2)
PY
"$calc" --convert crf --output-dir "$dir/crf" "$dir"/kelvara/*.kelvara > /dev/null

time_run() { # TYPE: the fastest of the runs, in ms
    local best=""
    for run in $(seq 1 "$runs"); do
        start=$(date +%s%N)
        "$calc" --format json "$dir/$1"/*."$1" > "$dir/out.json"
        end=$(date +%s%N)
        lines=$(wc -l < "$dir/out.json")
        [ "$lines" -eq "$files" ] || { echo "expected $files lines, got $lines" >&2; exit 1; }
        ms=$(( (end - start) / 1000000 ))
        [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
    done
    echo "$best"
}

crf=$(time_run crf)
kelvara=$(time_run kelvara)
echo "kelvara-calc --format json over $files projects, fastest of $runs runs:"
echo "  .crf files:     $crf ms"
echo "  .kelvara files: $kelvara ms ($(python3 -c "print(f'{$kelvara / max($crf, 1):.2f}')")x the .crf path)"
