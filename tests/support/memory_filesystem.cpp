// SPDX-License-Identifier: MIT
#include "tests/support/memory_filesystem.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarnix::testing {

namespace {

// Keeps a file system in one ordered map, from a path in upper case to a node that is a file or a
// folder. Operations that change it through the FileSystem interface parse the path, check what
// stands in the way, and report through Record, which logs success and failure alike. Lookups and
// the Put helpers leave the log alone. Drive roots have no node and are recognised by their parsed
// path. Readers and locks hold a key instead of a node, so a reader meets whatever has happened to
// its path since it was opened.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Bytes other than a to z are kept, so letters beyond ASCII match only in the same case.
std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

Step StepOf(MemoryFileSystem::Op op) {
  switch (op) {
    case MemoryFileSystem::Op::MakeFolder:
    case MemoryFileSystem::Op::MakeEmptyFile:
      return Step::Create;
    case MemoryFileSystem::Op::RemoveFile:
      return Step::Remove;
    case MemoryFileSystem::Op::Write:
      return Step::Write;
    case MemoryFileSystem::Op::Rename:
      return Step::Rename;
    case MemoryFileSystem::Op::KeepAside:
      return Step::KeepAside;
  }
  // Reached only by a value that is no enumerator, since each enumerator returns above.
  return Step::Write;
}

// Names that differ in case alone are ordered by their bytes, so two different names do not
// compare equal and the sorted order is fixed: "A.txt" comes before "a.txt".
bool CaseLess(const std::string& a, const std::string& b) {
  const std::string x = UpperAscii(a);
  const std::string y = UpperAscii(b);
  return x != y ? x < y : a < b;
}

}  // namespace

// The letters are stored in upper case, the form in which Parse looks them up: "cd" gives the
// drives C and D.
MemoryFileSystem::MemoryFileSystem(std::string_view drives) {
  for (char d : drives) drives_ += AsciiUpper(d);
}

// Accepts "X:", "X:\" and "X:\a\b" (repeated backslashes count as one, a
// final one is ignored); "." and ".." parts and a drive that does not exist
// make the path invalid.
std::optional<MemoryFileSystem::Parsed> MemoryFileSystem::Parse(std::string_view path) const {
  if (path.size() < 2 || path[1] != ':') return std::nullopt;
  Parsed p;
  p.drive = AsciiUpper(path[0]);
  if (p.drive < 'A' || p.drive > 'Z' || drives_.find(p.drive) == std::string::npos) {
    return std::nullopt;
  }
  const std::string_view rest = path.substr(2);
  if (!rest.empty() && rest.front() != '\\') return std::nullopt;  // drive-relative
  std::string key(1, p.drive);
  key += ':';
  std::string display(path.substr(0, 2));
  std::string parentKey;
  std::string parentDisplay;
  size_t at = 0;
  while (at < rest.size()) {
    while (at < rest.size() && rest[at] == '\\') ++at;
    if (at >= rest.size()) break;
    size_t stop = rest.find('\\', at);
    if (stop == std::string_view::npos) stop = rest.size();
    const std::string_view part = rest.substr(at, stop - at);
    if (part == "." || part == "..") return std::nullopt;
    // Taken before the part is added, so after the last part this is the key of the folder around
    // it.
    parentKey = key;
    key += '\\';
    key += UpperAscii(part);
    display += '\\';
    display.append(part);
    at = stop;
  }
  // No part was found, as in C: or C:\, so the parent key was not set.
  p.root = parentKey.empty();
  p.key = std::move(key);
  p.parentKey = std::move(parentKey);
  p.display = std::move(display);
  return p;
}

bool MemoryFileSystem::Writable(const Parsed& p) const {
  return readOnly_.find(p.drive) == std::string::npos;
}

bool MemoryFileSystem::ParentIsFolder(const Parsed& p) const {
  if (p.root) return false;
  // Parse has already found that the drive exists, and a search of the map would miss its root.
  if (p.parentKey.size() == 2) return true;  // the drive root
  const auto it = nodes_.find(p.parentKey);
  return it != nodes_.end() && it->second.folder;
}

// The counter holds how many writes are still let through. After FailWrite(2), two calls return
// false and take it from 2 to 0; the third returns true and leaves -1, so the failure comes once.
// Callers ask after their other checks, so an operation refused for another reason does not use up
// a turn.
bool MemoryFileSystem::TakeWriteFailure() {
  if (writesBeforeFailure_ < 0) return false;
  return writesBeforeFailure_-- == 0;
}

