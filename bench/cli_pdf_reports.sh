#!/usr/bin/env bash
# Times `kelvara-calc --format pdf` over many projects in one call: one printed report per
# project, drawn and written as a PDF file. The files are copies of the bundled example.
#   bench/cli_pdf_reports.sh [BUILD_DIR] [FILES] [RUNS] [JOBS]
# JOBS is handed to --jobs (default: the program's own, one per processor).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
files=${2:-100}
runs=${3:-3}
jobs=${4:-}
calc=$build/kelvara/kelvara-calc
example=$here/../data/examples/apple-store.crf
[ -x "$calc" ] || { echo "no $calc: build the target kelvara-calc first" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for n in $(seq -f "%03g" 1 "$files"); do cp "$example" "$dir/room-$n.crf"; done

echo "kelvara-calc --format pdf ${jobs:+--jobs $jobs }over $files projects, $runs runs"
for run in $(seq 1 "$runs"); do
    rm -rf "$dir/out"
    start=$(date +%s%N)
    "$calc" --format pdf ${jobs:+--jobs "$jobs"} --output-dir "$dir/out" "$dir"/*.crf > "$dir/written"
    end=$(date +%s%N)
    written=$(ls "$dir/out" | wc -l)
    [ "$written" -eq "$files" ] || { echo "expected $files reports, got $written" >&2; exit 1; }
    ms=$(( (end - start) / 1000000 ))
    echo "run $run: $ms ms, $(( ms * 1000 / files )) us per report"
done
