// SPDX-License-Identifier: MIT
#include "core/game/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/files/native_path.h"
#include "core/files/paths.h"

namespace tarnix {
namespace {

// A variable's value when it names an absolute folder.
std::optional<std::string> AbsoluteFolder(PathStyle style,
                                          const std::optional<std::string>& value) {
  if (!value || RootOf(style, *value).empty()) return std::nullopt;
  return WithTrailingSeparator(style, *value);
}

#if !defined(_WIN32)
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}
#endif

}  // namespace

std::string ChooseProgramFolder(PathStyle style, const ProgramFolderInputs& inputs) {
  if (inputs.home) return WithTrailingSeparator(style, *inputs.home);
  if (style == PathStyle::Windows) return FolderPart(style, inputs.executablePath);
  const char separator = Separator(style);
  if (const auto data = AbsoluteFolder(style, inputs.dataHome)) {
    return *data + std::string(DataFolderName) + separator;
  }
  if (const auto user = AbsoluteFolder(style, inputs.userHome)) {
    return *user + ".local" + separator + "share" + separator + std::string(DataFolderName) +
           separator;
  }
  return {};
}

ProgramFolder PrepareProgramFolder(FileSystem& fs, const ProgramFolderInputs& inputs) {
  const PathStyle style = fs.Style();
  ProgramFolder result;
  result.folder = ChooseProgramFolder(style, inputs);
  if (result.folder.empty()) {
    result.problem = style == PathStyle::Windows ? TextId::ProgramFolderUnknownExecutable
                                                 : TextId::ProgramFolderNoVariables;
    return result;
  }
  const std::string executablePath(inputs.executablePath);
  result.startPath =
      result.folder + executablePath.substr(FolderPart(style, executablePath).size());
  const bool ownFolder = !inputs.home && style == PathStyle::Windows;
  const std::string named = WithoutTrailingSeparator(style, result.folder);
  if (ownFolder || fs.FolderExists(named)) {
    result.state = ProgramFolderState::Ready;
  } else if (fs.FileExists(named)) {
    result.state = ProgramFolderState::NotAFolder;
    result.problem =
        inputs.home ? TextId::ProgramFolderHomeNotAFolder : TextId::ProgramFolderNotAFolder;
    result.problemFolder = named;
  } else {
    (void)MakePath(fs, named);
    result.state = fs.FolderExists(named) ? ProgramFolderState::Ready : ProgramFolderState::Unmade;
  }
  return result;
}

std::string ProblemText(const ProgramFolder& folder, Language language) {
  return Fill(Say(folder.problem, language), {folder.problemFolder});
}

ProgramFolderInputs HostProgramFolderInputs(std::string_view executablePath,
                                            const std::optional<std::string>& home) {
  ProgramFolderInputs inputs;
  inputs.executablePath = std::string(executablePath);
  if (home) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(NativePath(*home), error);
    inputs.home = error ? *home : Utf8Path(absolute.lexically_normal());
  }
#if !defined(_WIN32)
  inputs.dataHome = Variable("XDG_DATA_HOME");
  inputs.userHome = Variable("HOME");
#endif
  return inputs;
}

}  // namespace tarnix