// Rename and KeepAside share this counter, as both go through Move.
bool MemoryFileSystem::TakeRenameFailure() {
  if (renamesBeforeFailure_ < 0) return false;
  return renamesBeforeFailure_-- == 0;
}

// Reads its file by its key, as the file is at each read.
class MemoryFileSystem::Reader final : public FileReader {
 public:
  // The file system is held by reference and must outlive the reader. The size is the one at
  // opening, with which ChangedSinceOpened compares.
  Reader(MemoryFileSystem& fs, std::string key, uint64_t size, std::string_view path)
      : fs_(fs), key_(std::move(key)), size_(size), path_(path) {}
  Result<size_t> Read(std::span<char> into) override {
    // A file removed or renamed since it was opened is no longer found under its key, and the read
    // fails.
    const auto it = fs_.nodes_.find(key_);
    if (it == fs_.nodes_.end() || it->second.unreadable) {
      return Status::Failed(Step::Read, path_,
                            std::string(it == fs_.nodes_.end() ? kNoSuchFile : kUnreadable));
    }
    std::string& bytes = it->second.bytes;
    // The position can lie beyond the end once the file has been cut. Comparing first keeps the
    // unsigned subtraction from wrapping and gives 0 bytes, as at the end of a file.
    size_t n = position_ < bytes.size() ? std::min(into.size(), bytes.size() - position_) : 0;
    if (fs_.readSize_ > 0) n = std::min(n, fs_.readSize_);
    std::copy_n(bytes.data() + position_, n, into.data());
    position_ += n;
    // The cut comes after the copy, so this read still gets the old bytes. With 10 bytes, a read
    // size of 6 and a cut to 4, the first read gives 6 and the second 0, and ChangedSinceOpened
    // then finds 4 instead of 10.
    if (const auto cut = fs_.cutShort_.find(key_); cut != fs_.cutShort_.end()) {
      if (bytes.size() > cut->second) bytes.resize(cut->second);
    }
    return n;
  }
  uint64_t SizeWhenOpened() const override { return size_; }
  // Another size, or no file: what another program's write would leave.
  bool ChangedSinceOpened() const override {
    const auto it = fs_.nodes_.find(key_);
    return it == fs_.nodes_.end() || it->second.bytes.size() != size_;
  }

 private:
  MemoryFileSystem& fs_;
  std::string key_;
  uint64_t size_;
  std::string path_;
  size_t position_ = 0;
};

namespace {

// Releases its folder's key in the set of held folders.
class MemoryFolderLock final : public FolderLock {
 public:
  // Shares ownership of the set, so a lock that outlives the file system can still release its
  // key.
  MemoryFolderLock(std::shared_ptr<std::set<std::string>> locked, std::string key)
      : locked_(std::move(locked)), key_(std::move(key)) {}
  ~MemoryFolderLock() override { locked_->erase(key_); }

 private:
  std::shared_ptr<std::set<std::string>> locked_;
  std::string key_;
};

}  // namespace

Result<std::unique_ptr<FolderLock>> MemoryFileSystem::LockFolder(std::string_view folder,
                                                                 std::chrono::milliseconds) {
  const auto p = Parse(folder);
  const std::string key = p ? p->key : std::string(folder);
  // The insertion itself tells whether the key was already held. There is no waiting, so the time
  // given is not used.
  if (!locked_->insert(key).second) return Status::Failed(Step::Lock, std::string(folder));
  return std::unique_ptr<FolderLock>(std::make_unique<MemoryFolderLock>(locked_, key));
}

bool MemoryFileSystem::Locked(std::string_view folder) const {
  const auto p = Parse(folder);
  // The key must be formed as in LockFolder, or a held lock would not be found.
  return locked_->count(p ? p->key : std::string(folder)) != 0;
}

Status MemoryFileSystem::Record(Op op, std::string_view path, bool ok, std::string_view reason) {
  // The path is logged as the caller gave it, not as its key. The reason goes unused on success.
  log_.push_back({op, std::string(path), ok});
  return ok ? Status() : Status::Failed(StepOf(op), std::string(path), std::string(reason));
}

bool MemoryFileSystem::FileExists(std::string_view path) {
  const auto p = Parse(path);
  if (!p || p->root) return false;
  const auto it = nodes_.find(p->key);
  return it != nodes_.end() && !it->second.folder;
}

