"""The Python module against sudoku-tool's own answers on the public lists.

CTest runs this with the interpreter the module is built for; the environment
names the tool (SUDOKU_TOOL_PROGRAM) and the data directories.
"""

import ast
import json
import os
import signal
import subprocess
import threading
import unittest

import sudokutool

TOOL = os.environ["SUDOKU_TOOL_PROGRAM"]
TEST_DATA = os.environ["SUDOKU_TEST_DATA_DIR"]
BENCH_DATA = os.environ["SUDOKU_BENCH_DATA_DIR"]

HARDEST = "..8...3...7...9.4.1.......2.6...4......98.......7.6.5.2.......1.9.4...6...3...8.."
EMPTY = "." * 81


def puzzles_of(path, most=None):
    """The first field of each record line of path (no '#' lines)."""
    with open(path, encoding="ascii") as lines:
        fields = [line.split()[0].split(":")[0] for line in lines if line.strip() and not line.startswith("#")]
    return fields[:most]


def tool(arguments, records):
    """sudoku-tool's answers, a line each, to records given one a line on standard input."""
    text = "".join(record + "\n" for record in records)
    finished = subprocess.run([TOOL, *arguments], input=text, capture_output=True, encoding="utf-8")
    return finished.stdout.splitlines()


def tool_diagnostic(subcommand, record):
    """The message sudoku-tool writes after "-:LINE: " for a record it cannot read."""
    finished = subprocess.run([TOOL, subcommand], input=record, capture_output=True, encoding="utf-8")
    line = finished.stderr.splitlines()[0]
    return line.split(": ", 1)[1]


def grid_of(puzzle):
    """The framed grid sudoku-tool convert --format grid writes for puzzle."""
    return subprocess.run(
        [TOOL, "convert", "--format", "grid"], input=puzzle + "\n", capture_output=True, encoding="utf-8"
    ).stdout


