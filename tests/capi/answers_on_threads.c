/* The installed C library against sudoku-tool's answers: a table of records
 * and what the tool writes for each, run by several threads at once, each
 * going through the table several times. Exits 0 when every answer matched. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <sudoku/sudokutool.h>

/* Picks the library function a row exercises. Answer's switch has one case for each constant and
   no default, so a new constant needs a case there as well as its rows. */
enum call { SOLVE, COUNT, CHECK, RATE_SE, RATE_HODOKU, EXPLAIN, CANON, TRANSFORM, GENERATE };

/* One row: a call on a record, the status expected and the answer as text
 * (the tool's line, or for a failure the diagnostic). */
struct row {
    enum call call;
    /* NULL for GENERATE, which is given no puzzle to start from. */
    const char* record;
    sudokutool_status status;
    /* Depends on the fixed arguments in Answer as well as on the record, so changing a limit or a
       seed there means changing the text here. */
    const char* answer;
};

/* One puzzle shared by seven of the calls, so its rows show different answers about the same
   record. */
#define TOP95_1 "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
#define SAMPLE "700100090094600002103090006010070000005000100000080060200010503300005940070008001"
#define COUNTED_91 "8.........59.......67.........728563...691487...534912...976.3....4127.8...853..."
#define EMPTY "................................................................................."
#define BROKEN "11..............................................................................."

/* Read by the threads at once without a lock, which works because nothing writes to it. Failures
   have rows too, and the same grid appears both as one line and as nine lines with the same
   solution expected. */
static const struct row ROWS[] = {
    {SOLVE, TOP95_1, SUDOKUTOOL_OK,
     "417369825632158947958724316825437169791586432346912758289643571573291684164875293"},
    {SOLVE, SAMPLE, SUDOKUTOOL_OK, "756132894894657312123894756612573489485269137937481265248916573361725948579348621"},
    {SOLVE, "700100090\n094600002\n103090006\n010070000\n005000100\n000080060\n200010503\n300005940\n070008001\n",
     SUDOKUTOOL_OK, "756132894894657312123894756612573489485269137937481265248916573361725948579348621"},
    {SOLVE, BROKEN, SUDOKUTOOL_NO_SOLUTION, "no solution"},
    {SOLVE, "x", SUDOKUTOOL_INVALID, "expected a cell (1-9, or one of . 0 - _ * for a blank), found 'x' at column 1"},
    {COUNT, COUNTED_91, SUDOKUTOOL_OK, "91"},
    {COUNT, TOP95_1, SUDOKUTOOL_OK, "1"},
    {CHECK, SAMPLE, SUDOKUTOOL_OK, "incomplete"},
    {CHECK, BROKEN, SUDOKUTOOL_OK, "broken: 1 twice in row 1"},
    {CHECK, "417369825632158947958724316825437169791586432346912758289643571573291684164875293", SUDOKUTOOL_OK,
     "complete"},
    {RATE_SE, TOP95_1, SUDOKUTOOL_OK, "2.6/1.2/1.2"},
    {RATE_SE, "48.3............71.2.......7.5....6....2..8.............1.76...3.....4......5....", SUDOKUTOOL_OK,
     "7.1/1.2/1.2"},
    {RATE_SE, EMPTY, SUDOKUTOOL_NOT_UNIQUE, "not unique"},
    {RATE_HODOKU, TOP95_1, SUDOKUTOOL_OK, "medium 696"},
    {RATE_HODOKU, ".4..9.8...92.....3.......6.95..4.6.1.1..7.25.2.7.5................2.19....348.7..", SUDOKUTOOL_OK,
     "easy 300"},
    {RATE_HODOKU, EMPTY, SUDOKUTOOL_NOT_UNIQUE, "not unique"},
    {EXPLAIN, TOP95_1, SUDOKUTOOL_OK,
     "{\"source\":\"-:1\",\"steps\":[{\"technique\":\"hidden-single\",\"score\":14,\"cells\":[\"r8c6\"],"
     "\"cell\":\"r8c6\",\"digit\":1,\"pattern\":[\"r8c6#1\"],\"house\":\"box 8\",\"text\":\"hidden-single: "
     "r8c6=1\"},{\"technique\":\"hidden-single\",\"score\":14,\"cells\":[\"r6c2\"],\"cell\":\"r6c2\","
     "\"digit\":4,\"pattern\":[\"r6c2#4\"],\"house\":\"column 2\",\"text\":\"hidden-single: r6c2=4\"}]}"},
    {CANON, TOP95_1, SUDOKUTOOL_OK,
     "........1.....1.23..4.5..........5.....6..74.38............2.....7...6...1...8..."},
    {TRANSFORM, TOP95_1, SUDOKUTOOL_OK,
     ".......3.54....7.......6....7.4.......8....2....1.......6.38........25........1.7"},
    {GENERATE, NULL, SUDOKUTOOL_OK,
     "42.....3...1.......6.7....2.7...38....35.1.4.2...68.......3.7.9..7.1..5.8.....3.. "
     "429186537751392684368745912176423895983571246245968173512834769637219458894657321 easy"},
};

