// The desktop's own folders for what a player takes out of the game (pictures, documents), and
// writing a new file there without ever replacing one.
#pragma once

#include "platform/Files.h"

#include <string>
#include <string_view>

namespace Plat {

// "$XDG_PICTURES_DIR" / "$XDG_DOCUMENTS_DIR" when set; else the folder user-dirs.dirs in
// "$XDG_CONFIG_HOME" (default ~/.config) names for it ("$HOME/..." or an absolute path); else the
// home folder. No trailing "/".
std::string PicturesDir();
std::string DocumentsDir();
// The folder a user-dirs.dirs text names for `key` ("XDG_PICTURES_DIR"), with "$HOME" replaced
// by `home`; empty when it names none (or a relative path, which the format does not allow).
std::string UserDirFromConfig(std::string_view configText, std::string_view key, const std::string& home);

// `path` with the home folder written "~", as a person reads a path; others as they are.
std::string HomeRelative(const std::string& path);

struct NewFile {
    WriteResult result;
    std::string path; // the file written, when result.ok
};
// Writes `bytes` to a new file in `dir` (created when missing) named stem + ext, or, when a file
// of that name exists, stem + "-2" + ext, "-3" ...: never over an existing file. The file is
// flushed to disk; a failure (unwritable folder, full disk) removes what was begun of it and
// tells the folder and the system's reason.
NewFile WriteNewFile(const std::string& dir, const std::string& stem, const std::string& ext, std::string_view bytes);

} // namespace Plat
