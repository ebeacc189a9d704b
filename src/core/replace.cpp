#include "core/replace.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/pathstyle.h"

namespace tarnix {
namespace {

constexpr std::string_view kPrefix = ".tarnix-";
constexpr std::string_view kNewSuffix = ".tmp";
constexpr std::string_view kKeptSuffix = ".old";
constexpr std::string_view kJournalSuffix = ".group";

// A name of ours not yet taken in the folder: the clock's ticks and a count
// of the names made, so names stay apart within the process, and the folder
// lock keeps other processes out.
std::string FreeName(FileSystem& fs, std::string_view folder, std::string_view suffix) {
  static unsigned long long made = 0;
  for (;;) {
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char tag[48];
    std::snprintf(tag, sizeof tag, "%llx-%llx", ticks & 0xffffffffffull, ++made);
    std::string path(folder);
    path += kPrefix;
    path += tag;
    path += suffix;
    if (!fs.FileExists(path)) return path;
  }
}

// A file of a group and the names it goes by while the group is replaced.
struct Member {
  std::string target;
  std::string fresh;  // the new file's temporary name
  std::string kept;   // the old file's second name; empty when there was no old file
};

std::string_view NameIn(std::string_view folder, std::string_view path) {
  return path.substr(folder.size());
}

// One line a member: temporary name, second name (possibly empty), target
// name, split by tabs. Names of ours hold neither tabs nor line ends.
std::string JournalText(std::string_view folder, const std::vector<Member>& members) {
  std::string text;
  for (const Member& m : members) {
    text += NameIn(folder, m.fresh);
    text += '\t';
    if (!m.kept.empty()) text += NameIn(folder, m.kept);
    text += '\t';
    text += NameIn(folder, m.target);
    text += '\n';
  }
  return text;
}

std::vector<Member> ParseJournal(std::string_view folder, std::string_view text) {
  std::vector<Member> members;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) continue;
    const std::string_view fresh = line.substr(0, tab1);
    const std::string_view kept = line.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string_view target = line.substr(tab2 + 1);
    // Only names of ours, and only targets in this folder, are touched.
    if (!IsTemporaryName(fresh) || (!kept.empty() && !IsTemporaryName(kept)) || target.empty() ||
        target.find_first_of("/\\:") != std::string_view::npos) {
      continue;
    }
    const auto in = [folder](std::string_view name) {
      return name.empty() ? std::string() : std::string(folder) + std::string(name);
    };
    members.push_back({in(target), in(fresh), in(kept)});
  }
  return members;
}

// The old file back under its own name, whatever stands there now.
bool PutBack(FileSystem& fs, const Member& m) {
  if (m.kept.empty() || !fs.FileExists(m.kept)) return true;
  return fs.Rename(m.kept, m.target);
}

void RemoveIfThere(FileSystem& fs, const std::string& path) {
  if (!path.empty() && fs.FileExists(path)) (void)fs.RemoveFile(path);
}

// Every member as it was before its group: members [0, placed) have their
// new file in place, the others were kept aside up to `kept` (exclusive).
// Answers whether every step of the undoing succeeded.
bool Undo(FileSystem& fs, const std::vector<Member>& members, size_t placed, size_t kept) {
  bool ok = true;
  for (size_t j = 0; j < members.size(); ++j) {
    const Member& m = members[j];
    if (j < placed) {
      ok = (m.kept.empty() ? fs.RemoveFile(m.target) : fs.Rename(m.kept, m.target)) && ok;
    } else {
      if (!m.kept.empty() && j < kept) ok = fs.Rename(m.kept, m.target) && ok;
      RemoveIfThere(fs, m.fresh);
    }
  }
  return ok;
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
  if (!name.starts_with(kPrefix)) return false;
  for (const std::string_view suffix : {kNewSuffix, kKeptSuffix, kJournalSuffix}) {
    if (name.size() > kPrefix.size() + suffix.size() && name.ends_with(suffix)) return true;
  }
  return false;
}

bool ReplaceWholeFile(FileSystem& fs, std::string_view path, std::string_view bytes) {
  const Text folder = FolderPart(fs.Style(), path);
  const std::string fresh = FreeName(fs, folder, kNewSuffix);
  if (!fs.WriteReplacement(fresh, bytes, path)) return false;
  if (!fs.Rename(fresh, path)) {
    (void)fs.RemoveFile(fresh);
    return false;
  }
  fs.SyncFolder(folder);
  return true;
}

