// sudoku-tool's printable sheets: the HTML page, SVG documents (to the output
// or to files) and CSV blocks, written in-process by the sheet writer, and
// the sheet options run as a whole process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "output_form.h"
#include "pipeline.h"
#include "process_runner.h"
#include "test_boards.h"
#include "test_support.h"

namespace {

using sudoku_tool::Answer;
using sudoku_tool::BoardLabel;
using sudoku_tool::OutputSettings;
using test_boards::BoardFromText;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;
using test_process::ExitStatus;
using test_process::Finished;
using test_process::Output;
using test_support::Lines;

// The middle dot of captions, UTF-8.
const std::string DOT = "\xC2\xB7";

// An answer and the details of its label; empty: "f.txt:N".
struct Labelled {
    Answer answer;
    std::string details;
};

// generate's answer: SAMPLE with its solution.
Labelled Generated(const std::string& details)
{
    // The puzzle serves both as the value's board and as the givens, so on the puzzle side every
    // filled cell counts as a given, while on the solution side the filled-in cells do not.
    Labelled labelled;
    labelled.answer.value =
        sudoku_tool::Generated{BoardFromText(SAMPLE), BoardFromText(SAMPLE_SOLUTION), 0, 0, LogicSolver::Level::Easy};
    labelled.answer.givens = BoardFromText(SAMPLE);
    labelled.details = details;
    return labelled;
}

// solve's answer to SAMPLE.
Labelled Solved()
{
    // The value is the full grid while the givens are the puzzle, which lets the tests tell a
    // solved cell from a given one. The details stay empty, so WriteAll labels the answer
    // "f.txt:N".
    Labelled labelled;
    labelled.answer.value = sudoku_tool::Solved{BoardFromText(SAMPLE_SOLUTION)};
    labelled.answer.givens = BoardFromText(SAMPLE);
    return labelled;
}

// An answer without a board: the tests expect its verdict as text where the digits would be, on
// the puzzle side and again on the solution side. It is marked as failed, unlike the two answers
// above.
Labelled VerdictAnswer(sudoku_tool::Verdict verdict)
{
    Labelled labelled;
    labelled.answer.value = verdict;
    labelled.answer.failed = true;
    return labelled;
}

// What a writer wrote for answers labelled 1, 2, ... with details "f.txt:N"
// (or the answer's own details), and the first problem it gave ("" for none).
struct Written {
    // Stays empty when the settings name a directory, since the documents then go to files.
    std::string output;
    std::string problem;
};

// Plays the part of a run: one writer takes the answers in order, then is finished. A caller
// passes each answer once even when solutions are wanted; the writer itself puts the solutions
// after the last puzzle.
Written WriteAll(const OutputSettings& settings, const std::vector<Labelled>& answers)
{
    const std::unique_ptr<sudoku_tool::FormWriter> writer = sudoku_tool::MakeFormWriter(settings);
    std::ostringstream output;
    std::string problem;
    // The first problem ends the loop, so the returned text is that of the earliest failure and no
    // later answer can replace it.
    for (std::size_t k = 0; k < answers.size() && problem.empty(); ++k) {
        BoardLabel label;
        // Labels count from 1: the answer at k = 0 becomes number 1 with "f.txt:1".
        label.number = k + 1;
        label.details = answers[k].details.empty() ? "f.txt:" + std::to_string(k + 1) : answers[k].details;
        problem = writer->Write(output, answers[k].answer, label);
    }
    if (problem.empty()) {
        // Finish runs even for an empty list of answers, so a problem can be reported without a
        // single Write. After a failed Write it is not called, which keeps the first problem.
        problem = writer->Finish(output);
    }
    return {output.str(), problem};
}

// With no directory given, the SVG documents go to the output stream like the other formats.
OutputSettings Settings(const char* format, bool solutions, const std::string& directory = "")
{
    OutputSettings settings(format);
    settings.solutions = solutions;
    settings.directory = directory;
    return settings;
}

// "" when every element of markup is closed in order (void elements of HTML
// and "/>" need no closing), else what is wrong.
std::string Unbalanced(const std::string& markup)
{
    // HTML elements that have no closing tag; they must not go on the stack, or the next closing
    // tag would seem to close them.
    static const std::set<std::string> voids = {"meta", "br", "hr", "img", "link"};
    // The names of the elements still open, innermost last.
    std::vector<std::string> open;
    // Group 1 is the slash of a closing tag, group 2 the name, group 3 the slash of "/>". The
    // middle part is lazy so that group 3 gets that slash; a greedy one would swallow it and
    // "<td/>" would look like an opening tag. The doctype matches with group 2 empty and is
    // skipped below.
    const std::regex tag("<(/?)([a-zA-Z]+)[^<>]*?(/?)>|<!DOCTYPE html>");
    for (auto it = std::sregex_iterator(markup.begin(), markup.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[2].length() == 0 || m[3].length() > 0 || voids.count(m[2]) > 0) {
            continue;
        }
        if (m[1].length() == 0) {
            open.push_back(m[2]);
        } else if (open.empty() || open.back() != m[2]) {
            // For "<b><i></b>" the stack holds b and i when "</b>" is met, and the result is "</b>
            // at 6 closes i".
            return "</" + m[2].str() + "> at " + std::to_string(m.position()) + " closes " +
                   (open.empty() ? "nothing" : open.back());
        } else {
            open.pop_back();
        }
    }
    if (!open.empty()) {
        return "<" + open.back() + "> left open";
    }
    // Only these five references pass; any other ampersand, even one starting a valid HTML entity
    // such as "&copy;", is reported.
    if (std::regex_search(markup, std::regex("&(?!(amp|lt|gt|quot|#39);)"))) {
        return "a bare &";
    }
    return "";
}

// The texts of each match of group 1 of pattern in text.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern)
{
    // The pattern needs a group 1. A dot does not match a line break, so "(.*)" stays within its
    // line; being greedy, it would join two captions standing on the same line into one match.
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

// The cells of an HTML table or SVG board: 81 digits ('0' for a blank) and 81
// marks ('g' for a given, '-' for another cell).
struct Cells {
    std::string digits;
    std::string marks;
};

// Both arguments are 81 characters, row by row. Blanks in cells may be '.' or '0', but in givens
// they must be '0', or a blank would be marked as given. SAMPLE's first row 700100090 gives the
// marks "g--g---g-", and so does its solved row 756132894, because the marks depend on the givens
// and not on which cells are filled.
Cells Expected(const std::string& cells, const std::string& givens)
{
    Cells expected{"", ""};
    for (std::size_t k = 0; k < 81; ++k) {
        expected.digits += cells[k] == '.' ? '0' : cells[k];
        expected.marks += givens[k] != '0' && givens[k] == cells[k] ? 'g' : '-';
    }
    return expected;
}

Cells HtmlCells(const std::string& figure)
{
    Cells cells{"", ""};
    // A cell written in any other form is not matched and leaves fewer than 81 digits, so a
    // comparison with Expected fails. A figure holding a verdict has no cells and gives two empty
    // strings.
    const std::regex cell("<td( class=\"g\")?>(\\d?)</td>");
    for (auto it = std::sregex_iterator(figure.begin(), figure.end(), cell); it != std::sregex_iterator(); ++it) {
        cells.digits += (*it)[2].length() == 0 ? '0' : (*it)[2].str()[0];
        cells.marks += (*it)[1].length() > 0 ? 'g' : '-';
    }
    return cells;
}

// The cells of an SVG document whose digits are text elements placed on nine
// distinct columns and rows (each position ranked among the others).
Cells SvgCells(const std::string& document)
{
    // Group 3 is present for bold digits, which is how givens are told apart in SVG. A verdict's
    // text is not a single digit and does not match.
    const std::regex text("<text x=\"(\\d+)\" y=\"(\\d+)\"( font-weight=\"bold\"[^>]*)?>(\\d)</text>");
    // Keyed by y first and then x, as the rows come before the columns in the 81 characters.
    std::map<std::pair<int, int>, std::pair<char, char>> placed;
    std::set<int> xs;
    std::set<int> ys;
    for (auto it = std::sregex_iterator(document.begin(), document.end(), text); it != std::sregex_iterator(); ++it) {
        const int x = std::stoi((*it)[1]);
        const int y = std::stoi((*it)[2]);
        xs.insert(x);
        ys.insert(y);
        placed[{y, x}] = {(*it)[4].str()[0], (*it)[3].length() > 0 ? 'g' : '-'};
    }
    // A blank has no text element, so the cells start as blanks and only the digits found are
    // written over them.
    Cells cells{std::string(81, '0'), std::string(81, '-')};
    // Ranking works only if every row and every column holds at least one digit; with an empty
    // column, those after it would move one to the left. The message is returned as the digits, so
    // the caller's comparison fails and shows it.
    if (xs.size() != 9 || ys.size() != 9) {
        return {"not nine columns and rows", ""};
    }
    for (const auto& [position, cell] : placed) {
        // The sets are sorted, so the distance from the beginning is the rank. If the y values
        // start 40, 90, 140, a digit at y = 90 lies in row 1, and with the fourth smallest x it
        // goes to index 1 * 9 + 3 = 12.
        const auto row = static_cast<std::size_t>(std::distance(ys.begin(), ys.find(position.first)));
        const auto column = static_cast<std::size_t>(std::distance(xs.begin(), xs.find(position.second)));
        cells.digits[row * 9 + column] = cell.first;
        cells.marks[row * 9 + column] = cell.second;
    }
    return cells;
}

// The parts of text that start with start, up to the next one.
std::vector<std::string> SplitAt(const std::string& text, const std::string& start)
{
    // Text before the first start is dropped, and the last part runs to the end of the text, so
    // the last figure of a page also holds the closing tags after it. start must not be empty, or
    // the search would find the same place forever.
    std::vector<std::string> parts;
    std::size_t at = text.find(start);
    while (at != std::string::npos) {
        const std::size_t next = text.find(start, at + start.size());
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return parts;
}

TEST(CsvSheetTest, WritesNineLinesABoardAndTheSolutionsAfter)
{
    // Two verdicts follow the board to show that they keep their places among the blocks. CSV has
    // no captions: the label's details are expected nowhere in the output.
    const Written written = WriteAll(Settings("csv", true),
                                     {Generated("seed 1, easy"), VerdictAnswer(sudoku_tool::Verdict::SeveralSolutions),
                                      VerdictAnswer(sudoku_tool::Verdict::Invalid)});
    EXPECT_EQ("", written.problem);
    // A blank cell is an empty field, so each line has eight commas whatever it holds, and an
    // empty line ends the block.
    const std::string puzzle =
        "7,,,1,,,,9,\n,9,4,6,,,,,2\n1,,3,,9,,,,6\n,1,,,7,,,,\n,,5,,,,1,,\n,,,,8,,,6,\n2,,,,1,,5,,3\n"
        "3,,,,,5,9,4,\n,7,,,,8,,,1\n\n";
    const std::string solution =
        "7,5,6,1,3,2,8,9,4\n8,9,4,6,5,7,3,1,2\n1,2,3,8,9,4,7,5,6\n6,1,2,5,7,3,4,8,9\n4,8,5,2,6,9,1,3,7\n"
        "9,3,7,4,8,1,2,6,5\n2,4,8,9,1,6,5,7,3\n3,6,1,7,2,5,9,4,8\n5,7,9,3,4,8,6,2,1\n\n";
    // A verdict takes one line in place of the nine, and the same block is repeated among the
    // solutions, so the n-th solution block still belongs to the n-th puzzle.
    const std::string verdicts = "several solutions\n\ninvalid\n\n";
    EXPECT_EQ(puzzle + verdicts + solution + verdicts, written.output);
}

TEST(SvgSheetTest, EachBoardIsADocumentWithItsDigitsAsTextGivensBold)
{
    // Details with characters that markup reserves; the titles below expect them escaped.
    const Labelled escaped = Generated("a<b&c\"d");
    const Written written =
        WriteAll(Settings("svg", true), {Solved(), VerdictAnswer(sudoku_tool::Verdict::NoSolution), escaped});
    EXPECT_EQ("", written.problem);
    EXPECT_EQ("", Unbalanced(written.output));
    const std::vector<std::string> documents = SplitAt(written.output, "<svg ");
    // Three answers on two sides. The assertion must stop the test on a mismatch, as the loop uses
    // the index k on titles and boards too.
    ASSERT_EQ(6U, documents.size());
    EXPECT_EQ(0U, written.output.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""));
    const std::vector<std::string> titles = {"Puzzle 1 " + DOT + " f.txt:1",
                                             "Puzzle 2 " + DOT + " f.txt:2",
                                             "Puzzle 3 " + DOT + " a&lt;b&amp;c&quot;d",
                                             "Solution 1 " + DOT + " f.txt:1",
                                             "Solution 2 " + DOT + " f.txt:2",
                                             "Solution 3 " + DOT + " a&lt;b&amp;c&quot;d"};
    const std::string solved = Expected(SAMPLE_SOLUTION, SAMPLE).marks;
    // The digits and marks expected of each document, empty for a verdict. The solved answer shows
    // its full grid on both sides, while the generated one shows the puzzle first and the grid
    // only as its solution.
    const std::vector<std::pair<std::string, std::string>> boards = {
        {SAMPLE_SOLUTION, solved}, {"", ""}, {SAMPLE, Expected(SAMPLE, SAMPLE).marks},
        {SAMPLE_SOLUTION, solved}, {"", ""}, {SAMPLE_SOLUTION, solved}};
    for (std::size_t k = 0; k < documents.size(); ++k) {
        SCOPED_TRACE(k);
        const std::string& document = documents[k];
        EXPECT_NE(std::string::npos, document.find("viewBox=\"0 0 "));
        EXPECT_EQ(std::vector<std::string>{titles[k]}, Matches(document, "<title>(.*)</title>"));
        // The closing tag and its line break are 7 characters, and nothing may follow them before
        // the next document.
        EXPECT_EQ("</svg>\n", document.substr(document.size() - 7));
        if (boards[k].first.empty()) {
            EXPECT_NE(std::string::npos, document.find(">no solution</text>"));
            EXPECT_EQ(0U, Matches(document, "(>\\d</text>)").size());
            continue;
        }
        const Cells cells = SvgCells(document);
        EXPECT_EQ(boards[k].first, cells.digits);
        EXPECT_EQ(boards[k].second, cells.marks);
    }
}

// HTML pages for n answers: every third a verdict, the others generated boards.
class HtmlPagesTest : public ::testing::TestWithParam<std::size_t> {};

// Every page is checked by position: from a section's index and a figure's index the test works
// out which answer must be there, then compares the caption, digits and marks.
TEST_P(HtmlPagesTest, HoldFourBoardsAPageThenNineSolutionsAPageInOrder)
{
    const std::size_t count = GetParam();
    std::vector<Labelled> answers;
    for (std::size_t k = 1; k <= count; ++k) {
        // The empty details make WriteAll label the board "f.txt:N", which the captions below rely
        // on.
        answers.push_back(k % 3 == 0 ? VerdictAnswer(sudoku_tool::Verdict::Invalid) : Generated(""));
    }
    const Written written = WriteAll(Settings("html", true), answers);
    EXPECT_EQ("", written.problem);
    EXPECT_EQ("", Unbalanced(written.output));
    EXPECT_EQ(0U, written.output.find("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"));
    EXPECT_NE(std::string::npos, written.output.find("<title>Sudoku puzzles</title>"));
    EXPECT_EQ("</body>\n</html>\n", written.output.substr(written.output.size() - 16));
    // The page must stand alone: no scripts, and nothing loaded or linked from elsewhere.
    EXPECT_FALSE(std::regex_search(written.output, std::regex("<script|src=|href=|url\\(|@import")));

    const std::vector<std::string> sections = SplitAt(written.output, "<section ");
    // Both page counts round up. Ten answers need (10 + 3) / 4 = 3 puzzle pages and (10 + 8) / 9 =
    // 2 solution pages, five sections in all; no answers give no section.
    const std::size_t pages = (count + 3) / 4;
    ASSERT_EQ(pages + (count + 8) / 9, sections.size());
    for (std::size_t page = 0; page < sections.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const bool solutions = page >= pages;
        EXPECT_EQ(solutions ? "<section class=\"page solutions\">" : "<section class=\"page\">",
                  sections[page].substr(0, sections[page].find('\n')));
        const std::vector<std::string> figures = SplitAt(sections[page], "<figure ");
        const std::size_t perPage = solutions ? 9 : 4;
        // The answers before this page, counted anew for the solutions. With ten answers the
        // section at index 4 is the second solution page: first = (4 - 3) * 9 = 9, and the one
        // figure left is "Solution 10".
        const std::size_t first = (solutions ? page - pages : page) * perPage;
        ASSERT_EQ(std::min<std::size_t>(perPage, count - first), figures.size());
        for (std::size_t k = 0; k < figures.size(); ++k) {
            const std::size_t number = first + k + 1;
            EXPECT_EQ(std::vector<std::string>{(solutions ? "Solution " : "Puzzle ") + std::to_string(number) + " " +
                                               DOT + " f.txt:" + std::to_string(number)},
                      Matches(figures[k], "<figcaption>(.*)</figcaption>"));
            // The same rule that chose the verdicts when the answers were made; the two must
            // change together.
            if (number % 3 == 0) {
                EXPECT_NE(std::string::npos, figures[k].find("<div class=\"verdict\">invalid</div>"));
                EXPECT_EQ("", HtmlCells(figures[k]).digits);
                continue;
            }
            const Cells expected = solutions ? Expected(SAMPLE_SOLUTION, SAMPLE) : Expected(SAMPLE, SAMPLE);
            EXPECT_EQ(expected.digits, HtmlCells(figures[k]).digits);
            EXPECT_EQ(expected.marks, HtmlCells(figures[k]).marks);
        }
    }
}

// The counts lie on both sides of each page break: 4 and 5 for the boards, 9 and 10 for the
// solutions, with 0 for a page without figures.
INSTANTIATE_TEST_SUITE_P(Counts, HtmlPagesTest, ::testing::Values(0U, 1U, 4U, 5U, 9U, 10U));

TEST(HtmlSheetTest, SolvedCellsAreNotGivensAndTextIsEscaped)
{
    Labelled escaped = Solved();
    // In order: a lone lead byte, a control character, U+0085 (a control character in two bytes),
    // a surrogate encoded in three bytes, which UTF-8 forbids, and a valid letter that must
    // survive.
    escaped.details = "a<b&c\"d'\xE9\x01\xC2\x85\xED\xA0\x80\xC3\xA9.txt:3";
    const Written written =
        WriteAll(Settings("html", false), {escaped, VerdictAnswer(sudoku_tool::Verdict::NoSolution)});
    EXPECT_EQ("", written.problem);
    EXPECT_EQ("", Unbalanced(written.output));
    const std::vector<std::string> figures = SplitAt(written.output, "<figure ");
    ASSERT_EQ(2U, figures.size());
    // Bytes that are not UTF-8 and control characters become U+FFFD, each.
    const std::string replaced = "\xEF\xBF\xBD";
    // Six replacements: one for E9, one for 01, one for the pair C2 85, and three for ED A0 80,
    // whose bytes are replaced singly.
    EXPECT_EQ(std::vector<std::string>{"Puzzle 1 " + DOT + " a&lt;b&amp;c&quot;d&#39;" + replaced + replaced +
                                       replaced + replaced + replaced + replaced + "\xC3\xA9.txt:3"},
              Matches(figures[0], "<figcaption>(.*)</figcaption>"));
    const Cells expected = Expected(SAMPLE_SOLUTION, SAMPLE);
    EXPECT_EQ(expected.digits, HtmlCells(figures[0]).digits);
    EXPECT_EQ(expected.marks, HtmlCells(figures[0]).marks);
    EXPECT_NE(std::string::npos, figures[1].find("<div class=\"verdict\">no solution</div>"));
    // Solutions are off, so the two answers fill one puzzle page and no solution page follows.
    EXPECT_EQ(1U, Matches(written.output, "(<section )").size());
}

TEST(HtmlSheetTest, ARunLabelsRecordsInOrderAndEndsThePageWhenInterrupted)
{
    const std::string records = SAMPLE + "\n\nx\n" + SAMPLE + "\n";
    for (const bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "interrupted" : "whole");
        std::istringstream input(records);
        std::ostringstream output;
        std::ostringstream diagnostics;
        // Set before the run starts, so the interrupted run stops before its first record. The
        // settings keep only a pointer, so the flag has to outlive the run.
        const std::atomic<bool> flag{interrupted};
        sudoku_tool::RunSettings settings;
        settings.interrupted = &flag;
        const sudoku_tool::ExitStatus status =
            sudoku_tool::RunRecords({"-"}, sudoku_tool::Work(sudoku_tool::SolveAnswer), Settings("html", false),
                                    sudoku_tool::Streams{input, output, diagnostics}, settings);
        // The whole run ends in failure because of the "x" record, although both boards around it
        // are solved.
        EXPECT_EQ(interrupted ? sudoku_tool::ExitStatus::Interrupted : sudoku_tool::ExitStatus::Failure, status);
        EXPECT_EQ("", Unbalanced(output.str()));
        // An interrupted run must still write the end of the page, or what was printed would not
        // be a complete document.
        EXPECT_EQ("</body>\n</html>\n", output.str().substr(output.str().size() - 16));
        const std::vector<std::string> captions = Matches(output.str(), "<figcaption>(.*)</figcaption>");
        if (interrupted) {
            EXPECT_EQ(std::vector<std::string>{}, captions);
            continue;
        }
        EXPECT_EQ((std::vector<std::string>{"Puzzle 1 " + DOT + " -:1", "Puzzle 2 " + DOT + " -:3",
                                            "Puzzle 3 " + DOT + " -:4"}),
                  captions);
        const std::vector<std::string> figures = SplitAt(output.str(), "<figure ");
        ASSERT_EQ(3U, figures.size());
        EXPECT_EQ(Expected(SAMPLE_SOLUTION, SAMPLE).marks, HtmlCells(figures[0]).marks);
        EXPECT_NE(std::string::npos, figures[1].find("<div class=\"verdict\">invalid</div>"));
        EXPECT_EQ(Expected(SAMPLE_SOLUTION, SAMPLE).digits, HtmlCells(figures[2]).digits);
    }
}

// A directory of the test's own, removed after it.
class SvgDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "sheets-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer. The
        // assertion keeps the test body from running without a directory.
        ASSERT_NE(nullptr, mkdtemp(&pattern[0])) << std::strerror(errno);
        _root = pattern;
    }

    void TearDown() override
    {
        // The overload with an error code does not throw, so a failed clean-up cannot fail the
        // test.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    // A file that cannot be opened gives an empty string, which then differs from the document
    // expected.
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::string _root;
};

