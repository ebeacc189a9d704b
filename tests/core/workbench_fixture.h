// SPDX-License-Identifier: MIT
// The fixture of the Workbench tests: a Workbench with fake services on a
// real temporary program folder, fixture files, and the tokens X1, X2, ...
// that stand for random type names in the tables of lists.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/host_filesystem.h"
#include "core/formats/line_list.h"
#include "core/game/workbench.h"
#include "tests/support/expectations.h"
#include "tests/support/failing_filesystem.h"
#include "tests/support/fakes.h"
#include "tests/support/orion7.h"
#include "tests/support/temp_folder.h"

namespace tarnix::testing {

// A Workbench with fake services on the given file system; its random
// source is a fixed-seed one unless another is given.
struct Desk {
  explicit Desk(FileSystem& files, RandomSource* other = nullptr)
      : fs(files), random(other != nullptr ? *other : seeded) {}
  FileSystem& fs;
  FakeChooser chooser;
  FakeNotifier notifier;
  FakeEvents events;
  FakeClock clock;
  SeededRandom seeded;
  RandomSource& random;
  Workbench wb{WorkbenchServices{fs, chooser, notifier, events, clock, random}, Language::Russian};
};

// With the host's separators, as a file dialog or a drop gives a path.
inline std::string FixturePath(const std::string& name) {
  std::string path = std::string(TARNIX_FIXTURES) + "/workbench/" + name;
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

inline std::string FixtureBytes(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool IsRandomName(TextView name) {
  return name.size() == 16 && name.find_first_not_of("._-") == std::string_view::npos;
}

struct IniEntry {
  Text section, key, value;
  friend bool operator==(const IniEntry&, const IniEntry&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const IniEntry& e) {
  return out << "[" << e.section << "] " << e.key << "=" << e.value;
}

// The entries of an ini file in the order they stand in it.
inline std::vector<IniEntry> IniEntries(const std::string& bytes) {
  std::vector<IniEntry> entries;
  Text section;
  const LineList lines = LineList::FromBytes(bytes);
  for (const Text& line : LinesOf(lines)) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const size_t eq = line.find('=');
    entries.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
  }
  return entries;
}

inline const Text kNow = "06.09.2003 14:35:10";
inline const Text kLater = "07.09.2003 10:00:00";

class WorkbenchTest : public ::testing::Test {
 protected:
  bool Start() { return wb.Start(temp.Folder() + "Tarnix.exe"); }
  std::string Prog() const { return temp.Folder(); }
  CommandResult Choose(const std::string& path) {
    desk.chooser.answers.push_back(path);
    return wb.Import();
  }
  // Every file below the program folder with its bytes, but the folder
  // locks' files (Windows), which a command leaves in every folder it works
  // in.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path())) {
      if (HostBytes(entry.path().filename()) == FolderLockFileName) continue;
      const auto relative = HostBytes(std::filesystem::relative(entry.path(), temp.Path()));
      files[relative] = entry.is_regular_file() ? temp.Read(relative) : "<folder>";
    }
    return files;
  }

  TempFolder temp;
  FailingFileSystem fs;  // the real disk, failing where a test says so
  Desk desk{fs};
  Workbench& wb = desk.wb;
};

// Tokens "X1", "X2", ... in the tables below stand for random type names.
inline bool IsToken(TextView word) {
  return word.size() >= 2 && word[0] == 'X' &&
         word.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

// A fixed random name for a token of a "before" column.
inline Text FixedName(TextView token) {
  int n = std::stoi(Bytes(token.substr(1)));
  Text name(16, '.');
  for (size_t i = 16; i-- > 0 && n > 0; n /= 3) name[i] = "._-"[n % 3];
  return name;
}

// The lines with every token replaced by its fixed name; the tokens are
// bound to those names.
inline std::vector<Text> WithFixedNames(TextView list, std::map<Text, Text>& names) {
  std::vector<Text> lines;
  for (const Text& line : Split(list)) {
    Text built;
    bool first = true;
    for (const Text& word : Split(line, " ")) {
      if (!first) built += ' ';
      first = false;
      if (IsToken(word)) {
        names[word] = FixedName(word);
        built += names[word];
      } else {
        built += word;
      }
    }
    lines.push_back(built);
  }
  return lines;
}

// Whether the lines match the pattern: a bound token must be its name; a new
// token must be a random name that no other token stands for, and is bound.
inline ::testing::AssertionResult Matches(TextView pattern, const std::vector<Text>& lines,
                                          std::map<Text, Text>& names) {
  const std::vector<Text> expected = Split(pattern);
  if (expected.size() != lines.size()) {
    return ::testing::AssertionFailure() << lines.size() << " lines, expected " << expected.size();
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<Text> want = Split(expected[i], " "), got = Split(lines[i], " ");
    auto fail = [&] {
      return ::testing::AssertionFailure()
             << "line " << i << " is \"" << lines[i] << "\", expected \"" << expected[i] << "\"";
    };
    if (want.size() != got.size()) return fail();
    for (size_t w = 0; w < want.size(); ++w) {
      if (!IsToken(want[w])) {
        if (want[w] != got[w]) return fail();
        continue;
      }
      if (const auto bound = names.find(want[w]); bound != names.end()) {
        if (bound->second != got[w]) return fail();
        continue;
      }
      if (!IsRandomName(got[w])) return fail();
      for (const auto& [token, name] : names) {
        if (name == got[w]) return fail() << " (" << want[w] << " equals " << token << ")";
      }
      names[want[w]] = got[w];
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tarnix::testing
