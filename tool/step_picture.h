// One picture of explain's html and svg forms: the grid before a step (or a
// group of singles) with every candidate, what the step removes, places and
// rests on, and its chain's links, as one <svg> element. The markup is the
// contract docs/explain-pictures.md describes: data-step, data-technique,
// data-cell (a candidate's cell its parent's, its digit its text),
// data-branch, the groups given and solved and the classes removed, placed,
// cause, link, strong and weak. Pure functions of their arguments.
#ifndef SUDOKU_TOOL_STEP_PICTURE_H
#define SUDOKU_TOOL_STEP_PICTURE_H

#include <cstddef>
#include <string>
#include <vector>

#include "logic_solver.h"
#include "rating/grid.h"
#include "sudoku.h"

namespace sudoku_tool {

// What one picture shows. Refers to what it is made from, which must outlive it.
struct PictureSteps {
    // The candidates before the first step; start tells the givens from the
    // digits placed since.
    const rating::CandidateGrid* before = nullptr;
    const rating::CandidateGrid* start = nullptr;
    // One step, or a run of singles shown together.
    std::vector<const LogicSolver::Step*> steps;
    // The number of the first step on the path, counted from 1.
    std::size_t first = 1;
    // The solution, for the cells a guess places.
    const Sudoku::Board* solution = nullptr;
    // The steps in words, one line each (a group: one line).
    std::string text;
};

// Carries out step on grid as the solver does: its removals, then its
// placement; a guess places its cells from solution.
void ApplyStep(const LogicSolver::Step& step, const Sudoku::Board& solution, rating::CandidateGrid& grid);

// True for the steps a group may hold: hidden and naked singles and full houses.
bool IsSingle(const LogicSolver::Step& step);

// The picture as an <svg> element for an HTML page: placed and sized by the
// page's style sheet (PictureStyle(true)), which draws its board and frame
// behind it; its arrowheads those of PageDefinitions; no title; ending with
// "</svg>\n".
std::string InlinePicture(const PictureSteps& picture);

// What the inline pictures of a page share, as a hidden <svg> element: the
// arrowheads of links.
std::string PageDefinitions();

// The picture as a standalone SVG document: its own style, the caption above
// the grid and the text under it, wrapped; its title the caption.
std::string PictureDocument(const PictureSteps& picture, const std::string& caption);

// The CSS rules that draw pictures: the colours of removed, placed and cause
// candidates, cells, digits and links; for a page (page true), also the
// board behind each inline picture and where each of its cells, candidates
// and digits stands.
std::string PictureStyle(bool page);

// The colour of a forcing chain's branch (0, 1, ...), as "#rrggbb"; the
// colours repeat after a few branches.
const char* BranchColour(std::size_t branch);

}  // namespace sudoku_tool

#endif