TEST_F(SvgDirectoryTest, WritesEachDocumentToANumberedFileOfTheDirectoryItMakes)
{
    const std::vector<Labelled> answers = {Generated("seed 5, easy"), VerdictAnswer(sudoku_tool::Verdict::Invalid)};
    // Its missing parents are made too.
    const std::string directory = _root + "/sheets/of/boards";
    // The second run finds the directory and the files of the first, and must overwrite them
    // without a problem.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "made" : "already there");
        const Written written = WriteAll(Settings("svg", true, directory), answers);
        EXPECT_EQ("", written.problem);
        EXPECT_EQ("", written.output);
        // The same answers written to the output serve as the expected contents, so a file must
        // hold exactly one document, byte for byte.
        const std::vector<std::string> documents = SplitAt(WriteAll(Settings("svg", true), answers).output, "<svg ");
        ASSERT_EQ(4U, documents.size());
        const std::vector<std::string> names = {"0001.svg", "0002.svg", "0001-solution.svg", "0002-solution.svg"};
        for (std::size_t k = 0; k < names.size(); ++k) {
            EXPECT_EQ(documents[k], Read(directory + "/" + names[k])) << names[k];
        }
        // No other entry may be left behind, and the second run may add none.
        EXPECT_EQ(4,
                  std::distance(std::filesystem::directory_iterator(directory), std::filesystem::directory_iterator()));
    }
}

