// explain's HTML pictures drawn by a real browser: headless Chromium loads a
// page (a copy with a script added that reads the computed style back) and
// the test checks that removed, placed and cause candidates each have their
// own colour, that other candidates are grey, that weak links are dashed and
// strong ones not, that each candidate stands in its place of its cell and
// each digit in the middle of its cell, on the board drawn behind them.
// Skipped when chromium or timeout is missing from PATH, unless
// SUDOKU_REQUIRE_BROWSER is 1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser_support.h"
#include "process_runner.h"

namespace {

using browser_support::OnPath;
using test_process::ExitStatus;
using test_process::Finished;

// A pointing, an x-wing, a cycle and a forcing chain among singles.
const char* const PUZZLES =
    "...784....5.......2..6.58........6.2.2...17.5.35....9.8..5..........75...9.2....3\n"
    "...8..4...12........4.293.........3.8..5..9...51...8.........6..4...3..79.36.5...\n"
    ".97..128...6..874................91.....4..26.8.....5.8...94...3.25.....1...37...\n";

// Reads each picture back: for each kind of candidate (removed, placed,
// cause, plain) the fills it is drawn in and how many; the dash arrays of
// strong and weak links; the candidates whose centre is more than 4 units
// from the centre of their place (the board 18 units in, cells of 42, a
// candidate's place a third of a cell), the digits more than 5 from the
// centre of their cell; the pictures without the board's image behind
// them. Writes them as JSON into #result.
const char* const PROBE = R"(<script>
const result = { fills: {}, dashes: { strong: {}, weak: {} }, misplaced: [], candidates: 0, digits: 0,
                 boardless: [] };
const count = (table, key) => { table[key] = (table[key] || 0) + 1; };
for (const svg of document.querySelectorAll('svg[data-step]')) {
  const box = svg.getBoundingClientRect();
  const scale = box.width / svg.viewBox.baseVal.width;
  const centre = element => {
    const drawn = element.getBoundingClientRect();
    return { x: (drawn.left + drawn.width / 2 - box.left) / scale, y: (drawn.top + drawn.height / 2 - box.top) / scale };
  };
  if (!getComputedStyle(svg).backgroundImage.startsWith('url("data:image/svg+xml')) {
    result.boardless.push(svg.dataset.step);
  }
  for (const text of svg.querySelectorAll('text[data-cell]')) {
    const cell = text.dataset.cell;
    const at = centre(text);
    if (Math.abs(at.x - (18 + (Number(cell[3]) - 1) * 42 + 21)) > 5 ||
        Math.abs(at.y - (18 + (Number(cell[1]) - 1) * 42 + 21)) > 5) {
      result.misplaced.push(svg.dataset.step + ' ' + cell);
    }
    ++result.digits;
  }
  for (const text of svg.querySelectorAll('g[data-cell] > text')) {
    const kind = ['placed', 'removed', 'cause'].find(name => text.classList.contains(name)) || 'plain';
    result.fills[kind] = result.fills[kind] || {};
    count(result.fills[kind], getComputedStyle(text).fill);
    const cell = text.parentNode.dataset.cell;
    const digit = Number(text.textContent);
    const place = { x: 18 + (Number(cell[3]) - 1) * 42 + 7 + (digit - 1) % 3 * 14,
                    y: 18 + (Number(cell[1]) - 1) * 42 + 7 + Math.floor((digit - 1) / 3) * 14 };
    const at = centre(text);
    if (Math.abs(at.x - place.x) > 4 || Math.abs(at.y - place.y) > 4) {
      result.misplaced.push(svg.dataset.step + ' ' + cell + '#' + digit);
    }
    ++result.candidates;
  }
  for (const link of svg.querySelectorAll('.link:not(.group)')) {
    count(result.dashes[link.classList.contains('strong') ? 'strong' : 'weak'], getComputedStyle(link).strokeDasharray);
  }
}
const pre = document.createElement('pre');
pre.id = 'result';
pre.textContent = JSON.stringify(result);
document.body.appendChild(pre);
</script>
)";