std::optional<FileStamp> MemoryFileSystem::StampOf(std::string_view path) {
  const auto p = Parse(path);
  // An invalid path and a root get the same end iterator as a missing file, so one test below
  // covers all three.
  const auto it = p && !p->root ? nodes_.find(p->key) : nodes_.end();
  if (it == nodes_.end() || it->second.folder) return std::nullopt;
  return FileStamp{it->second.bytes.size(), static_cast<int64_t>(it->second.written), 0, 0};
}

bool MemoryFileSystem::FolderExists(std::string_view path) {
  const auto p = Parse(path);
  if (!p) return false;
  if (p->root) return true;
  const auto it = nodes_.find(p->key);
  return it != nodes_.end() && it->second.folder;
}

Status MemoryFileSystem::MakeFolder(std::string_view path) {
  const auto p = Parse(path);
  // Tested first, so a read-only drive gives its own reason even when the name is taken or the
  // parent is missing.
  if (p && !Writable(*p)) return Record(Op::MakeFolder, path, false, kReadOnly);
  // A file of that name is refused as a folder is. Missing parents are not made here, unlike in
  // PutFolder.
  if (!p || !ParentIsFolder(*p) || nodes_.count(p->key) != 0) {
    return Record(Op::MakeFolder, path, false);
  }
  nodes_[p->key] = Node{p->display, true, false, {}};
  return Record(Op::MakeFolder, path, true);
}

Status MemoryFileSystem::MakeEmptyFile(std::string_view path) {
  const auto p = Parse(path);
  if (p && !Writable(*p)) return Record(Op::MakeEmptyFile, path, false, kReadOnly);
  if (!p || !ParentIsFolder(*p)) return Record(Op::MakeEmptyFile, path, false);
  auto it = nodes_.find(p->key);
  if (it != nodes_.end()) return Record(Op::MakeEmptyFile, path, false);
  if (TakeWriteFailure()) return Record(Op::MakeEmptyFile, path, false, kWriteFailed);
  // The count goes up with each file written, so a later file gets a greater time in StampOf than
  // an earlier one.
  nodes_[p->key] = Node{p->display, false, false, {}, ++writes_};
  return Record(Op::MakeEmptyFile, path, true);
}

Status MemoryFileSystem::RemoveFile(std::string_view path) {
  const auto p = Parse(path);
  if (p && !Writable(*p)) return Record(Op::RemoveFile, path, false, kReadOnly);
  if (!p) return Record(Op::RemoveFile, path, false);
  const auto it = nodes_.find(p->key);
  // Folders are refused here. A removal does not use up a planned write failure.
  if (it == nodes_.end() || it->second.folder) return Record(Op::RemoveFile, path, false);
  nodes_.erase(it);
  return Record(Op::RemoveFile, path, true);
}

Result<std::unique_ptr<FileReader>> MemoryFileSystem::OpenToRead(std::string_view path) {
  const auto p = Parse(path);
  const auto it = p ? nodes_.find(p->key) : nodes_.end();
  if (it == nodes_.end() || it->second.folder || it->second.unreadable) {
    // The end iterator is tested first, because the other two reasons need a node to look at.
    return Status::Failed(Step::Read, std::string(path),
                          std::string(it == nodes_.end()  ? kNoSuchFile
                                      : it->second.folder ? kAFolder
                                                          : kUnreadable));
  }
  return std::unique_ptr<FileReader>(
      std::make_unique<Reader>(*this, p->key, it->second.bytes.size(), path));
}

void MemoryFileSystem::CutShortWhenRead(std::string_view path, size_t kept) {
  const auto p = Parse(path);
  if (!p) throw std::invalid_argument("not a path of this file system: " + std::string(path));
  // The file need not exist yet: the entry stays under the key and acts on whatever file is read
  // there later.
  cutShort_[p->key] = kept;
}

// Answers without trying: nothing is logged and no planned failure is used up. A target that does
// not exist yet is accepted.
Status MemoryFileSystem::MayReplace(std::string_view path) {
  const auto p = Parse(path);
  const auto refused = [&](std::string_view reason) {
    return Status::Failed(Step::Write, std::string(path), std::string(reason));
  };
  if (!p) return refused(kFailed);
  if (!Writable(*p)) return refused(kReadOnly);
  const auto it = nodes_.find(p->key);
  if (it != nodes_.end() && it->second.folder) return refused(kAFolder);
  return {};
}