TEST_F(SvgDirectoryTest, NamesWhatCannotBeMadeOrWritten)
{
    const std::string file = _root + "/file";
    std::ofstream(file) << "x\n";
    ASSERT_EQ(0, mkdir((_root + "/taken").c_str(), 0777));
    // A directory with the name of the second file blocks that file alone: the first board is
    // written, and the second gives the problem.
    ASSERT_EQ(0, mkdir((_root + "/taken/0002.svg").c_str(), 0777));
    // The message names the directory that was asked for, even when the obstacle is one of its
    // parents, as for "/file/sub/deeper".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {file, file + ": cannot make the directory: Not a directory"},
        {file + "/sub", file + "/sub: cannot make the directory: Not a directory"},
        {file + "/sub/deeper", file + "/sub/deeper: cannot make the directory: Not a directory"},
        {_root + "/taken", _root + "/taken/0002.svg: cannot write: Is a directory"},
    };
    for (const auto& [directory, problem] : cases) {
        EXPECT_EQ(problem, WriteAll(Settings("svg", false, directory), {Solved(), Solved()}).problem);
    }
    // Without answers nothing is written, yet the directory is still tried, and the problem comes
    // from Finish.
    EXPECT_EQ(file + ": cannot make the directory: Not a directory",
              WriteAll(Settings("svg", false, file), {}).problem);
}