#define ROW_COUNT (sizeof ROWS / sizeof ROWS[0])
/* Four threads going five times through the 20 rows make 400 compared answers. */
#define THREADS 4
#define ROUNDS 5

/* The answer to row as text into answer, of size bytes; returns the status. */
static sudokutool_status Answer(const struct row* row, char* answer, size_t size)
{
    sudokutool_error error;
    sudokutool_status status = SUDOKUTOOL_FAILED;
    char board[SUDOKUTOOL_BOARD_SIZE];
    /* Leaves an empty string to compare even before a case has written anything. */
    answer[0] = '\0';
    switch (row->call) {
        case SOLVE:
            status = sudokutool_solve(row->record, board, NULL, &error);
            snprintf(answer, size, "%s", board);
            break;
        case COUNT: {
            uint64_t count = 0;
            int reached = 0;
            status = sudokutool_count(row->record, 1000, &count, &reached, NULL, &error);
            /* A nonzero reached adds "+", so the 91 expected for COUNTED_91 also says that the
               limit of 1000 was not met. The cast matches %llu on platforms where uint64_t is a
               different type. */
            snprintf(answer, size, "%llu%s", (unsigned long long)count, reached ? "+" : "");
            break;
        }
        case CHECK:
            /* The verdict goes straight into answer, so no copy follows. A broken board is a
               verdict and not a failure here: BROKEN gives SUDOKUTOOL_OK from this call but
               SUDOKUTOOL_NO_SOLUTION from solve. */
            status = sudokutool_check(row->record, answer, &error);
            break;
        case RATE_SE: {
            sudokutool_scale_rating rating;
            status = sudokutool_rate_se(row->record, &rating, NULL, &error);
            snprintf(answer, size, "%s", rating.text);
            break;
        }
        case RATE_HODOKU: {
            sudokutool_players_rating rating;
            status = sudokutool_rate_hodoku(row->record, &rating, NULL, &error);
            snprintf(answer, size, "%s", rating.text);
            break;
        }
        case EXPLAIN: {
            /* Starts as NULL so that a call that sets no text yields "". The text belongs to the
               caller, so it is copied into answer first and then handed to sudokutool_free. */
            char* json = NULL;
            status = sudokutool_explain(row->record, 0, 2, &json, NULL, &error);
            snprintf(answer, size, "%s", json != NULL ? json : "");
            sudokutool_free(json);
            break;
        }
        case CANON:
            status = sudokutool_canon(row->record, board, &error);
            snprintf(answer, size, "%s", board);
            break;
        case TRANSFORM:
            status = sudokutool_transform(row->record, 7, 3, board, &error);
            snprintf(answer, size, "%s", board);
            break;
        case GENERATE: {
            sudokutool_generated generated;
            status = sudokutool_generate(42, 3, NULL, &generated, NULL, &error);
            /* Joins the three parts with single spaces, the layout of the GENERATE row: puzzle,
               solution, level. */
            snprintf(answer, size, "%s %s %s", generated.puzzle, generated.solution, generated.level);
            break;
        }
    }
    /* On failure the diagnostic replaces what the case wrote, so failing rows are compared by
       message: solving BROKEN has to end as "no solution". */
    if (status != SUDOKUTOOL_OK) {
        snprintf(answer, size, "%s", error.message);
    }
    return status;
}

