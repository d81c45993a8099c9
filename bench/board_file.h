// Reads a file of partly filled boards: one board per line, 81 characters in
// row-major order, '1'..'9' for a given and '.' or '0' for a blank. Empty
// lines and lines starting with '#' are skipped; a trailing '\r' is ignored.
#ifndef SUDOKU_BOARD_FILE_H
#define SUDOKU_BOARD_FILE_H

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// Cells in row-major order, 0 = blank.
typedef std::array<unsigned char, 81> BoardCells;

// Throws std::runtime_error when the file cannot be read or a line is malformed.
inline std::vector<BoardCells> ReadBoardFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<BoardCells> boards;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.size() != 81) {
            throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": not 81 cells");
        }
        BoardCells cells{};
        for (std::size_t k = 0; k < 81; ++k) {
            const char c = line[k];
            if (c >= '1' && c <= '9') {
                cells[k] = static_cast<unsigned char>(c - '0');
            } else if (c != '.' && c != '0') {
                throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": bad cell '" + c + "'");
            }
        }
        boards.push_back(cells);
    }
    return boards;
}

#endif