Finished RunTool(const std::vector<std::string>& arguments)
{
    return test_process::Run(SUDOKU_TOOL_PROGRAM, arguments, "/dev/null", Output::Collected);
}

TEST(SheetProcessTest, CsvHoldsThePuzzlesThenTheirSolutions)
{
    const Finished finished = RunTool({"generate", "--format", "csv", "--seed", "7", "--count", "2", "--solutions"});
    EXPECT_EQ(0, ExitStatus(finished));
    const std::vector<std::string> lines = Lines(finished.out);
    // Two puzzles and two solutions, each nine lines and an empty one: 4 * 10 = 40.
    ASSERT_EQ(40U, lines.size());
    std::vector<std::string> boards(4);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The tenth line of each block, at k = 9, 19, 29 and 39, is the empty one.
        if (k % 10 == 9) {
            EXPECT_EQ("", lines[k]) << k;
            continue;
        }
        // Checked before the line is split, as the loop below relies on exactly eight commas.
        ASSERT_TRUE(std::regex_match(lines[k], std::regex("([1-9]?,){8}[1-9]?"))) << k << ": " << lines[k];
        std::string row;
        std::size_t start = 0;
        for (int field = 0; field < 9; ++field) {
            const std::size_t comma = lines[k].find(',', start);
            // The ninth field has no comma after it, so substr takes the rest of the line. The
            // start computed after it wraps round to 0 but is not used, since the loop ends there.
            const std::string cell = lines[k].substr(start, comma == std::string::npos ? comma : comma - start);
            row += cell.empty() ? '0' : cell[0];
            start = comma + 1;
        }
        boards[k / 10] += row;
    }
    // Boards 0 and 1 are the puzzles and 2 and 3 their solutions, in the same order, hence k + 2.
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NE(std::string::npos, boards[k].find('0'));
        EXPECT_TRUE(test_boards::IsCompleteGrid(boards[k + 2])) << boards[k + 2];
        EXPECT_TRUE(test_boards::KeepsGivens(boards[k], boards[k + 2])) << boards[k];
    }
}

