// SPDX-License-Identifier: MIT
// An ordered list of text lines with the byte form of the list files:
// lines end with CR LF; a lone CR or LF also ends a line when reading.
//
// Final line end: FromBytes notes whether the bytes ended with a line end
// (0 bytes count as "yes"). Replace and Append keep that note as it is, so a
// list read without a final line end is written back without one after its
// lines were rewritten or more lines were appended; Clear() and a new list
// write CR LF after every line. An empty last line is always followed by CR
// LF, since written bare it would be lost on the next read.
//
// Storage: all bytes of a list lie in one buffer of at most MaxBytes bytes,
// and each line is a 32-bit offset into it, where the line starts: it ends
// at the first CR or LF after that (or at the buffer's end), so a list costs
// four bytes a line beside its bytes. While the lines lie in order, each
// followed by its line end and the next line, a line's end is found from
// the next line's start. FromBytes keeps the bytes it is given
// as they are, line ends included, and only notes where each line starts.
// Append writes the line and CR LF at the buffer's end; Replace writes a line
// that is no longer than the old one over the old one's place (a CR after it
// where it is shorter), a longer one at the buffer's end. Bytes that no line
// covers any more are dead; once they are more than half of the buffer
// (counting two bytes of line end per line as live), the list copies its
// lines into a fresh buffer, in order, each followed by CR LF. A text given
// to Append or Replace holds no CR or LF: a line ends at the first one.
//
// Line starts: a list read to be shown may keep the start of every second
// line only (LineStarts::EverySecondLine), two bytes a line: the start of
// the line after one is found past that line's line end. Get then looks
// through one line for its end, and such a list stays so while lines are
// appended; a Replace gives it every line's start again first.
//
// The lines are code page 1251 text (TextView, Text); the bytes a list is
// made of and gives back (FromBytes, ReadFrom, ToBytes, ByteView) are the
// file's bytes, the same bytes.
//
// Views that Get answers point into the buffer: they stay valid until the
// list is next changed (Replace, Append, Clear, Reserve, assignment) or
// destroyed. Texts handed to Replace and Append may be views into the same
// list, even of the line being replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/large_buffer.h"
#include "core/base/strings.h"
#include "core/files/filesystem.h"

namespace tarnix {

// Which line starts a list keeps (above).
enum class LineStarts { EveryLine, EverySecondLine };

class LineList {
 public:
  LineList() = default;
  LineList(const LineList&) = default;
  LineList& operator=(const LineList&) = default;
  // The list moved from is left empty.
  LineList(LineList&& other) noexcept;
  LineList& operator=(LineList&& other) noexcept;

  // The most bytes a list holds, line ends and dead bytes included: a list
  // file that is larger is not read (ReadFrom), and a change that would
  // make the buffer larger raises std::length_error.
  static constexpr size_t MaxBytes = UINT32_MAX;

  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // Line i; raises std::out_of_range when there is no line i.
  TextView Get(size_t i) const {
    if (i >= count_) throw std::out_of_range("LineList: no such line");
    return View(i);
  }

  // Line i becomes text, or the pieces one after the other (built in place,
  // with no text of their own); raises std::out_of_range when there is no
  // line i.
  void Replace(size_t i, TextView text) { ReplaceJoined(i, {text}); }
  void ReplaceJoined(size_t i, std::initializer_list<TextView> pieces);
  // A new last line: text, or the pieces one after the other.
  void Append(TextView text) { AppendJoined({text}); }
  void AppendJoined(std::initializer_list<TextView> pieces);
  // No lines, and CR LF after every line from now on; frees the buffer.
  void Clear();
  // Room for `lines` more lines holding `textBytes` more bytes (line ends
  // not counted) without growing.
  void Reserve(size_t lines, size_t textBytes);

  // The lines of the bytes, copied into the list's buffer; the rvalue form
  // makes the bytes themselves the buffer. More than MaxBytes bytes raise
  // std::length_error.
  static LineList FromBytes(std::string_view bytes);
  static LineList FromBytes(ListBytes&& bytes);
  static LineList FromBytes(const char* bytes) { return FromBytes(std::string_view(bytes)); }
  // The lines of a file read to its end straight into the list's buffer,
  // a UTF-8 byte-order mark at its start left out (it stays in the buffer,
  // before the first line); the failure of a read that fails, and one
  // without a path or a reason for a file of more than MaxBytes bytes,
  // which is not read (or not further than that). `starts` tells which
  // line starts the list keeps.
  static Result<LineList> ReadFrom(FileReader& file, LineStarts starts = LineStarts::EveryLine);
  // How many lines FromBytes makes of the bytes, counted without making them.
  static size_t LinesIn(std::string_view bytes);
  // CR LF after every line, except after the last (non-empty) one when the
  // bytes this list was read from had no final line end.
  std::string ToBytes() const;
  // The same bytes as ToBytes, as a view into the buffer, when the buffer
  // holds them as they stand (every line in order, each but a bare last one
  // followed by CR LF, as after FromBytes of CR LF lines, after Append, and
  // after compaction); nullopt otherwise.
  std::optional<std::string_view> ByteView() const;

