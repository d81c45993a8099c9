// sudoku-tool's HTML sheet printed by a real browser: headless Chromium prints
// it to PDF (and takes a screenshot), and the PDF's pages are read back as
// text: four whole boards a page, then the solutions nine a page, captions on one line, on Letter and A4.
// Skipped when chromium, pdfinfo, pdftotext or timeout is missing from PATH,
// unless SUDOKU_REQUIRE_BROWSER is 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "browser_support.h"
#include "process_runner.h"
#include "test_support.h"

namespace {

using browser_support::OnPath;
using test_process::ExitStatus;
using test_process::Finished;
using test_process::Output;
using test_support::Lines;

// The screenshot's size in pixels.
const int SHOT_WIDTH = 1000;
const int SHOT_HEIGHT = 1400;

Finished RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    return test_process::Run(program, arguments, "/dev/null", Output::Collected);
}

std::string Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The paper a sheet is printed on: the rule a test-only copy of the page adds
// ("" for the browser's default) and the size pdfinfo reports.
struct Paper {
    const char* name;
    const char* rule;
    const char* size;
};

void PrintTo(const Paper& paper, std::ostream* out)
{
    *out << paper.name;
}

class SheetBrowserTest : public browser_support::BrowserTest<::testing::TestWithParam<Paper>> {
protected:
    SheetBrowserTest() : BrowserTest({"chromium", "pdfinfo", "pdftotext", "timeout"}, "sheet-browser") {}
};

// The 81 cells of each block of a CSV sheet, '0' for a blank.
std::vector<std::string> CsvBoards(const std::string& csv)
{
    std::vector<std::string> boards(1);
    for (const std::string& line : Lines(csv)) {
        if (line.empty()) {
            boards.emplace_back();
            continue;
        }
        std::size_t start = 0;
        for (int field = 0; field < 9; ++field) {
            const std::size_t comma = std::min(line.find(',', start), line.size());
            boards.back() += comma == start ? '0' : line[start];
            start = comma + 1;
        }
    }
    boards.pop_back();
    return boards;
}

// The digits of a page holding boards across to a row, as a text extraction
// that keeps the layout reads them: row by row, each line across the boards
// side by side.
std::string PageDigits(const std::vector<std::string>& boards, std::size_t across)
{
    std::string digits;
    for (std::size_t first = 0; first < boards.size(); first += across) {
        for (std::size_t row = 0; row < 9; ++row) {
            for (std::size_t k = first; k < std::min(first + across, boards.size()); ++k) {
                for (const char cell : boards[k].substr(row * 9, 9)) {
                    if (cell != '0') {
                        digits += cell;
                    }
                }
            }
        }
    }
    return digits;
}