// The solutions held back must not hide why the output failed: a closed pipe
// is still a quiet success.
TEST(SheetProcessTest, ClosedPipeWithSolutionsStopsQuietlyWithSuccess)
{
    for (const char* format : {"html", "svg", "csv"}) {
        // Three hundred boards leave plenty to write after the reader has closed its end at the
        // first line.
        const Finished finished = test_process::Run(
            SUDOKU_TOOL_PROGRAM, {"generate", "--seed", "1", "--count", "300", "--format", format, "--solutions"},
            "/dev/null", Output::ClosedAfterFirstLine);
        EXPECT_EQ(0, ExitStatus(finished)) << format;
        EXPECT_EQ("", finished.err) << format;
    }
}

TEST(SheetProcessTest, OptionsOfOtherFormatsAreUsageErrors)
{
    // The first case names no format at all, so the default one must refuse solutions as well. The
    // last shows that an empty directory name is an error of its own and not taken as a missing
    // option.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"generate", "--count", "1", "--solutions"}, "--solutions: needs --format html, svg, csv or json\n"},
        {{"generate", "--format", "grid", "--solutions"}, "--solutions: needs --format html, svg, csv or json\n"},
        {{"solve", "--format", "html", "--output-dir", "boards"}, "--output-dir: needs --format svg\n"},
        {{"generate", "--format", "csv", "--output-dir", "boards"}, "--output-dir: needs --format svg\n"},
        {{"generate", "--format", "svg", "--output-dir", ""},
         "--output-dir: expected a directory name, found an empty one\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Finished finished = RunTool(arguments);
        // Status 2 marks a usage error, apart from the 1 that a run with a failed record returns.
        EXPECT_EQ(2, ExitStatus(finished)) << arguments.back();
        EXPECT_EQ(message + "Run with --help for more information.\n", finished.err);
        EXPECT_EQ("", finished.out);
    }
}

