// SPDX-License-Identifier: MIT
#include "core/files/replace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files/path_style.h"
#include "core/files/replace_markers.h"

namespace tarnix {
namespace {

constexpr std::string_view kNewKind = "new";
constexpr std::string_view kKeptKind = "kept";
constexpr std::string_view kJournalKind = "journal";
// A journal's lines: "<file>/<name>/<name>..." for each chain, the file of
// the group it serves first; then this line, without which the journal
// was cut short by a kill.
constexpr std::string_view kJournalEnd = "end";
constexpr char kJournalSeparator = '/';

// A chain of a group (see replace.h): names in the group's folder, and the
// file of the group it serves, which its line in the journal names first.
struct Chain {
  std::string file;
  std::vector<std::string> names;
};

struct Group {
  std::string folder;
  std::string tag;
  std::vector<Chain> chains;

  std::string At(std::string_view name) const { return folder + std::string(name); }
};

bool IsOurs(std::string_view name) { return name.starts_with(TemporaryNamePrefix); }

// ".tarnix-<tag>.<name>.<kind>", or ".tarnix-<tag>.<kind>" without a name.
std::string OurName(std::string_view tag, std::string_view name, std::string_view kind) {
  std::string ours(TemporaryNamePrefix);
  ours += tag;
  if (!name.empty()) (ours += '.') += name;
  (ours += '.') += kind;
  return ours;
}

std::string JournalOf(const Group& group) { return group.At(OurName(group.tag, {}, kJournalKind)); }

// A name of one file in a folder of this style, which the journal can hold.
bool IsPlainName(PathStyle style, std::string_view name) {
  return !name.empty() && name != "." && name != ".." && FolderPart(style, name).empty() &&
         name.find_first_of("/\r\n") == std::string_view::npos;
}

// The failure of a move between two names of a chain, told of the file the
// player knows: the one of the two names that is not ours.
Status MoveFailure(FileSystem& fs, const Group& group, const Status& failed, const std::string& one,
                   const std::string& other) {
  return WhyFailed(fs, failed.WithPath(group.At(IsOurs(one) ? other : one)));
}

// Where a chain stands: the index of its free name, the last one that
// holds no file (its last name where every one holds a file: a file
// replaced by one rename).
size_t FreeName(FileSystem& fs, const Group& group, const Chain& chain) {
  for (size_t at = chain.names.size(); at-- > 0;) {
    if (!fs.FileExists(group.At(chain.names[at]))) return at;
  }
  return chain.names.size() - 1;
}

// The one way a group ends, in the process that replaces it and in the
// next one after a kill. Where the first name of every chain is free, every
// chain moved on in full (a new file leaves its name only to go into place,
// or once every chain is back): the group is done. Else every chain moves
// back to where it began, its free name going to its end, the last chain
// first, so that the first file of the group takes its name back last
// (chains share no name: any order would do for the files alone). Once the
// names of the files are durable, the names of ours go, the journal last.
// Answers the file whose move back failed first: the group then stays as
// it is, journal and all, for a later call. A folder that cannot be synced
// is no failure: its names are still there.
Status Settle(FileSystem& fs, const Group& group) {
  const bool done = std::none_of(group.chains.begin(), group.chains.end(), [&](const Chain& c) {
    return fs.FileExists(group.At(c.names.front()));
  });
  for (auto back = group.chains.rbegin(); !done && back != group.chains.rend(); ++back) {
    const Chain& chain = *back;
    for (size_t at = FreeName(fs, group, chain); at + 1 < chain.names.size(); ++at) {
      const Status moved = fs.KeepAside(group.At(chain.names[at + 1]), group.At(chain.names[at]));
      if (!moved.ok()) return MoveFailure(fs, group, moved, chain.names[at], chain.names[at + 1]);
    }
  }
  (void)fs.SyncFolder(group.folder);
  for (const Chain& chain : group.chains) {
    for (const std::string& name : chain.names) {
      if (IsOurs(name)) (void)fs.RemoveIfThere(group.At(name));
    }
  }
  (void)fs.RemoveIfThere(JournalOf(group));
  return {};
}

// The folder of a group's files. Raises std::invalid_argument for files of
// different folders, a name given twice and one the journal cannot hold.
std::string FolderOfGroup(PathStyle style, std::span<const FileWrite> files) {
  const std::string folder = FolderPart(style, files[0].path);
  std::vector<std::string_view> names;
  for (const FileWrite& file : files) {
    if (FolderPart(style, file.path) != folder) {
      throw std::invalid_argument("ReplaceFileGroup: the files of a group lie in one folder");
    }
    names.push_back(file.path.substr(folder.size()));
    if (!file.keepOldAs.empty()) names.push_back(file.keepOldAs);
  }
  for (auto name = names.begin(); name != names.end(); ++name) {
    if (!IsPlainName(style, *name) || std::find(names.begin(), name, *name) != name) {
      throw std::invalid_argument("ReplaceFileGroup: a name of the group is not one of its own");
    }
  }
  return folder;
}

// A tag for a new group: the clock's ticks and a count of the tags made, so
// tags stay apart within the process, and the folder lock keeps other
// processes out; one whose journal's name or first new file's is taken is
// passed over.
std::string FreeTag(FileSystem& fs, std::string_view folder, std::string_view firstName) {
  static unsigned long long made = 0;
  for (;;) {
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char tag[48];
    std::snprintf(tag, sizeof tag, "%llx-%llx", ticks & 0xffffffffffull, ++made);
    const std::string journal = std::string(folder) + OurName(tag, {}, kJournalKind);
    if (!fs.FileExists(journal) && !fs.FolderExists(journal) &&
        !fs.FileExists(std::string(folder) + OurName(tag, firstName, kNewKind))) {
      return tag;
    }
  }
}

// The group of the files as they stand now: a chain for each file (see
// replace.h), and one for a backup that goes because its file had none.
Group GroupOf(FileSystem& fs, std::string folder, std::string tag,
              std::span<const FileWrite> files) {
  Group group{std::move(folder), std::move(tag), {}};
  const auto has = [&](std::string_view name) { return fs.FileExists(group.At(name)); };
  const bool oneRename = files.size() == 1 && files[0].keepOldAs.empty();
  for (const FileWrite& file : files) {
    const std::string name(file.path.substr(group.folder.size()));
    const std::string backup(file.keepOldAs);
    Chain chain{name, {OurName(group.tag, name, kNewKind), name}};
    if (has(name) && !oneRename) {
      if (!backup.empty()) chain.names.push_back(backup);
      if (backup.empty() || has(backup)) {
        chain.names.push_back(OurName(group.tag, chain.names.back(), kKeptKind));
      }
    } else if (!backup.empty() && has(backup)) {
      group.chains.push_back({name, {backup, OurName(group.tag, backup, kKeptKind)}});
    }
    group.chains.push_back(std::move(chain));
  }
  return group;
}

// Whether the folder holds no file at all; false where it cannot be told.
bool HoldsNoFile(FileSystem& fs, std::string_view folder) {
  const Result<std::vector<std::string>> names = fs.FileNames(folder);
  return names && names->empty();
}

// Step 1: every new file written in full, each once its backup is found
// free to be replaced.
Status WriteNewFiles(FileSystem& fs, const Group& group, std::span<const FileWrite> files) {
  for (const FileWrite& file : files) {
    const std::string name(file.path.substr(group.folder.size()));
    if (!file.keepOldAs.empty()) {
      const Status free = fs.MayReplace(group.At(file.keepOldAs));
      if (!free.ok()) return WhyFailed(fs, free);
    }
    const Status written =
        fs.WriteReplacement(group.At(OurName(group.tag, name, kNewKind)), file.bytes, file.path);
    if (!written.ok()) return WhyFailed(fs, written);
  }
  return {};
}

// Step 2: the journal, durable with its name before any file moves.
Status WriteJournal(FileSystem& fs, const Group& group) {
  std::string bytes;
  for (const Chain& chain : group.chains) {
    bytes += chain.file;
    for (const std::string& name : chain.names) (bytes += kJournalSeparator) += name;
    bytes += '\n';
  }
  (bytes += kJournalEnd) += '\n';
  const std::string journal = JournalOf(group);
  if (Status written = fs.WriteReplacement(journal, bytes, journal); !written.ok()) {
    return WhyFailed(fs, written);
  }
  (void)fs.SyncFolder(group.folder);
  return {};
}

// Step 3: every old file moves on along its chain, the first chain first,
// then every new file into place, the last chain's first. Answers the file
// whose move failed.
Status MoveOn(FileSystem& fs, const Group& group) {
  for (const Chain& chain : group.chains) {
    const size_t firstOld = IsOurs(chain.names.front()) ? 1 : 0;
    for (size_t at = chain.names.size() - 1; at-- > firstOld;) {
      const Status moved = fs.KeepAside(group.At(chain.names[at]), group.At(chain.names[at + 1]));
      if (!moved.ok()) return MoveFailure(fs, group, moved, chain.names[at], chain.names[at + 1]);
    }
  }
  for (auto last = group.chains.rbegin(); last != group.chains.rend(); ++last) {
    const Chain& chain = *last;
    if (!IsOurs(chain.names.front())) continue;
    const Status placed = fs.Rename(group.At(chain.names[0]), group.At(chain.names[1]));
    if (!placed.ok()) return MoveFailure(fs, group, placed, chain.names[0], chain.names[1]);
  }
  return {};
}

// The names of one line of a journal; nullopt where one is not a plain
// name.
std::optional<std::vector<std::string>> SplitJournalLine(PathStyle style, std::string_view line) {
  std::vector<std::string> names;
  for (;;) {
    const size_t end = line.find(kJournalSeparator);
    const std::string_view name = line.substr(0, end);
    if (!IsPlainName(style, name)) return std::nullopt;
    names.emplace_back(name);
    if (end == std::string_view::npos) return names;
    line.remove_prefix(end + 1);
  }
}

// The group the journal `journal` (a name of ours) tells of; nullopt for
// one cut short, by a process killed while it wrote it, before any file
// moved, and for one not of our making.
std::optional<Group> ReadJournal(PathStyle style, std::string_view folder, std::string_view journal,
                                 std::string_view bytes) {
  journal.remove_prefix(TemporaryNamePrefix.size());
  journal.remove_suffix(kJournalKind.size() + 1);
  Group group{std::string(folder), std::string(journal), {}};
  for (;;) {
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (line == kJournalEnd) {
      if (!bytes.empty() || group.chains.empty()) return std::nullopt;
      return group;
    }
    std::optional<std::vector<std::string>> names = SplitJournalLine(style, line);
    if (!names || names->size() < 3) return std::nullopt;
    Chain chain{std::move(names->front()), {}};
    chain.names.assign(std::make_move_iterator(names->begin() + 1),
                       std::make_move_iterator(names->end()));
    group.chains.push_back(std::move(chain));
  }
}

// Settles the group of the journal `name` (a name of ours in the folder),
// unless the journal was cut short. Where the group stays, a move back
// having failed, its names go into `staying`; where the journal cannot be
// read, every name of ours does (`ours`: it may tell of any of them).
Status SettleJournal(FileSystem& fs, std::string_view folder, const std::string& name,
                     std::span<const std::string> ours, std::set<std::string>& staying) {
  const Result<std::string> bytes = fs.ReadWhole(std::string(folder) + name);
  if (!bytes) {
    staying.insert(ours.begin(), ours.end());
    return bytes.status();
  }
  const std::optional<Group> group = ReadJournal(fs.Style(), folder, name, *bytes);
  if (!group) return {};
  Status failed = Settle(fs, *group);
  if (!failed.ok()) {
    staying.insert(name);
    for (const Chain& chain : group->chains) staying.insert(chain.names.begin(), chain.names.end());
  }
  return failed;
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
  return IsMarkerName(name) || IsOurNameOfKind(name, kNewKind) ||
         IsOurNameOfKind(name, kKeptKind) || IsOurNameOfKind(name, kJournalKind);
}

bool HoldsNamesOfOurs(FileSystem& fs, std::string_view folder) {
  const std::vector<std::string> names = fs.FileNames(folder).value_or({});
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return IsTemporaryName(name); });
}

