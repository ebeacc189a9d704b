// SPDX-License-Identifier: MIT
#include "core/formats/list_files.h"

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/platform_error.h"
#include "core/files/replace.h"

namespace tarnix {

// Moves line lists between files and memory. Reading goes through ReadLines, which answers
// failures as a status; both LoadLines turn that status into an exception and otherwise move the
// list out. Writing goes through ReplaceLineGroup, which gathers views of the lists' bytes and
// hands them to ReplaceFileGroup in one call; SaveLineGroup raises on its status.
LineList LoadLines(FileSystem& fs, std::string_view file, LineStarts starts) {
  Result<LineList> lines = ReadLines(fs, file, nullptr, starts);
  ThrowIfFailed(lines.status(), CannotOpenFile);
  return std::move(*lines);
}

Result<LineList> ReadLines(FileSystem& fs, std::string_view file, bool* changed,
                           LineStarts starts) {
  const Result<std::unique_ptr<FileReader>> opened = fs.OpenToRead(file);
  if (!opened) return WhyFailed(fs, opened.status());
  FileReader& reader = **opened;
  const Status tooLarge =
      Status::Failed(Step::Read, std::string(file), std::string(ListFileTooLarge));
  // Checked before any byte is read; a file that grows past the limit afterwards is caught by the
  // pathless failure below.
  if (reader.SizeWhenOpened() > LineList::MaxBytes) return tooLarge;
  try {
    Result<LineList> lines = LineList::ReadFrom(reader, starts);
    // A failure without a path: the file grew past what a list holds.
    if (!lines && lines.status().path().empty()) return tooLarge;
    // Asked only after the read, so that a change made during it counts.
    if (changed != nullptr) *changed = reader.ChangedSinceOpened();
    return lines;
  } catch (const std::bad_alloc&) {
    return Status::Failed(Step::Read, std::string(file), std::string(ListTooLargeForMemory));
  }
}

LineList LoadLines(FileSystem& fs, std::string_view file, bool& changed) {
  Result<LineList> lines = ReadLines(fs, file, &changed);
  ThrowIfFailed(lines.status(), CannotOpenFile);
  return std::move(*lines);
}

bool FileHoldsLines(FileSystem& fs, std::string_view file, const LineList& lines) {
  // A list whose buffer already is its byte form is compared without building a copy.
  if (const std::optional<std::string_view> view = lines.ByteView()) {
    return FileHoldsBytes(fs, file, *view);
  }
  return FileHoldsBytes(fs, file, lines.ToBytes());
}

void SaveLineGroup(FileSystem& fs, std::span<const ListFile> lists) {
  ThrowIfFailed(ReplaceLineGroup(fs, {}, lists), CannotCreateFile);
}

Status ReplaceLineGroup(FileSystem& fs, std::span<const FileWrite> ahead,
                        std::span<const ListFile> lists, GroupFolder folder) {
  // Each list's buffer itself when it holds the byte form, else a copy built
  // once; either way one write a file.
  std::vector<std::string> built(lists.size());
  std::vector<FileWrite> writes(ahead.begin(), ahead.end());
  writes.reserve(ahead.size() + lists.size());
  for (size_t i = 0; i < lists.size(); ++i) {
    const LineList& lines = *lists[i].lines;
    std::optional<std::string_view> view = lines.ByteView();
    // An empty list is left out, so its file gets no lone CR LF.
    if (lists[i].lineEndAfterLast && !lines.HasFinalLineEnd() && !lines.Empty()) {
      built[i] = lines.ToBytes();
      if (!built[i].ends_with("\r\n")) built[i] += "\r\n";
      // Without this the list's own buffer, which lacks the line end, would be written instead of
      // the built copy.
      view.reset();
    } else if (!view) {
      built[i] = lines.ToBytes();
    }
    // The views point into the lists or into `built`, which has its full size from the start:
    // growing it here could move the strings and leave earlier views dangling.
    writes.push_back(
        {lists[i].file, view ? *view : std::string_view(built[i]), lists[i].keepOldAs});
  }
  return ReplaceFileGroup(fs, writes, folder);
}

}  // namespace tarnix