std::optional<size_t> ReplaceFileGroup(FileSystem& fs, std::span<const FileWrite> files) {
  if (files.empty()) return std::nullopt;
  const PathStyle style = fs.Style();
  const Text folder = FolderPart(style, files[0].path);
  for (const FileWrite& file : files) {
    if (FolderPart(style, file.path) != folder) {
      throw std::invalid_argument("ReplaceFileGroup: the files of a group lie in one folder");
    }
  }
  if (files.size() == 1) {
    if (ReplaceWholeFile(fs, files[0].path, files[0].bytes)) return std::nullopt;
    return 0;
  }

  // 1. The new files, in full.
  std::vector<Member> members;
  members.reserve(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    Member m{std::string(files[i].path), FreeName(fs, folder, kNewSuffix), {}};
    if (!fs.WriteReplacement(m.fresh, files[i].bytes, m.target)) {
      for (const Member& written : members) RemoveIfThere(fs, written.fresh);
      return i;
    }
    members.push_back(std::move(m));
  }
  // 2. The journal.
  for (Member& m : members) {
    if (fs.FileExists(m.target)) m.kept = FreeName(fs, folder, kKeptSuffix);
  }
  const std::string journal = FreeName(fs, folder, kJournalSuffix);
  if (!ReplaceWholeFile(fs, journal, JournalText(folder, members))) {
    for (const Member& m : members) RemoveIfThere(fs, m.fresh);
    return 0;
  }
  const auto fail = [&](size_t i, size_t placed, size_t kept) -> std::optional<size_t> {
    // Undone in full, the group is over; otherwise its journal stays, and
    // the next command finishes it.
    if (Undo(fs, members, placed, kept)) (void)fs.RemoveFile(journal);
    return i;
  };
  // 3. The old files kept aside.
  for (size_t i = 0; i < members.size(); ++i) {
    const Member& m = members[i];
    if (!m.kept.empty() && !fs.KeepAside(m.target, m.kept)) return fail(i, 0, i);
  }
  // 4. The new files in place.
  for (size_t i = 0; i < members.size(); ++i) {
    if (!fs.Rename(members[i].fresh, members[i].target)) return fail(i, i, members.size());
  }
  fs.SyncFolder(folder);
  // 5. What is no longer needed.
  for (const Member& m : members) RemoveIfThere(fs, m.kept);
  (void)fs.RemoveFile(journal);
  return std::nullopt;
}

void FinishInterruptedWrites(FileSystem& fs, std::string_view folder) {
  std::vector<Text> ours;
  for (Text& name : fs.FileNames(folder)) {
    if (IsTemporaryName(name)) ours.push_back(std::move(name));
  }
  if (ours.empty()) return;
  for (const Text& name : ours) {
    if (!name.ends_with(kJournalSuffix)) continue;
    const std::string journal = std::string(folder) + name;
    const std::optional<std::string> text = fs.ReadWhole(journal);
    if (!text) continue;
    const std::vector<Member> members = ParseJournal(folder, *text);
    // Forwards, from where the group stopped: the old files not kept aside
    // yet are, then the new files not in place yet go there.
    bool forward = true;
    for (const Member& m : members) {
      if (forward && !m.kept.empty() && !fs.FileExists(m.kept) && fs.FileExists(m.fresh) &&
          fs.FileExists(m.target) && !fs.KeepAside(m.target, m.kept)) {
        forward = false;
      }
    }
    for (const Member& m : members) {
      if (forward && fs.FileExists(m.fresh) && !fs.Rename(m.fresh, m.target)) forward = false;
    }
    if (!forward) {
      // Backwards: every old file back; a new file where there was none
      // before (its temporary name is gone) goes.
      for (const Member& m : members) {
        if (!m.kept.empty()) {
          (void)PutBack(fs, m);
        } else if (!fs.FileExists(m.fresh)) {
          (void)fs.RemoveFile(m.target);
        }
        RemoveIfThere(fs, m.fresh);
      }
    }
    fs.SyncFolder(folder);
    for (const Member& m : members) RemoveIfThere(fs, m.kept);
    (void)fs.RemoveFile(journal);
  }
  // What no journal names any more: writes that never got to their journal.
  for (const Text& name : ours) RemoveIfThere(fs, std::string(folder) + name);
  fs.SyncFolder(folder);
}

}  // namespace tarnix
