"""sudoku-tool's answers in Python (see the module's docstring)."""

from typing import Iterable, Optional, Union

__version__: str

def solve(puzzle: str) -> Optional[str]:
    """A solution as 81 digits, as sudoku-tool solve writes it; None when there is none."""

def count(puzzle: str, limit: int = 2) -> int:
    """The number of solutions up to limit: limit itself when counting stopped there."""

def check(puzzle: str) -> str:
    """The verdict: "complete", "incomplete" or "broken: D twice in row|column|box N"."""

def rate_se(puzzle: str, max_seconds: Optional[int] = None) -> tuple[float, float, float]:
    """(er, ep, ed) on the ER/EP/ED scale, as sudoku-tool rate --se writes them."""

def explain(
    puzzle: str, scale: Optional[str] = None, steps: Optional[int] = None, max_seconds: Optional[int] = None
) -> list[dict]:
    """The steps of sudoku-tool explain --format json (scale="se": explain --se)."""

def canon(puzzle: str) -> str:
    """The canonical form, as sudoku-tool canon writes it."""

def transform(puzzle: str, seed: int, index: int = 0) -> str:
    """The puzzle sudoku-tool transform --seed seed writes for the record at index."""

def generate(
    seed: int,
    count: int = 1,
    start: int = 0,
    *,
    clues: Optional[int] = None,
    symmetric: bool = False,
    difficulty: Optional[str] = None,
    er: Optional[str] = None,
    jobs: Optional[int] = None,
) -> list[str]:
    """Puzzles start..start+count-1 of sudoku-tool generate --seed seed."""

def solve_many(puzzles: Iterable[str], jobs: Optional[int] = None) -> list[Optional[str]]:
    """solve for each puzzle on jobs threads (None: one per core)."""

def rate_hodoku(puzzle: str, max_seconds: Optional[int] = None) -> tuple[str, int]:
    """(level, score) on the players' scale, as sudoku-tool rate --hodoku writes them."""

def rate_se_many(
    puzzles: Iterable[str], jobs: Optional[int] = None, max_seconds: Optional[int] = None
) -> list[Union[tuple[float, float, float], str]]:
    """rate_se for each puzzle on jobs threads: a tuple, or the tool's answer ("timeout", ...)."""
