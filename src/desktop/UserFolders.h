#pragma once

#include <filesystem>
#include <string>

namespace checkers {

// The game's own folders under the user's base folders (XDG base directories). The environment
// only picks the folder; an unset, empty or relative variable falls back to the home folder.
// Both give an empty path when there is no home folder to be found.
std::filesystem::path GameConfigFolder();  // $XDG_CONFIG_HOME/checkers, else ~/.config/checkers
std::filesystem::path GameStateFolder();   // $XDG_STATE_HOME/checkers, else ~/.local/state/checkers

// Where the user keeps documents: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of the user's
// user-dirs.dirs, else the home folder; a documents folder that does not exist gives the home folder.
std::filesystem::path DocumentsFolder();

// Creates `folder` and whatever parents are missing, each with owner-only permissions; a folder
// that exists already is left as it is. Gives "" on success, else the reason it failed.
std::string MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace checkers