// The red, green and blue of "rgb(R, G, B)".
std::vector<int> Rgb(const std::string& colour)
{
    std::vector<int> parts;
    std::size_t at = colour.find('(');
    while (at != std::string::npos && parts.size() < 3) {
        parts.push_back(std::atoi(colour.c_str() + at + 1));
        at = colour.find(',', at + 1);
    }
    return parts.size() == 3 ? parts : std::vector<int>{-1, -1, -1};
}

class ExplainBrowserTest : public browser_support::BrowserTest<::testing::Test> {
protected:
    ExplainBrowserTest() : BrowserTest({"chromium", "timeout"}, "explain-browser") {}
};

TEST_F(ExplainBrowserTest, MarksAreDrawnInTheirColoursAndCandidatesInTheirPlaces)
{
    const std::string puzzles = _directory + "/puzzles.txt";
    std::ofstream(puzzles) << PUZZLES;
    const Finished html = test_process::Run(SUDOKU_TOOL_PROGRAM, {"explain", "--format", "html", puzzles}, "/dev/null",
                                            test_process::Output::Collected);
    ASSERT_EQ(0, ExitStatus(html)) << html.err;
    std::string page = html.out;
    page.insert(page.rfind("</body>"), PROBE);
    const std::string path = _directory + "/page.html";
    std::ofstream(path, std::ios::binary) << page;
    const Finished browser = test_process::Run(
        "timeout",
        {"120", "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--user-data-dir=" + _directory + "/profile", "--window-size=1000,1400", "--dump-dom", "file://" + path},
        "/dev/null", test_process::Output::Collected);
    ASSERT_EQ(0, ExitStatus(browser)) << browser.err;
    const std::size_t start = browser.out.find("<pre id=\"result\">");
    ASSERT_NE(std::string::npos, start) << browser.out.substr(0, 2000);
    const std::size_t end = browser.out.find("</pre>", start);
    const nlohmann::json result = nlohmann::json::parse(browser.out.substr(start + 17, end - start - 17));

    EXPECT_GT(result["candidates"].get<int>(), 1000);
    EXPECT_GT(result["digits"].get<int>(), 1000);
    EXPECT_TRUE(result["misplaced"].empty()) << result["misplaced"].dump();
    EXPECT_TRUE(result["boardless"].empty()) << result["boardless"].dump();
    // Each kind in one colour of its own: plain grey, removed red, placed green, cause blue.
    std::vector<std::vector<int>> colours;
    for (const char* kind : {"plain", "removed", "placed", "cause"}) {
        ASSERT_TRUE(result["fills"].contains(kind)) << kind;
        ASSERT_EQ(1U, result["fills"][kind].size()) << kind << ": " << result["fills"][kind].dump();
        colours.push_back(Rgb(result["fills"][kind].begin().key()));
    }
    const std::vector<int>& plain = colours[0];
    EXPECT_TRUE(plain[0] == plain[1] && plain[1] == plain[2] && plain[0] > 60 && plain[0] < 160)
        << "plain " << result["fills"]["plain"].dump();
    for (int k = 1; k <= 3; ++k) {
        // The colour's own channel (red, green, blue) stands out of the other two.
        const std::vector<int>& colour = colours[static_cast<std::size_t>(k)];
        const int own = colour[static_cast<std::size_t>(k - 1)];
        for (int other = 0; other < 3; ++other) {
            if (other != k - 1) {
                EXPECT_GT(own, colour[static_cast<std::size_t>(other)] + 60) << result["fills"].dump();
            }
        }
    }
    ASSERT_EQ(1U, result["dashes"]["strong"].size()) << result["dashes"].dump();
    EXPECT_EQ("none", result["dashes"]["strong"].begin().key());
    ASSERT_EQ(1U, result["dashes"]["weak"].size()) << result["dashes"].dump();
    EXPECT_NE("none", result["dashes"]["weak"].begin().key());
}

}  // namespace