// Whatever bytes a file name holds, every HTML and SVG document is
// well-formed, as an XML parser reads it.
TEST_F(SvgDirectoryTest, DocumentsFromAFileNameOfAnyBytesAreWellFormed)
{
    // The check depends on an outside parser, so the test is skipped, not failed, where xmllint
    // does not run.
    if (test_process::Run("xmllint", {"--version"}, "/dev/null", Output::Collected).status != 0) {
        GTEST_SKIP() << "xmllint is not installed (Debian: libxml2-utils)";
    }
    const std::string name = _root + "/p\xE9\x01<&\xC2\x85.txt";
    // The second record is no board, so the run returns 1, but its documents must be complete all
    // the same.
    std::ofstream(name, std::ios::binary) << SAMPLE << "\nx\n";
    const Finished html = RunTool({"solve", "--format", "html", name});
    EXPECT_EQ(1, ExitStatus(html));
    std::vector<std::string> documents = {html.out};
    const Finished svg = RunTool({"solve", "--format", "svg", name});
    EXPECT_EQ(1, ExitStatus(svg));
    // An XML document has a single root element, so the SVG documents have to be parsed one at a
    // time. The HTML page goes through the same parser, which is why its void elements need "/>".
    const std::vector<std::string> svgs = SplitAt(svg.out, "<svg ");
    ASSERT_EQ(2U, svgs.size());
    documents.insert(documents.end(), svgs.begin(), svgs.end());
    for (std::size_t k = 0; k < documents.size(); ++k) {
        const std::string path = _root + "/document-" + std::to_string(k) + ".xml";
        std::ofstream(path, std::ios::binary) << documents[k];
        const Finished parsed = test_process::Run("xmllint", {"--noout", path}, "/dev/null", Output::Collected);
        EXPECT_EQ(0, ExitStatus(parsed)) << parsed.err;
        EXPECT_EQ("", parsed.err);
    }
}

