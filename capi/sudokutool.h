/* The sudoku-tool library: the answers of sudoku-tool's subcommands to one
 * puzzle record, and its generator, for programs in C and other languages.
 * Compiles as C99 and as C++; C linkage, no C++ types.
 *
 * Records: every function that takes a record takes the text of exactly one
 * record, NUL-terminated, in any form sudoku-tool reads: a line of 81 cells
 * ('1'-'9', or '.', '0', '-', '_', '*' for a blank), a block of nine lines of
 * nine cells, the framed grid, or a pencil-mark line of 729 characters. '#'
 * lines and empty lines around it are skipped.
 *
 * Answers are those sudoku-tool writes for the record (its line and json
 * forms). Boards come back as SUDOKUTOOL_BOARD_SIZE bytes: 81 cells in
 * row-major order, '.' a blank, then a NUL.
 *
 * Errors: each function returns a sudokutool_status. Unless it is
 * SUDOKUTOOL_OK, the outputs are unspecified (explain's JSON excepted) and,
 * when error is not NULL, error->message holds the tool's diagnostic: for a
 * record that cannot be read, what sudoku-tool writes after "FILE:LINE: "
 * ("expected 81 cells, found 80"); else the verdict in the tool's words
 * ("no solution", "not unique", "timeout", "stuck", "interrupted") or what
 * is wrong with an argument. Messages longer than the buffer are cut.
 *
 * Threads: every function may run on several threads at once. The library
 * owns no state between calls but a lock: generate draws its grids from the C
 * library's one rand sequence under the library's own lock, so a program that
 * calls srand or rand on another thread meanwhile changes the puzzles made.
 *
 * Ownership: the caller owns every buffer it passes; the library keeps no
 * pointer after a call returns. Strings the library allocates (explain's
 * JSON) belong to the caller, who frees them with sudokutool_free. */
#ifndef SUDOKUTOOL_H
#define SUDOKUTOOL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library's version, as "1.0.0": the version of sudoku-tool it answers as. */
const char* sudokutool_version(void);

/* A board's text: 81 cells and a NUL. */
#define SUDOKUTOOL_BOARD_SIZE 82
/* A line's text (check's verdict, rate on the scale): at most 63 bytes and a NUL. */
#define SUDOKUTOOL_LINE_SIZE 64
/* The size of an error message, NUL included. */
#define SUDOKUTOOL_MESSAGE_SIZE 256
/* The longest time limit, in seconds (as sudoku-tool's --max-seconds). */
#define SUDOKUTOOL_MAX_SECONDS 1000000000u

typedef enum sudokutool_status {
    SUDOKUTOOL_OK = 0,
    /* The record cannot be read (sudoku-tool answers "invalid"). */
    SUDOKUTOOL_INVALID = 1,
    /* The puzzle has no solution (also when its givens break the rules). */
    SUDOKUTOOL_NO_SOLUTION = 2,
    /* The puzzle has more than one solution where one is needed (rate, explain). */
    SUDOKUTOOL_NOT_UNIQUE = 3,
    /* The time limit ran out ("timeout"). */
    SUDOKUTOOL_TIMEOUT = 4,
    /* On the rating scale no technique finishes the puzzle ("stuck"). */
    SUDOKUTOOL_STUCK = 5,
    /* The cancellation was requested. */
    SUDOKUTOOL_INTERRUPTED = 6,
    /* An argument is NULL or out of range, or generate's options cannot be met. */
    SUDOKUTOOL_BAD_ARGUMENT = 7,
    /* The generator gave up on a puzzle (the message says why). */
    SUDOKUTOOL_NOT_GENERATED = 8,
    /* Memory ran out, or the library failed inside (the message says what). */
    SUDOKUTOOL_FAILED = 9
} sudokutool_status;

/* The status in words ("no solution"); never NULL. */
const char* sudokutool_status_text(sudokutool_status status);

/* Where a failing call writes its diagnostic, NUL-terminated. */
typedef struct sudokutool_error {
    char message[SUDOKUTOOL_MESSAGE_SIZE];
} sudokutool_error;

/* A cancellation flag: a call given it stops with SUDOKUTOOL_INTERRUPTED soon
 * after sudokutool_cancel_request, from any thread or a signal handler. Made
 * by sudokutool_cancel_new (NULL when memory runs out), owned by the caller,
 * freed by sudokutool_cancel_free once no call uses it. */
typedef struct sudokutool_cancel sudokutool_cancel;
sudokutool_cancel* sudokutool_cancel_new(void);
void sudokutool_cancel_request(sudokutool_cancel* cancel);
void sudokutool_cancel_free(sudokutool_cancel* cancel);

/* How long a call may take. NULL, or all zero, for no limit. A plain value. */
typedef struct sudokutool_limits {
    /* sudoku-tool's --max-seconds (rate, explain only): 0 for none, else 1 to
     * SUDOKUTOOL_MAX_SECONDS; past it the answer is SUDOKUTOOL_TIMEOUT. */
    uint64_t max_seconds;
    /* NULL, or a flag that stops the call when requested. */
    const sudokutool_cancel* cancel;
} sudokutool_limits;

/* solve: a solution of the puzzle into solution (SUDOKUTOOL_BOARD_SIZE bytes),
 * the same on every run; SUDOKUTOOL_NO_SOLUTION when it has none. */
sudokutool_status sudokutool_solve(const char* record, char* solution, const sudokutool_limits* limits,
                                   sudokutool_error* error);

