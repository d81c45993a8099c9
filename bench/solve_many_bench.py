#!/usr/bin/env python3
"""solve_many on the 17-clue list with one thread and with N: the speed-up.

  PYTHONPATH=build/python python3 bench/solve_many_bench.py [--jobs N] [--puzzles K] [--repeats R]

Prints the best of R runs for each and the speed-up; the module is meant to
reach at least 0.5 N (N: the cores, by default).
"""

import argparse
import os
import time

import sudokutool

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "puzzles2_17_clue.txt")


def best_seconds(puzzles, jobs, repeats):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        sudokutool.solve_many(puzzles, jobs=jobs)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--puzzles", type=int, default=None, help="the first K puzzles (default: all)")
    parser.add_argument("--repeats", type=int, default=3)
    arguments = parser.parse_args()
    with open(DATA, encoding="ascii") as lines:
        puzzles = [line.strip() for line in lines if line.strip() and not line.startswith("#")]
    puzzles = puzzles[: arguments.puzzles]
    one = best_seconds(puzzles, 1, arguments.repeats)
    many = best_seconds(puzzles, arguments.jobs, arguments.repeats)
    speedup = one / many
    print(f"solve_many, {len(puzzles)} 17-clue puzzles: 1 thread {one:.3f} s ({len(puzzles) / one:,.0f}/s), "
          f"{arguments.jobs} threads {many:.3f} s ({len(puzzles) / many:,.0f}/s): "
          f"{speedup:.2f} times as fast, {speedup / arguments.jobs:.2f} N")


if __name__ == "__main__":
    main()
