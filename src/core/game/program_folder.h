// SPDX-License-Identifier: MIT
// The program folder: the one folder below which both programs keep their
// game/turn folders. It is chosen here once for every front end, from the
// --home option, the platform and the environment, and made with its
// parents when it is missing. Start-up (Workbench::Start) then takes the
// folder part of StartPath, so its lists, its write probe and its read-only
// message work on the chosen folder.
#pragma once

#include <optional>
#include <string_view>

#include "core/base/strings.h"
#include "core/files/filesystem.h"
#include "core/files/path_style.h"
#include "core/texts/catalogue.h"

namespace tarnix {

// The program folder's name in the user's data folder.
inline constexpr std::string_view DataFolderName = "tarnix";

// What the choice depends on, as the host tells it.
struct ProgramFolderInputs {
  std::string executablePath;           // the running executable's full path
  std::optional<std::string> home;      // --home DIR as an absolute path; nullopt without it
  std::optional<std::string> dataHome;  // XDG_DATA_HOME, when it is set
  std::optional<std::string> userHome;  // HOME, when it is set
};

// Where the program folder is, with the separator at its end; empty when no
// folder can be chosen:
// - with --home DIR: DIR, on every platform;
// - Windows: the folder of the executable (the portable program folder);
// - POSIX: $XDG_DATA_HOME/tarnix/ when XDG_DATA_HOME is an absolute path,
//   else $HOME/.local/share/tarnix/ when HOME is one (an empty or relative
//   value counts as unset, as the XDG base directory rules have it).
std::string ChooseProgramFolder(PathStyle style, const ProgramFolderInputs& inputs);

enum class ProgramFolderState {
  Ready,       // the folder is there
  Unmade,      // it is missing and could not be made: start-up refuses it
  NotAFolder,  // a file has the folder's name
  NoneChosen,  // no --home and no usable variable
};

struct ProgramFolder {
  ProgramFolderState state = ProgramFolderState::NoneChosen;
  std::string folder;     // as chosen, with the separator at its end
  std::string startPath;  // for Workbench::Start: the folder and the executable's file name
  // What is wrong, for NotAFolder and NoneChosen; else TextId::None. Its %1
  // is problemFolder: the folder without the separator at its end.
  TextId problem = TextId::None;
  std::string problemFolder;
};

// The problem's text in the language, its folder filled in; empty where
// there is none.
std::string ProblemText(const ProgramFolder& folder, Language language);

// Chooses the program folder and makes it, with every missing parent, unless
// it is the executable's own folder (which is there by itself). Nothing is
// written when the folder exists.
ProgramFolder PrepareProgramFolder(FileSystem& fs, const ProgramFolderInputs& inputs);

// The inputs of this process: HOME and XDG_DATA_HOME from its environment
// (POSIX only), and --home made absolute against its current folder.
ProgramFolderInputs HostProgramFolderInputs(std::string_view executablePath,
                                            const std::optional<std::string>& home);

}  // namespace tarnix
