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

LineList LoadLines(FileSystem& fs, std::string_view file) {
  bool changed = false;
  return LoadLines(fs, file, changed);
}

LineList LoadLines(FileSystem& fs, std::string_view file, bool& changed) {
  const std::unique_ptr<FileReader> reader = OpenToReadOrRaise(fs, file);
  if (reader->SizeWhenOpened() > LineList::MaxBytes) {
    throw PlatformError(FormatPlatformMessage(CannotOpenFile, file, ListFileTooLarge));
  }
  std::optional<LineList> lines;
  try {
    lines = LineList::ReadFrom(*reader);
  } catch (const std::bad_alloc&) {
    throw PlatformError(FormatPlatformMessage(CannotOpenFile, file, ListTooLargeForMemory));
  }
  if (!lines) throw PlatformError(FormatPlatformMessage(CannotOpenFile, file, reader->Failure()));
  changed = reader->ChangedSinceOpened();
  return std::move(*lines);
}

void SaveLineGroup(FileSystem& fs, std::span<const ListFile> lists) {
  if (const std::optional<FileFailure> failed = ReplaceLineGroup(fs, {}, lists)) {
    throw PlatformError(FormatPlatformMessage(CannotCreateFile, failed->path, failed->reason));
  }
}

std::optional<FileFailure> ReplaceLineGroup(FileSystem& fs, std::span<const FileWrite> ahead,
                                            std::span<const ListFile> lists) {
  // Each list's buffer itself when it holds the byte form, else a copy built
  // once; either way one write a file.
  std::vector<std::string> built(lists.size());
  std::vector<FileWrite> writes(ahead.begin(), ahead.end());
  writes.reserve(ahead.size() + lists.size());
  for (size_t i = 0; i < lists.size(); ++i) {
    const LineList& lines = *lists[i].lines;
    std::optional<std::string_view> view = lines.ByteView();
    if (lists[i].lineEndAfterLast && !lines.HasFinalLineEnd() && !lines.Empty()) {
      built[i] = lines.ToBytes();
      if (!built[i].ends_with("\r\n")) built[i] += "\r\n";
      view.reset();
    } else if (!view) {
      built[i] = lines.ToBytes();
    }
    writes.push_back({lists[i].file, view ? *view : std::string_view(built[i]), lists[i].keepOldAs});
  }
  return ReplaceFileGroup(fs, writes);
}

}  // namespace tarnix