  bool HasFinalLineEnd() const { return finalLineEnd_; }
  // A list built afresh to stand for another one ends as that one does.
  void TakeFinalLineEndOf(const LineList& other) { finalLineEnd_ = other.finalLineEnd_; }
  // The bytes the buffer holds, dead ones included.
  size_t BufferSize() const { return bytes_.size(); }

  // Same lines and the same final line end note.
  friend bool operator==(const LineList& a, const LineList& b);

 private:
  using Starts = std::vector<uint32_t, LargeBufferAllocator<uint32_t>>;

  // Where line i starts.
  size_t StartOf(size_t i) const;
  // Where line i, which starts at `start`, ends: found from where the next
  // line starts while the lines lie in order, each followed by its line end
  // and the next line, else by looking for its line end.
  size_t EndOf(size_t i, size_t start) const;
  // Where a line that starts at `start` ends when the next line (or the
  // buffer's end) is at `next`, in order: before the line end just before
  // `next` (CR LF, a lone CR or a lone LF, which only a line end can hold).
  size_t EndBefore(size_t start, size_t next) const {
    const char* const data = bytes_.data();
    if (next == start || (data[next - 1] != '\n' && data[next - 1] != '\r')) return next;
    if (data[next - 1] == '\n' && next - start >= 2 && data[next - 2] == '\r') return next - 2;
    return next - 1;
  }
  // Line i; the lines in order with every start kept, as after reading,
  // without a call.
  TextView View(size_t i) const {
    if (inOrder_ && !halved_) {
      const size_t start = starts_[i];
      const size_t next = i + 1 == count_ ? bytes_.size() : starts_[i + 1];
      return {bytes_.data() + start, EndBefore(start, next) - start};
    }
    const size_t start = StartOf(i);
    return {bytes_.data() + start, EndOf(i, start) - start};
  }
  void Reset() noexcept;
  void AddLine(size_t start, size_t size);
  // Indexes the lines of the buffer's bytes from `from` on.
  void IndexBuffer(size_t from = 0, LineStarts starts = LineStarts::EveryLine);
  // Keeps the start of every line, as a list that is changed in place does.
  void KeepEveryStart();
  size_t WriteAtEnd(std::initializer_list<TextView> pieces, size_t size);
  size_t DeadBytes() const { return bytes_.size() > liveBytes_ ? bytes_.size() - liveBytes_ : 0; }
  void CompactIfMostlyDead();
  void Compact();

  ListBytes bytes_;
  // The start of every line, or with halved_ of every second one (lines
  // 0, 2, 4 ...).
  Starts starts_;
  size_t count_ = 0;
  bool halved_ = false;   // only while inOrder_
  size_t liveBytes_ = 0;  // the sum of every line's size + 2
  bool finalLineEnd_ = true;
  // The lines lie in order, each followed by its line end and then by the
  // next line (the last one by the buffer's end): so after reading, after
  // Append, after a Replace by a line as long, after compaction.
  bool inOrder_ = true;
  // Every line end in the buffer is CR LF: so after reading bytes whose
  // line ends all are, kept by Append, and after compaction. With inOrder_
  // the buffer holds the byte form from the first line on.
  bool crLfEnds_ = true;
};

// The lines of some bytes, split as LineList::FromBytes splits them, taken one
// at a time without building a list.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}
  // The next line, line end left out, as a view into the bytes; false once
  // every line was taken.
  bool Next(std::string_view& line);

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// The lines of an open file, split as LineList::ReadFrom splits them (a
// UTF-8 byte-order mark at the file's start left out), read in parts of
// `partSize` bytes and taken one at a time: a line or a CR LF that a part's
// edge splits comes whole. Without a `longest` line the room grows for a
// longer line; with one, the room stays a part and one longest line: of a
// line longer than `longest` bytes only its first `longest` bytes are
// taken, and the rest is read past without being kept.
class FileLineReader {
 public:
  static constexpr size_t kNoLimit = static_cast<size_t>(-1);
  explicit FileLineReader(FileReader& file, size_t partSize = size_t{1} << 16,
                          size_t longest = kNoLimit);
  // The next line, line end left out; the view is valid until the next
  // call. False once every line was taken, and when a read failed.
  bool Next(std::string_view& line);
  // Whether a read failed; the lines taken before it were read whole.
  bool Failed() const { return !failure_.ok(); }
  // The failure of the read that failed; ok where none did.
  const Status& Failure() const { return failure_; }

 private:
  // Moves the bytes not taken yet to the front and reads more after them;
  // false at the end of the file or when the read failed.
  bool ReadMore();
  // Leaves out a byte-order mark at the file's start; false when a read
  // failed.
  bool SkipByteOrderMark();
  // Reads past the rest of a line that was cut, through its line end.
  bool SkipRestOfLine();
  // Takes the line end at `at` (a CR or an LF in the bytes read).
  void TakeLineEnd(size_t at);

  FileReader& file_;
  size_t longest_;
  std::string buffer_;
  size_t begin_ = 0;    // the next line starts here
  size_t scanned_ = 0;  // no line end lies in [begin_, scanned_)
  size_t end_ = 0;      // bytes read up to here
  bool atEnd_ = false;
  Status failure_;
  bool started_ = false;  // the byte-order mark was looked for
  bool cut_ = false;      // the line given last goes on from scanned_
};

// The UTF-8 byte-order mark that an editor may write before a file's first
// line; a file reader leaves it out.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace tarnix
