/*
 * Creates a directory on first use and writes whole files into it, handing errors back as text.
 * WriteFile goes through Make each time; _made is set only on success, so a failed Make is tried
 * again at the next call.
 */
#include "document_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sudoku_tool {

namespace {

// Makes the directory path unless there is one. Returns 0 or the error.
int MakeLevel(const std::string& path)
{
    errno = 0;
    int error = mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
    if (error == EEXIST) {
        struct stat status = {};
        // Something is there already, which will do only if it is a directory (a link to one
        // counts, as stat follows links).
        error = stat(path.c_str(), &status) != 0 ? errno : S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    }
    return error;
}

}  // namespace

std::string DocumentDirectory::Make()
{
    if (_made) {
        return "";
    }
    // Each level in turn, the parents first.
    int error = 0;
    // "a/b" gives "a", then "a/b". The search starts at 1 so that a leading slash does not give an
    // empty first level.
    for (std::size_t end = _path.find('/', 1); error == 0; end = _path.find('/', end + 1)) {
        error = MakeLevel(_path.substr(0, end));
        if (end == std::string::npos) {
            break;
        }
    }
    if (error != 0) {
        return _path + ": cannot make the directory: " + std::strerror(error);
    }
    _made = true;
    return "";
}

std::string DocumentDirectory::WriteFile(const std::string& name, const std::string& text)
{
    std::string message = Make();
    if (!message.empty()) {
        return message;
    }
    const bool slash = !_path.empty() && _path.back() == '/';
    const std::string path = _path + (slash ? "" : "/") + name;
    errno = 0;
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    int error = descriptor < 0 ? errno : 0;
    std::size_t done = 0;
    // A write may take only part of the text: the loop goes on from done, and repeats after EINTR.
    while (error == 0 && done < text.size()) {
        const ssize_t wrote = write(descriptor, text.data() + done, text.size() - done);
        if (wrote < 0 && errno != EINTR) {
            error = errno;
        } else if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        }
    }
    // An earlier error is kept over one from close.
    if (descriptor >= 0 && close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    return error == 0 ? "" : path + ": cannot write: " + std::strerror(error);
}

}  // namespace sudoku_tool