/* count --limit limit: the number of solutions, counted up to limit (1 or
 * more), into *count; *limit_reached is 1 when counting stopped at the limit
 * (sudoku-tool writes "2+"), else 0. */
sudokutool_status sudokutool_count(const char* record, uint64_t limit, uint64_t* count, int* limit_reached,
                                   const sudokutool_limits* limits, sudokutool_error* error);

/* check: the verdict into verdict (SUDOKUTOOL_LINE_SIZE bytes): "complete",
 * "incomplete" or "broken: D twice in row|column|box N". A broken board is
 * SUDOKUTOOL_OK: the verdict is the answer. A pencil-mark record is
 * SUDOKUTOOL_INVALID. */
sudokutool_status sudokutool_check(const char* record, char* verdict, sudokutool_error* error);

/* rate --se: the rating on the ER/EP/ED scale. A plain value. */
typedef struct sudokutool_scale_rating {
    /* Each as sudoku-tool writes it, to one decimal: 8.3 */
    double er;
    double ep;
    double ed;
    /* "8.3/8.3/2.6" */
    char text[SUDOKUTOOL_LINE_SIZE];
} sudokutool_scale_rating;

/* rate --se [--max-seconds]: the puzzle's rating into *rating;
 * SUDOKUTOOL_NO_SOLUTION, SUDOKUTOOL_NOT_UNIQUE, SUDOKUTOOL_TIMEOUT, or
 * SUDOKUTOOL_STUCK with the rating of the steps found in *rating. */
sudokutool_status sudokutool_rate_se(const char* record, sudokutool_scale_rating* rating,
                                     const sudokutool_limits* limits, sudokutool_error* error);

/* rate --hodoku: the level and score on the players' scale. A plain value. */
typedef struct sudokutool_players_rating {
    /* "easy", "medium", "hard", "unfair" or "extreme" */
    char level[16];
    int score;
    /* Nonzero when the path had to take a cell from the solution. */
    int brute_force;
    /* "hard 1240", or "extreme 30340 brute-force" */
    char text[SUDOKUTOOL_LINE_SIZE];
} sudokutool_players_rating;

/* rate --hodoku [--max-seconds]: the puzzle's level and score into *rating;
 * SUDOKUTOOL_NO_SOLUTION, SUDOKUTOOL_NOT_UNIQUE or SUDOKUTOOL_TIMEOUT. */
sudokutool_status sudokutool_rate_hodoku(const char* record, sudokutool_players_rating* rating,
                                         const sudokutool_limits* limits, sudokutool_error* error);

/* explain [--se] [--steps steps] [--max-seconds]: into *json, the object
 * sudoku-tool explain --format json writes for the record read from standard
 * input: {"source":"-:1","steps":[...],"solution":"..."} with the tool's step
 * objects ("technique", "difficulty", "cells", "text", ...). on_scale nonzero
 * explains on the ER/EP/ED scale; steps 0 gives the whole path, else only the
 * first steps steps (a hint). For SUDOKUTOOL_TIMEOUT and SUDOKUTOOL_STUCK
 * *json still holds the steps found and the "status"; for other failures
 * *json is NULL. Free *json with sudokutool_free. */
sudokutool_status sudokutool_explain(const char* record, int on_scale, uint64_t steps, char** json,
                                     const sudokutool_limits* limits, sudokutool_error* error);

/* canon: the canonical form of the puzzle into form (SUDOKUTOOL_BOARD_SIZE
 * bytes): the same for every equivalent puzzle. */
sudokutool_status sudokutool_canon(const char* record, char* form, sudokutool_error* error);

/* transform --seed seed: the equivalent puzzle that sudoku-tool writes for the
 * record at index (counted from 0) of its input, into board
 * (SUDOKUTOOL_BOARD_SIZE bytes). */
sudokutool_status sudokutool_transform(const char* record, uint64_t seed, uint64_t index, char* board,
                                       sudokutool_error* error);

/* generate's options, as sudoku-tool takes them. All zero (or NULL options):
 * minimal puzzles of any level. A plain value; its strings are the caller's. */
typedef struct sudokutool_generate_options {
    /* --clues: 0 for minimal puzzles, else exactly this many givens, 25 to 81. */
    int clues;
    /* --symmetric: nonzero for givens symmetric under a half turn. */
    int symmetric;
    /* --difficulty: NULL, or "easy", "medium", "hard" or "expert". */
    const char* difficulty;
    /* --er: NULL, or the band "MIN" or "MIN-MAX" of ER ("8.0-8.9"). */
    const char* er;
} sudokutool_generate_options;

/* A generated puzzle. A plain value. */
typedef struct sudokutool_generated {
    char puzzle[SUDOKUTOOL_BOARD_SIZE];
    char solution[SUDOKUTOOL_BOARD_SIZE];
    /* "easy", "medium", "hard" or "expert" */
    char level[16];
} sudokutool_generated;

/* generate --seed seed: puzzle index of the sequence seed, the one
 * sudoku-tool generate --seed seed --start index writes first, into
 * *generated; SUDOKUTOOL_NOT_GENERATED when the generator gives up on it,
 * SUDOKUTOOL_BAD_ARGUMENT for options that cannot be met. */
sudokutool_status sudokutool_generate(uint64_t seed, uint64_t index, const sudokutool_generate_options* options,
                                      sudokutool_generated* generated, const sudokutool_limits* limits,
                                      sudokutool_error* error);

/* Frees a string the library allocated (explain's JSON), which free() must not
 * be given; NULL does nothing. */
void sudokutool_free(char* text);

#ifdef __cplusplus
}
#endif

#endif
