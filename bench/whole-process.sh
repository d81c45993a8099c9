#!/bin/sh
# Whole-process timings of sudoku-tool on the public puzzle lists, on one
# thread, beside the fastest published solver's figures on the same lists
# (its example program, whole process, medians of 7 paired runs on a machine
# like ours). For each list: `solve -j1`, `count --limit 2 -j1`, and
# `convert -j1`, which reads and writes the same records without solving
# them: what the tool costs apart from the solver. Then empty input: the
# start-up alone. Medians of RUNS runs each (hyperfine).
#
# Usage: bench/whole-process.sh [TOOL [RUNS]]
#   TOOL  the sudoku-tool to time (default: build/sudoku-tool)
#   RUNS  runs per command (default: 11)
# Needs hyperfine. Say how busy the machine was: the figures are wall-clock.
set -eu

tool=${1:-build/sudoku-tool}
runs=${2:-11}
data=$(dirname "$0")/data

if ! command -v hyperfine >/dev/null 2>&1; then
    echo "whole-process.sh: hyperfine is needed (Debian: hyperfine)" >&2
    exit 2
fi
if [ ! -x "$tool" ]; then
    echo "whole-process.sh: no sudoku-tool at $tool" >&2
    exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
: >"$scratch/empty.txt"

# The median wall-clock time in milliseconds of one command, run $runs times
# (hyperfine's outlier warnings are dropped: the machine is shared).
median_ms() {
    hyperfine --shell=none --warmup 2 --runs "$runs" --style none --export-csv "$scratch/times.csv" "$@" \
        >/dev/null 2>&1
    awk -F, 'NR == 2 { printf "%.1f", $4 * 1000 }' "$scratch/times.csv"
}

# The mean processor time (user and system) in milliseconds of the command
# median_ms timed last: on a busy machine closer to the unshared time.
cpu_ms() {
    awk -F, 'NR == 2 { printf "%.1f", ($5 + $6) * 1000 }' "$scratch/times.csv"
}

echo "sudoku-tool: $tool; medians of $runs runs; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-40s %7s %9s %9s %9s %9s %9s %9s\n' "list (puzzles)" "solve" "count 2" "convert" "peer" \
    "solve/peer" "solver" "solve cpu"
# list file, the peer's solve time in ms, label
while read -r file peer label; do
    path=$data/$file
    puzzles=$(grep -c '^[^#]' "$path")
    solve=$(median_ms "$tool solve -j1 $path")
    solve_cpu=$(cpu_ms)
    count=$(median_ms "$tool count --limit 2 -j1 $path")
    convert=$(median_ms "$tool convert -j1 $path")
    awk -v label="$label ($puzzles)" -v solve="$solve" -v count="$count" -v convert="$convert" -v peer="$peer" \
        -v cpu="$solve_cpu" 'BEGIN { printf "%-40s %7.1f %9.1f %9.1f %9.1f %9.2f %9.1f %9.1f\n", label, solve, count,
                 convert, peer, solve / peer, solve - convert, cpu }'
done <<'LISTS'
puzzles2_17_clue.txt 200 all 17-clue puzzles
puzzles3_magictour_top1465.txt 18 top1465
puzzles6_forum_hardest_1106.txt 27 forum hardest 1106
forum_hardest_1905_11plus_every10th.txt 165 forum hardest 2019 11+, every 10th
LISTS
empty=$(median_ms "$tool solve -j1 $scratch/empty.txt")
empty_cpu=$(cpu_ms)
awk -v empty="$empty" -v cpu="$empty_cpu" 'BEGIN { printf "%-40s %7.1f %9s %9s %9.1f %9.2f %9s %9.1f\n",
    "empty input (start-up)", empty, "", "", 7, empty / 7, "", cpu }'
echo "times in ms, wall-clock medians unless marked cpu (mean user + system); peer: its solve-to-one run;"
echo "solver: solve minus convert (the search and its calls)"