def interrupt_soon(seconds=0.3):
    """Sends this process SIGINT (Ctrl-C) after seconds, from another thread."""
    timer = threading.Timer(seconds, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    return timer


TOP95 = puzzles_of(os.path.join(TEST_DATA, "solver", "top95.txt"))
SEVENTEEN = puzzles_of(os.path.join(BENCH_DATA, "puzzles2_17_clue.txt"), 1000)


class SolveTest(unittest.TestCase):
    def test_solutions_are_the_tools_on_top95_and_17_clue_puzzles(self):
        for name, puzzles in (("top95", TOP95), ("17-clue", SEVENTEEN)):
            expected = tool(["solve"], puzzles)
            self.assertEqual(len(puzzles), len(expected), name)
            self.assertEqual(expected, [sudokutool.solve(p) for p in puzzles], name)
            self.assertEqual(expected, sudokutool.solve_many(puzzles), name)
            self.assertEqual(expected, sudokutool.solve_many(iter(puzzles), jobs=3), name)

    def test_no_solution_is_none(self):
        broken = "11" + "." * 79
        self.assertEqual(["no solution"], tool(["solve"], [broken]))
        self.assertIsNone(sudokutool.solve(broken))
        self.assertEqual([None, sudokutool.solve(TOP95[0])], sudokutool.solve_many([broken, TOP95[0]]))


class CountTest(unittest.TestCase):
    def test_counts_are_the_tools_at_each_limit(self):
        puzzles = puzzles_of(os.path.join(TEST_DATA, "solver", "counted_puzzles.txt")) + [EMPTY]
        for limit in (1, 2, 1000):
            expected = [int(line.rstrip("+")) for line in tool(["count", "--limit", str(limit)], puzzles)]
            self.assertEqual(expected, [sudokutool.count(p, limit) for p in puzzles], limit)

    def test_default_limit_is_two(self):
        self.assertEqual(2, sudokutool.count(EMPTY))
        self.assertEqual(1, sudokutool.count(TOP95[0]))


class CheckTest(unittest.TestCase):
    def test_verdicts_are_the_tools(self):
        solution = sudokutool.solve(TOP95[0])
        boards = [
            solution,
            TOP95[0],
            "55" + "." * 79,
            "5........5" + "." * 71,
            "5.........5" + "." * 70,
            solution[:80] + ("1" if solution[80] != "1" else "2"),
        ]
        self.assertEqual(tool(["check"], boards), [sudokutool.check(b) for b in boards])


class FormsTest(unittest.TestCase):
    """Every form the tool reads gives the same answers as the line."""

    def forms_of(self, puzzle):
        block = "\n".join(puzzle[row * 9 : row * 9 + 9] for row in range(9)) + "\n"
        return {"block": block, "grid": grid_of(puzzle), "commented": "# a comment\n\n" + puzzle + " rest\n"}

    def test_each_form_answers_as_the_line(self):
        for puzzle in TOP95[:5]:
            for name, text in self.forms_of(puzzle).items():
                self.assertEqual(sudokutool.solve(puzzle), sudokutool.solve(text), name)
                self.assertEqual(sudokutool.canon(puzzle), sudokutool.canon(text), name)
                self.assertEqual(sudokutool.rate_se(puzzle), sudokutool.rate_se(text), name)
                self.assertEqual(sudokutool.explain(puzzle, steps=3), sudokutool.explain(text, steps=3), name)

    def test_pencil_marks_are_rated_and_solved_as_the_tool_does(self):
        marks = puzzles_of(os.path.join(TEST_DATA, "rating", "se_marks_calibration.txt"), 40)
        expected = [tuple(float(n) for n in line.split("/")) for line in tool(["rate", "--se"], marks)]
        self.assertEqual(expected, [sudokutool.rate_se(m) for m in marks])
        self.assertEqual(tool(["solve"], marks), sudokutool.solve_many(marks))


class RateTest(unittest.TestCase):
    def test_ratings_are_the_tools_on_the_calibration_list(self):
        # The puzzles the reference rates at most 8.9: a few milliseconds each (the rest are benchmarked).
        puzzles = []
        with open(os.path.join(TEST_DATA, "rating", "se_calibration.txt"), encoding="ascii") as lines:
            for line in lines:
                fields = line.split()
                if not line.startswith("#") and len(fields) == 2 and fields[1] != "timeout":
                    if float(fields[1].split("/")[0]) <= 8.9:
                        puzzles.append(fields[0])
        self.assertGreaterEqual(len(puzzles), 100)
        expected = [tuple(float(n) for n in line.split("/")) for line in tool(["rate", "--se"], puzzles)]
        self.assertEqual(expected, [sudokutool.rate_se(p) for p in puzzles])
        self.assertEqual(expected, sudokutool.rate_se_many(puzzles))

    def test_rate_hodoku_answers_as_the_tool(self):
        with open(os.path.join(TEST_DATA, "players", "hodoku_calibration.txt"), encoding="ascii") as lines:
            puzzles = [line.split()[0] for line in lines if not line.startswith("#")]
        self.assertEqual(445, len(puzzles))
        expected = []
        for line in tool(["rate", "--hodoku"], puzzles):
            level, score = line.split()[:2]
            expected.append((level, int(score)))
        self.assertEqual(expected, [sudokutool.rate_hodoku(p) for p in puzzles])
        with self.assertRaisesRegex(ValueError, "not unique"):
            sudokutool.rate_hodoku("." * 81)

    def test_puzzles_without_one_solution_are_refused_in_the_tools_words(self):
        several = "." * 80 + "1"
        broken = "11" + "." * 79
        self.assertEqual(["not unique", "no solution"], tool(["rate", "--se"], [several, broken]))
        for puzzle, words in ((several, "not unique"), (broken, "no solution")):
            with self.assertRaisesRegex(ValueError, "^" + words + "$"):
                sudokutool.rate_se(puzzle)
        self.assertEqual(["not unique", "no solution"], sudokutool.rate_se_many([several, broken]))

    def test_max_seconds_answers_timeout(self):
        self.assertEqual(["timeout"], tool(["rate", "--se", "--max-seconds", "1"], [HARDEST]))
        with self.assertRaisesRegex(TimeoutError, "^timeout$"):
            sudokutool.rate_se(HARDEST, max_seconds=1)
        self.assertEqual(["timeout", (2.6, 1.2, 1.2)], sudokutool.rate_se_many([HARDEST, TOP95[0]], max_seconds=1))


class ExplainTest(unittest.TestCase):
    def test_steps_are_the_tools_json_steps(self):
        puzzles = TOP95[:6] + SEVENTEEN[:6]
        for arguments, keywords in (
            ([], {}),
            (["--se"], {"scale": "se"}),
            (["--steps", "3"], {"steps": 3}),
            (["--se", "--steps", "1"], {"scale": "se", "steps": 1}),
        ):
            expected = [json.loads(line)["steps"] for line in tool(["explain", "--format", "json", *arguments], puzzles)]
            self.assertEqual(expected, [sudokutool.explain(p, **keywords) for p in puzzles], arguments)

    def test_a_hint_for_a_complete_board_has_no_steps(self):
        self.assertEqual([], sudokutool.explain(sudokutool.solve(TOP95[0]), steps=1))

    def test_timeout_and_verdicts_raise(self):
        with self.assertRaisesRegex(TimeoutError, "^timeout$"):
            sudokutool.explain(HARDEST, scale="se", max_seconds=1)
        with self.assertRaisesRegex(ValueError, "^not unique$"):
            sudokutool.explain(EMPTY)


class CanonTransformTest(unittest.TestCase):
    def test_canon_and_transform_are_the_tools(self):
        puzzles = SEVENTEEN[:200]
        self.assertEqual(tool(["canon"], puzzles), [sudokutool.canon(p) for p in puzzles])
        transformed = tool(["transform", "--seed", "7"], puzzles)
        self.assertEqual(transformed, [sudokutool.transform(p, 7, i) for i, p in enumerate(puzzles)])
        self.assertEqual(transformed[0], sudokutool.transform(puzzles[0], 7))

    def test_canon_is_kept_under_transform(self):
        for index, puzzle in enumerate(SEVENTEEN[:200]):
            form = sudokutool.canon(puzzle)
            for seed in (1, 2**64 - 1):
                self.assertEqual(form, sudokutool.canon(sudokutool.transform(puzzle, seed, index)), puzzle)


class GenerateTest(unittest.TestCase):
    def test_puzzles_are_the_tools_with_each_option(self):
        for arguments, keywords in (
            ([], {}),
            (["--clues", "30", "--symmetric"], {"clues": 30, "symmetric": True}),
            (["--difficulty", "hard"], {"difficulty": "hard"}),
            (["--er", "7.0-7.5"], {"er": "7.0-7.5"}),
        ):
            expected = tool(["generate", "--seed", "42", "--start", "3", "--count", "4", *arguments], [])
            self.assertEqual(expected, sudokutool.generate(42, 4, 3, **keywords), arguments)
            self.assertEqual(expected, sudokutool.generate(42, count=4, start=3, jobs=1, **keywords), arguments)

    def test_one_puzzle_from_the_start_by_default(self):
        self.assertEqual(tool(["generate", "--seed", "5"], []), sudokutool.generate(5))
        self.assertEqual([], sudokutool.generate(5, count=0))


class ErrorTest(unittest.TestCase):
    def test_unreadable_records_raise_the_tools_diagnostic(self):
        grid = grid_of(TOP95[0])
        for record in (
            "x",
            "." * 80,
            "." * 82,
            "." * 81 + "x",
            "1234567a9\n" + "." * 9 + "\n",
            grid.replace("|", "!", 1),
            "." * 5000,
            "caf\u00e9",
        ):
            expected = tool_diagnostic("solve", record)
            for call in (sudokutool.solve, sudokutool.count, sudokutool.check, sudokutool.rate_se, sudokutool.rate_hodoku,
                         sudokutool.explain, sudokutool.canon):
                with self.assertRaises(ValueError, msg=record[:20]) as raised:
                    call(record)
                self.assertEqual(expected, str(raised.exception), record[:20])

    def test_pencil_marks_are_refused_where_the_tool_refuses_them(self):
        marks = puzzles_of(os.path.join(TEST_DATA, "rating", "se_marks_calibration.txt"), 1)[0]
        expected = tool_diagnostic("check", marks)
        for call in (sudokutool.check, sudokutool.canon, lambda p: sudokutool.transform(p, 1)):
            with self.assertRaisesRegex(ValueError, "^" + expected + "$"):
                call(marks)

    def test_text_must_hold_exactly_one_record(self):
        for text, message in (("", "expected a record, found none"), ("# only a comment\n", "expected a record, found none"),
                              (TOP95[0] + "\n" + TOP95[1], "expected one record, found another on line 2")):
            with self.assertRaisesRegex(ValueError, "^" + message + "$"):
                sudokutool.solve(text)

    def test_batches_name_the_unreadable_record(self):
        with self.assertRaisesRegex(ValueError, r"^puzzles\[1\]: expected 81 cells, found 3$"):
            sudokutool.solve_many([TOP95[0], "123"], jobs=1)
        with self.assertRaisesRegex(ValueError, r"^puzzles\[0\]: "):
            sudokutool.rate_se_many(["x"])
        with self.assertRaises(TypeError):
            sudokutool.solve_many([TOP95[0], 5])

    def test_arguments_out_of_range_raise(self):
        for call in (
            lambda: sudokutool.count(TOP95[0], 0),
            lambda: sudokutool.rate_se(TOP95[0], max_seconds=0),
            lambda: sudokutool.explain(TOP95[0], scale="hodoku-like"),
            lambda: sudokutool.explain(TOP95[0], steps=0),
            lambda: sudokutool.solve_many([TOP95[0]], jobs=0),
            lambda: sudokutool.generate(1, clues=24),
            lambda: sudokutool.generate(1, difficulty="impossible"),
            lambda: sudokutool.generate(1, er="7.5-7.0"),
            lambda: sudokutool.generate(1, er="7", difficulty="hard"),
            lambda: sudokutool.generate(1, clues=78, difficulty="hard"),
            lambda: sudokutool.generate(1, count=2, start=2**64 - 2),
        ):
            with self.assertRaises(ValueError):
                call()


class StubTest(unittest.TestCase):
    def test_the_stub_names_each_function_and_each_has_a_docstring(self):
        stub_path = os.path.join(os.path.dirname(sudokutool.__file__), "sudokutool.pyi")
        with open(stub_path, encoding="utf-8") as stub:
            tree = ast.parse(stub.read())
        stubbed = {node.name for node in tree.body if isinstance(node, ast.FunctionDef)}
        functions = {name for name in dir(sudokutool) if callable(getattr(sudokutool, name)) and name[0] != "_"}
        self.assertEqual(functions, stubbed)
        for name in functions:
            self.assertTrue(getattr(sudokutool, name).__doc__, name)
        self.assertTrue(sudokutool.__doc__)


class InterruptTest(unittest.TestCase):
    """Ctrl-C stops a long call, also one on threads, and raises KeyboardInterrupt."""

    def test_ctrl_c_interrupts_long_calls(self):
        for call in (
            lambda: sudokutool.count(EMPTY, 10**15),
            lambda: sudokutool.solve_many([EMPTY] * 10**6, jobs=2),
            lambda: sudokutool.rate_se_many([HARDEST] * 4, jobs=2),
            lambda: sudokutool.explain(HARDEST, scale="se"),
        ):
            timer = interrupt_soon()
            try:
                with self.assertRaises(KeyboardInterrupt):
                    call()
            finally:
                timer.join()
        # The module still answers afterwards.
        self.assertEqual(1, sudokutool.count(TOP95[0]))


if __name__ == "__main__":
    unittest.main()