TEST_F(SvgDirectoryTest, OutputDirectoryTakesEveryDocumentAndTheOutputNone)
{
    const std::string directory = _root + "/boards";
    const Finished finished = RunTool(
        {"generate", "--format", "svg", "--seed", "3", "--count", "3", "--solutions", "--output-dir", directory});
    EXPECT_EQ(0, ExitStatus(finished));
    EXPECT_EQ("", finished.out);
    EXPECT_EQ("", finished.err);
    // The same seed gives the same boards, so the streamed run shows what the files must contain.
    const Finished streamed = RunTool({"generate", "--format", "svg", "--seed", "3", "--count", "3", "--solutions"});
    const std::vector<std::string> documents = SplitAt(streamed.out, "<svg ");
    ASSERT_EQ(6U, documents.size());
    const std::vector<std::string> names = {"0001.svg",          "0002.svg",          "0003.svg",
                                            "0001-solution.svg", "0002-solution.svg", "0003-solution.svg"};
    for (std::size_t k = 0; k < names.size(); ++k) {
        EXPECT_EQ(documents[k], Read(directory + "/" + names[k])) << names[k];
    }
    // The path leads through a file written above, so the directory cannot be made.
    const Finished blocked =
        RunTool({"generate", "--format", "svg", "--count", "1", "--output-dir", directory + "/0001.svg/x"});
    EXPECT_EQ(2, ExitStatus(blocked));
    // Only the last line of the error output is compared; others may come before it.
    EXPECT_EQ("sudoku-tool: " + directory + "/0001.svg/x: cannot make the directory: Not a directory\n",
              Lines(blocked.err).back() + "\n");
}

}  // namespace