// The bytes go into a new file at `path`, which must not exist yet. `target` is left as it is: it
// is checked for being a folder, and named in the log and in a failure. Putting the new file in
// its place takes a Rename afterwards.
Status MemoryFileSystem::WriteReplacement(std::string_view path, std::string_view bytes,
                                          std::string_view target) {
  const auto p = Parse(path);
  const auto t = Parse(target);
  const auto fail = [&](std::string_view reason = kFailed) {
    return Record(Op::Write, target, false, reason);
  };
  if (p && !Writable(*p)) return fail(kReadOnly);
  if (!p || !t || !ParentIsFolder(*p) || nodes_.count(p->key) != 0) return fail();
  if (const auto old = nodes_.find(t->key); old != nodes_.end() && old->second.folder) {
    return fail(kAFolder);
  }
  if (TakeWriteFailure()) return fail(kWriteFailed);
  nodes_[p->key] = Node{p->display, false, false, std::string(bytes), ++writes_};
  return Record(Op::Write, target, true);
}

// Shared by Rename, which may replace a file at `to`, and KeepAside, which may not. The source has
// to be a file; folders are not moved.
Status MemoryFileSystem::Move(Op op, std::string_view from, std::string_view to, bool replace) {
  const auto f = Parse(from);
  const auto t = Parse(to);
  // Logged with the new name; a file kept aside fails on its own name.
  const auto fail = [&](std::string_view reason = kFailed) {
    const Status failed = Record(op, to, false, reason);
    return op == Op::KeepAside ? failed.WithPath(std::string(from)) : failed;
  };
  if (f && t && (!Writable(*f) || !Writable(*t))) return fail(kReadOnly);
  if (!f || !t || t->root || !ParentIsFolder(*t)) return fail();
  const auto source = nodes_.find(f->key);
  if (source == nodes_.end() || source->second.folder) return fail();
  if (const auto there = nodes_.find(t->key); there != nodes_.end()) {
    // An entry with the same key is the source itself, as when C:\A.TXT is renamed to C:\a.txt, so
    // it does not count as a name already taken.
    if (there->second.folder || (!replace && f->key != t->key)) return fail();
  }
  if (TakeRenameFailure()) return fail(kRenameFailed);
  // With equal keys the node is left alone, and with it the letter case of its stored name.
  if (f->key != t->key) {
    // The node is moved out before the erase, which invalidates the iterator. Its bytes, time and
    // unreadable mark go along, while the name takes the spelling of `to`. A file already there is
    // overwritten.
    Node moved = std::move(source->second);
    moved.name = t->display;
    nodes_.erase(source);
    nodes_[t->key] = std::move(moved);
  }
  return Record(op, to, true);
}

Status MemoryFileSystem::Rename(std::string_view from, std::string_view to) {
  return Move(Op::Rename, from, to, true);
}

Status MemoryFileSystem::KeepAside(std::string_view target, std::string_view keep) {
  return Move(Op::KeepAside, target, keep, false);
}

Result<std::vector<std::string>> MemoryFileSystem::FileNames(std::string_view folder) {
  std::vector<std::string> names;
  const auto p = Parse(folder);
  if (!p || !FolderExists(folder)) return names;
  for (const auto& [key, node] : nodes_) {
    // The length test also makes sure that the character looked at on the next line exists.
    if (node.folder || key.size() <= p->key.size() + 1) continue;
    // A backslash must follow the folder's key: C:\GAMES2\A begins like C:\GAMES but has a 2 at
    // index 8.
    if (key.compare(0, p->key.size(), p->key) != 0 || key[p->key.size()] != '\\') continue;
    if (key.find('\\', p->key.size() + 1) != std::string::npos) continue;  // deeper down
    // The name comes from the node, in its stored case; the order is that of the keys in the map.
    names.push_back(node.name.substr(node.name.rfind('\\') + 1));
  }
  return names;
}

// Works for files and folders alike and gives the last part of the name. A root, an invalid path
// and a missing entry give an empty string.
std::string MemoryFileSystem::NameOnDisk(std::string_view path) {
  const auto p = Parse(path);
  if (!p || p->root) return {};
  const auto it = nodes_.find(p->key);
  if (it == nodes_.end()) return {};
  return it->second.name.substr(it->second.name.rfind('\\') + 1);
}

