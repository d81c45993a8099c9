// A directory that documents are written to, one file each: made, with its
// missing parents, at the first use; files named by the caller.
#ifndef SUDOKU_TOOL_DOCUMENT_DIRECTORY_H
#define SUDOKU_TOOL_DOCUMENT_DIRECTORY_H

#include <string>
#include <utility>

namespace sudoku_tool {

// Owns the directory's path and whether it has been made; holds no open file.
class DocumentDirectory {
public:
    explicit DocumentDirectory(std::string path) : _path(std::move(path)) {}

    // Makes the directory and its missing parents, unless made before.
    // Returns "" or the error ("DIR: cannot make the directory: ...").
    std::string Make();

    // Writes text to the file name of the directory (made first), replacing
    // one there. Returns "" or the error naming the file
    // ("DIR/0001.svg: cannot write: No space left on device").
    std::string WriteFile(const std::string& name, const std::string& text);

private:
    const std::string _path;
    bool _made = false;
};

}  // namespace sudoku_tool

#endif