namespace {

// A puzzle without exactly one solution keeps its verdict on the solutions'
// side of a sheet; JSON adds "solution" only where there is exactly one.
TEST_F(SvgDirectoryTest, ConvertWithSolutionsGivesEachPuzzleItsSolutionOrVerdict)
{
    // The first eight rows of SAMPLE and an empty last row: without its givens there, the puzzle
    // has more than one solution. The dots are read as blanks beside SAMPLE's zeros.
    const std::string several = SAMPLE.substr(0, 72) + ".........";
    const std::string name = _root + "/mixed.txt";
    std::ofstream(name) << SAMPLE << "\n" << several << "\n";
    const Finished html = RunTool({"convert", "--format", "html", "--solutions", name});
    // Unlike a failed record in solve, a puzzle with several solutions does not make convert fail.
    EXPECT_EQ(0, ExitStatus(html)) << html.err;
    const std::size_t solutions = html.out.find("Solution 1");
    ASSERT_NE(std::string::npos, solutions) << html.out;
    // The search starts at the first solution caption, so a verdict on the puzzle side would not
    // satisfy it.
    EXPECT_NE(std::string::npos, html.out.find("<div class=\"verdict\">several solutions</div>", solutions));

    const Finished json = RunTool({"convert", "--format", "json", "--solutions", name});
    EXPECT_EQ(0, ExitStatus(json)) << json.err;
    const std::vector<std::string> objects = Lines(json.out);
    // One JSON object a line, in the order of the puzzles.
    ASSERT_EQ(2U, objects.size());
    EXPECT_NE(std::string::npos, objects[0].find("\"solution\":\"" + SAMPLE_SOLUTION + "\"")) << objects[0];
    EXPECT_EQ(std::string::npos, objects[1].find("\"solution\"")) << objects[1];
}

}  // namespace
