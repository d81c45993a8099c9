#!/bin/sh
# Whole-process timings of sudoku-tool on the public puzzle lists, on one
# thread, for each instruction-set path of the solver this processor runs
# (SUDOKU_ISA=avx512, avx2), beside the fastest published solver's figures
# (its example program built for AVX2, on a machine without AVX-512, whole
# process, medians of 7 paired runs): printed beside the AVX2 path, which is
# the one to hold against them. For each list: `solve -j1`,
# `count --limit 2 -j1` and `convert -j1`, which reads and writes the same
# records without solving them (the tool's cost apart from the solver); then
# empty input, the start-up alone. Medians of RUNS runs each (hyperfine).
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
echo "processor: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores"
for isa in avx512 avx2; do
    if ! SUDOKU_ISA=$isa "$tool" solve -j1 "$scratch/empty.txt" 2>/dev/null; then
        echo
        echo "SUDOKU_ISA=$isa: this processor lacks it"
        continue
    fi
    export SUDOKU_ISA=$isa
    echo
    if [ "$isa" = avx2 ]; then
        echo "SUDOKU_ISA=$isa, beside the peer built for AVX2:"
        printf '%-40s %7s %9s %9s %9s %9s %9s %9s %9s\n' "list (puzzles)" "solve" "solve cpu" "count 2" \
            "convert" "peer" "solve/peer" "peer 2" "count/peer"
    else
        echo "SUDOKU_ISA=$isa:"
        printf '%-40s %7s %9s %9s %9s\n' "list (puzzles)" "solve" "solve cpu" "count 2" "convert"
    fi
    # list file, the peer's solve and limit-2 times in ms, label
    while read -r file peer peer_count label; do
        path=$data/$file
        puzzles=$(grep -c '^[^#]' "$path")
        solve=$(median_ms "$tool solve -j1 $path")
        solve_cpu=$(cpu_ms)
        count=$(median_ms "$tool count --limit 2 -j1 $path")
        convert=$(median_ms "$tool convert -j1 $path")
        awk -v isa="$isa" -v label="$label ($puzzles)" -v solve="$solve" -v cpu="$solve_cpu" -v count="$count" \
            -v convert="$convert" -v peer="$peer" -v peer_count="$peer_count" 'BEGIN {
                if (isa == "avx2")
                    printf "%-40s %7.1f %9.1f %9.1f %9.1f %9.1f %9.2f %9.1f %9.2f\n", label, solve, cpu, count,
                        convert, peer, solve / peer, peer_count, count / peer_count
                else
                    printf "%-40s %7.1f %9.1f %9.1f %9.1f\n", label, solve, cpu, count, convert }'
    done <<'LISTS'
puzzles2_17_clue.txt 224 396 all 17-clue puzzles
puzzles3_magictour_top1465.txt 15.6 32.4 top1465
puzzles6_forum_hardest_1106.txt 26.2 65.4 forum hardest 1106
forum_hardest_1905_11plus_every10th.txt 187 500 forum hardest 2019 11+, every 10th
LISTS
    empty=$(median_ms "$tool solve -j1 $scratch/empty.txt")
    empty_cpu=$(cpu_ms)
    awk -v isa="$isa" -v empty="$empty" -v cpu="$empty_cpu" 'BEGIN {
        if (isa == "avx2")
            printf "%-40s %7.1f %9.1f %9s %9s %9.1f %9.2f\n", "empty input (start-up)", empty, cpu, "", "", 2.9,
                empty / 2.9
        else
            printf "%-40s %7.1f %9.1f\n", "empty input (start-up)", empty, cpu }'
done
echo
echo "times in ms, wall-clock medians unless marked cpu (mean user + system); peer: its solve-to-one"
echo "run; peer 2: its run with limit 2; both measured on a 15-core AMD EPYC with AVX2 and no AVX-512"