/* Runs the table ROUNDS times, adding each answer that differs to *mismatches (an int). */
static void* RunTable(void* mismatches)
{
    /* Each thread is handed its own int, so the count needs no lock; main reads it only after
       joining the thread. */
    int* count = mismatches;
    char answer[1024];
    for (int round = 0; round < ROUNDS; ++round) {
        for (size_t k = 0; k < ROW_COUNT; ++k) {
            const sudokutool_status status = Answer(&ROWS[k], answer, sizeof answer);
            /* Both parts must match: the right text with the wrong status counts as a mismatch,
               and so does the reverse. */
            if (status != ROWS[k].status || strcmp(answer, ROWS[k].answer) != 0) {
                fprintf(stderr, "row %zu: expected %s \"%s\", found %s \"%s\"\n", k,
                        sudokutool_status_text(ROWS[k].status), ROWS[k].answer, sudokutool_status_text(status), answer);
                ++*count;
            }
        }
    }
    return NULL;
}

/* Limits: a requested cancellation stops a count that would take far too long;
 * a time limit is refused where the tool has none; NULL arguments are refused. */
static int CheckLimits(void)
{
    int failures = 0;
    sudokutool_cancel* cancel = sudokutool_cancel_new();
    sudokutool_limits limits = {0, cancel};
    uint64_t count = 0;
    int reached = 0;
    sudokutool_error error;
    /* Requested before the count starts, so no second thread or timing is involved. The empty grid
       has more solutions than UINT64_MAX, so the limit cannot end the count; if the request were
       ignored, the program would hang here instead of reporting a failure. */
    sudokutool_cancel_request(cancel);
    if (sudokutool_count(EMPTY, UINT64_MAX, &count, &reached, &limits, &error) != SUDOKUTOOL_INTERRUPTED ||
        strcmp(error.message, "interrupted") != 0) {
        fprintf(stderr, "a requested cancellation did not interrupt: %s\n", error.message);
        ++failures;
    }
    sudokutool_cancel_free(cancel);
    /* The token has just been freed, so the pointer is cleared before limits is passed to another
       call. That also leaves the time limit as the only limit in the next check. */
    limits.cancel = NULL;
    limits.max_seconds = 5;
    if (sudokutool_count(SAMPLE, 2, &count, &reached, &limits, &error) != SUDOKUTOOL_BAD_ARGUMENT) {
        fprintf(stderr, "count took a time limit\n");
        ++failures;
    }
    /* With the error pointer NULL too, the refusal can only come back as the returned status. */
    if (sudokutool_solve(NULL, NULL, NULL, NULL) != SUDOKUTOOL_BAD_ARGUMENT) {
        ++failures;
    }
    return failures;
}

int main(void)
{
    pthread_t threads[THREADS];
    int mismatches[THREADS] = {0};
    int failures = 0;
    /* The macro is set when this program is compiled, while the function answers for the library
       it runs with, so a library of another version shows up here. */
    if (strcmp(sudokutool_version(), SUDOKUTOOL_EXPECTED_VERSION) != 0) {
        fprintf(stderr, "version %s, expected %s\n", sudokutool_version(), SUDOKUTOOL_EXPECTED_VERSION);
        ++failures;
    }
    for (int t = 0; t < THREADS; ++t) {
        if (pthread_create(&threads[t], NULL, RunTable, &mismatches[t]) != 0) {
            fprintf(stderr, "cannot start a thread\n");
            return 1;
        }
    }
    for (int t = 0; t < THREADS; ++t) {
        /* Joining comes before the addition, because until the thread has ended its count may
           still change. */
        pthread_join(threads[t], NULL);
        failures += mismatches[t];
    }
    failures += CheckLimits();
    if (failures != 0) {
        fprintf(stderr, "%d failures\n", failures);
        return 1;
    }
    printf("%d threads answered %zu records %d times each as the tool does\n", THREADS, ROW_COUNT, ROUNDS);
    return 0;
}