Result<std::vector<std::string>> MemoryFileSystem::Subfolders(std::string_view folder) {
  std::vector<std::string> names;
  const auto p = Parse(folder);
  if (!p || !FolderExists(folder)) return names;
  for (const auto& [key, node] : nodes_) {
    // The same search as in FileNames, keeping folders instead of files.
    if (!node.folder || key.size() <= p->key.size() + 1) continue;
    if (key.compare(0, p->key.size(), p->key) != 0 || key[p->key.size()] != '\\') continue;
    if (key.find('\\', p->key.size() + 1) != std::string::npos) continue;  // deeper down
    names.push_back(node.name.substr(node.name.rfind('\\') + 1));
  }
  std::sort(names.begin(), names.end(), CaseLess);
  return names;
}

void MemoryFileSystem::SetReadOnly(char drive, bool readOnly) {
  const char d = AsciiUpper(drive);
  // The letter is taken out in either case, so it stands in the list at most once and one call
  // with false undoes several with true.
  readOnly_.erase(std::remove(readOnly_.begin(), readOnly_.end(), d), readOnly_.end());
  if (readOnly) readOnly_ += d;
}

void MemoryFileSystem::SetUnreadable(std::string_view path, bool unreadable) {
  const auto p = Parse(path);
  const auto it = p ? nodes_.find(p->key) : nodes_.end();
  if (it == nodes_.end() || it->second.folder) {
    throw std::invalid_argument("no such file: " + std::string(path));
  }
  // The mark belongs to the node: it goes along in Move, stays when PutFile changes the bytes, and
  // disappears with the file.
  it->second.unreadable = unreadable;
}

void MemoryFileSystem::PutFolder(std::string_view path) {
  const auto p = Parse(path);
  if (!p) throw std::invalid_argument("not a path of this file system: " + std::string(path));
  if (p->root) return;
  // Make each level from the outermost inwards.
  size_t at = 3;
  const std::string& display = p->display;
  while (at <= display.size()) {
    // For C:\Games\X the search starts at 3, behind C:\. It stops at 8, giving C:\Games; the next
    // one starts at 9, finds no backslash and takes the whole path.
    size_t stop = display.find('\\', at);
    if (stop == std::string::npos) stop = display.size();
    // Used below without a test, because a path that Parse accepted is also accepted when cut off
    // before a backslash.
    const auto level = Parse(std::string_view(display).substr(0, stop));
    auto it = nodes_.find(level->key);
    if (it == nodes_.end()) {
      nodes_[level->key] = Node{level->display, true, false, {}};
    } else if (!it->second.folder) {
      throw std::invalid_argument("a file stands in the way: " + it->second.name);
    }
    at = stop + 1;
  }
}

void MemoryFileSystem::PutFile(std::string_view path, std::string_view bytes) {
  const auto p = Parse(path);
  if (!p || p->root) throw std::invalid_argument("not a file path: " + std::string(path));
  // For a file directly on a drive this is just the drive, such as C:, for which PutFolder returns
  // at once.
  PutFolder(p->display.substr(0, p->display.rfind('\\')));
  // Makes an empty node where there is none. Its empty name marks it as new below, while an
  // existing file keeps the name it has.
  auto& node = nodes_[p->key];
  if (node.folder)
    throw std::invalid_argument("a folder of that name exists: " + std::string(path));
  if (node.name.empty()) node.name = p->display;
  node.bytes.assign(bytes);
  node.written = ++writes_;
}

std::optional<std::string> MemoryFileSystem::GetFile(std::string_view path) const {
  const auto p = Parse(path);
  if (!p) return std::nullopt;
  const auto it = nodes_.find(p->key);
  if (it == nodes_.end() || it->second.folder) return std::nullopt;
  // A copy, which later changes to the file do not reach.
  return it->second.bytes;
}

std::vector<std::string> MemoryFileSystem::AllFiles() const {
  std::vector<std::string> names;
  for (const auto& [key, node] : nodes_) {
    if (!node.folder) names.push_back(node.name);
  }
  std::sort(names.begin(), names.end(), CaseLess);
  return names;
}

std::vector<std::string> MemoryFileSystem::Attempts(Op op) const {
  std::vector<std::string> paths;
  for (const auto& entry : log_) {
    // Failed attempts are included, and a path tried twice is listed twice.
    if (entry.op == op) paths.push_back(entry.path);
  }
  return paths;
}

}  // namespace tarnix::testing