std::string SetAsideFileOf(FileSystem& fs, std::string_view path) {
  if (fs.FileExists(path)) return {};
  const std::string folder = FolderPart(fs.Style(), path);
  const std::string_view name = path.substr(folder.size());
  for (const std::string& found : fs.FileNames(folder).value_or({})) {
    if (!IsOurNameOfKind(found, kKeptKind)) continue;
    // ".tarnix-<tag>.<name>.kept", and a tag holds no dot.
    std::string_view kept(found);
    kept.remove_prefix(TemporaryNamePrefix.size());
    kept.remove_suffix(kKeptKind.size() + 1);
    const size_t dot = kept.find('.');
    if (dot != std::string_view::npos && kept.substr(dot + 1) == name) return folder + found;
  }
  return {};
}

Status ReplaceWholeFile(FileSystem& fs, std::string_view path, std::string_view bytes) {
  const FileWrite one{path, bytes};
  return ReplaceFileGroup(fs, {&one, 1});
}

Status ReplaceFileGroup(FileSystem& fs, std::span<const FileWrite> files, GroupFolder kind) {
  if (files.empty()) return {};
  std::string folder = FolderOfGroup(fs.Style(), files);
  // Looked at before any file of the group is written.
  const bool unmarkedUntilDone = kind == GroupFolder::MarkedByFirstFile && HoldsNoFile(fs, folder);
  std::string tag = FreeTag(fs, folder, files[0].path.substr(folder.size()));
  const Group group = GroupOf(fs, std::move(folder), std::move(tag), files);
  Status failed = WriteNewFiles(fs, group, files);
  const bool oneRename = files.size() == 1 && files[0].keepOldAs.empty();
  if (failed.ok() && !oneRename && !unmarkedUntilDone) failed = WriteJournal(fs, group);
  if (failed.ok()) failed = MoveOn(fs, group);
  // Done, or put back as it was: the ending a kill would get.
  (void)Settle(fs, group);
  return failed;
}

Status FinishInterruptedWrites(FileSystem& fs, std::string_view folder) {
  std::vector<std::string> marked;  // version 1.01's names
  std::vector<std::string> ours;    // this version's
  for (std::string& name : fs.FileNames(folder).value_or({})) {
    if (IsMarkerName(name)) {
      marked.push_back(std::move(name));
    } else if (IsTemporaryName(name)) {
      ours.push_back(std::move(name));
    }
  }
  if (marked.empty() && ours.empty()) return {};
  Status unfinished = FinishMarkedGroups(fs, folder, marked);
  std::set<std::string> staying;
  for (const std::string& name : ours) {
    if (!IsOurNameOfKind(name, kJournalKind)) continue;
    Status failed = SettleJournal(fs, folder, name, ours, staying);
    if (unfinished.ok()) unfinished = std::move(failed);
  }
  // What no journal that stays tells of is of a group that had moved no
  // file yet, or was done.
  for (const std::string& name : ours) {
    if (!staying.contains(name)) (void)fs.RemoveIfThere(std::string(folder) + name);
  }
  (void)fs.SyncFolder(folder);
  return unfinished;
}

}  // namespace tarnix