TEST_P(SheetBrowserTest, PrintsFourWholeBoardsAPagePuzzlesThenSolutions)
{
    const Paper& paper = GetParam();
    // A seed of twenty digits makes captions too long for a board's width:
    // they are shortened, never wrapped.
    const std::vector<std::string> generate = {"generate",    "--count", "6", "--seed", "18446744073709551557",
                                               "--solutions", "--format"};
    std::vector<std::string> arguments = generate;
    arguments.emplace_back("html");
    const Finished html = RunProgram(SUDOKU_TOOL_PROGRAM, arguments);
    ASSERT_EQ(0, ExitStatus(html)) << html.err;
    arguments.back() = "csv";
    const Finished csv = RunProgram(SUDOKU_TOOL_PROGRAM, arguments);
    ASSERT_EQ(0, ExitStatus(csv)) << csv.err;
    const std::vector<std::string> boards = CsvBoards(csv.out);
    ASSERT_EQ(12U, boards.size());
    std::vector<std::string> captions;
    const std::regex caption("<figcaption>(.*)</figcaption>");
    for (auto it = std::sregex_iterator(html.out.begin(), html.out.end(), caption); it != std::sregex_iterator();
         ++it) {
        captions.push_back((*it)[1]);
    }
    ASSERT_EQ(12U, captions.size());

    std::string page = html.out;
    page.insert(page.find("</head>"), std::string("<style>") + paper.rule + "</style>\n");
    const std::string sheet = _directory + "/sheet.html";
    const std::string pdf = _directory + "/sheet.pdf";
    const std::string shot = _directory + "/sheet.png";
    std::ofstream(sheet, std::ios::binary) << page;
    const Finished browser =
        RunProgram("timeout", {"120", "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                               "--no-first-run", "--disable-background-networking", "--disable-component-update",
                               "--disable-sync", "--user-data-dir=" + _directory + "/profile", "--no-pdf-header-footer",
                               "--print-to-pdf=" + pdf, "--screenshot=" + shot,
                               "--window-size=" + std::to_string(SHOT_WIDTH) + "," + std::to_string(SHOT_HEIGHT),
                               "file://" + sheet});
    ASSERT_EQ(0, ExitStatus(browser)) << browser.out;

    const Finished info = RunProgram("pdfinfo", {pdf});
    ASSERT_EQ(0, ExitStatus(info)) << info.err;
    EXPECT_TRUE(std::regex_search(info.out, std::regex("\nPages: +3\n"))) << info.out;
    EXPECT_TRUE(std::regex_search(info.out, std::regex(std::string("\nPage size: +") + paper.size + "\n"))) << info.out;
    // Puzzles 0-3 two across, 4-5, then their solutions (the CSV blocks 6-11)
    // smaller, three across on one page.
    const std::vector<std::vector<std::size_t>> pages = {{0, 1, 2, 3}, {4, 5}, {6, 7, 8, 9, 10, 11}};
    const std::vector<std::size_t> across = {2, 2, 3};
    for (std::size_t number = 1; number <= pages.size(); ++number) {
        SCOPED_TRACE("page " + std::to_string(number));
        const Finished text =
            RunProgram("pdftotext", {"-layout", "-f", std::to_string(number), "-l", std::to_string(number), pdf, "-"});
        ASSERT_EQ(0, ExitStatus(text)) << text.err;
        std::string digits;
        std::size_t captionLines = 0;
        for (const std::string& line : Lines(text.out)) {
            if (line.find("Puzzle") != std::string::npos || line.find("Solution") != std::string::npos) {
                ++captionLines;
                continue;
            }
            for (const char c : line) {
                if (c >= '1' && c <= '9') {
                    digits += c;
                }
            }
        }
        std::vector<std::string> onPage;
        std::size_t captionsFound = 0;
        for (const std::size_t board : pages[number - 1]) {
            onPage.push_back(boards[board]);
            // The caption's start: "Puzzle 3", "Solution 3".
            const std::string start = captions[board].substr(0, captions[board].find(' ', 9));
            captionsFound += text.out.find(start + " ") == std::string::npos ? 0 : 1;
        }
        EXPECT_EQ(PageDigits(onPage, across[number - 1]), digits);
        EXPECT_EQ(onPage.size(), captionsFound) << text.out;
        EXPECT_EQ((onPage.size() + across[number - 1] - 1) / across[number - 1], captionLines) << text.out;
    }

    const std::string png = Read(shot);
    ASSERT_GE(png.size(), 24U);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
    const auto big = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(static_cast<unsigned>(SHOT_WIDTH), static_cast<unsigned>(big(16)));
    EXPECT_EQ(static_cast<unsigned>(SHOT_HEIGHT), static_cast<unsigned>(big(20)));
}

INSTANTIATE_TEST_SUITE_P(Papers, SheetBrowserTest,
                         ::testing::Values(Paper{"Letter", "", "[0-9.]+ x [0-9.]+ pts \\(letter\\)"},
                                           Paper{"A4", "@page { size: A4; }", "[0-9.]+ x [0-9.]+ pts \\(A4\\)"}),
                         [](const testing::TestParamInfo<Paper>& info) { return std::string(info.param.name); });

}  // namespace
