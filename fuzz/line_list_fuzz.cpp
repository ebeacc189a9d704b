// SPDX-License-Identifier: MIT
// LineList against a plain list of strings: reading (keeping the start of
// every line or of every second one), Replace and Append (also from pieces
// and from the list's own lines), Clear, copies and moves, and the byte
// form, with compaction along the way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/formats/line_list.h"

namespace {

using tarnix::AsBytes;
using tarnix::AsText;
using tarnix::BytesReader;
using tarnix::LineList;
using tarnix::LineStarts;
using tarnix::Utf8ByteOrderMark;

// The reference: lines, the note of the final line end, and the rules of the
// byte form written out plainly.
struct Reference {
  std::vector<std::string> lines;
  bool finalLineEnd = true;

  static Reference Read(std::string_view bytes) {
    Reference r;
    // The next CR and LF at or after i, each searched again only once i has
    // passed it.
    size_t i = 0;
    size_t cr = 0;
    size_t lf = 0;
    bool searched = false;
    while (i < bytes.size()) {
      if (!searched || cr < i) cr = std::min(bytes.find('\r', i), bytes.size());
      if (!searched || lf < i) lf = std::min(bytes.find('\n', i), bytes.size());
      searched = true;
      const size_t end = std::min(cr, lf);
      r.lines.emplace_back(bytes.substr(i, end - i));
      if (end == bytes.size()) {
        r.finalLineEnd = false;
        return r;
      }
      i = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return r;
  }

  std::string Bytes() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
      out += lines[i];
      const bool last = i + 1 == lines.size();
      if (!last || finalLineEnd || lines[i].empty()) out += "\r\n";
    }
    return out;
  }
};

// Reads the fuzzer's bytes as a program of steps.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // A text of up to 31 bytes from the input.
  // Up to 31 bytes of the input as they are, line ends too.
  std::string_view Bytes() {
    const size_t want = Byte() % 32;
    const size_t n = std::min(want, size_ - at_);
    const std::string_view bytes(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return bytes;
  }

  // A line's text: a list's lines hold no CR or LF (they end a line), so
  // those bytes of the input become spaces. Valid as long as the input.
  std::string_view Text() {
    std::string& text = texts_.emplace_back(Bytes());
    for (char& c : text) c = LineByte(c);
    return text;
  }

  static char LineByte(char c) { return c == '\r' || c == '\n' ? ' ' : c; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  std::deque<std::string> texts_;  // never moves what it holds
};

// After every step: the count, the note, the line the step touched and the
// buffer's size; with `whole`, every line and the byte form too.
void Check(const LineList& list, const Reference& ref, size_t touched, bool whole) {
  if (list.Count() != ref.lines.size() || list.Empty() != ref.lines.empty()) std::abort();
  if (list.HasFinalLineEnd() != ref.finalLineEnd) std::abort();
  size_t live = 0;
  for (const std::string& line : ref.lines) live += line.size() + 2;
  // Dead bytes never take more than half of the buffer.
  if (list.BufferSize() > 2 * live) std::abort();
  if (touched < ref.lines.size() && AsBytes(list.Get(touched)) != ref.lines[touched]) std::abort();
  if (!whole) return;
  for (size_t i = 0; i < ref.lines.size(); ++i) {
    if (AsBytes(list.Get(i)) != ref.lines[i]) std::abort();
  }
  const std::string bytes = list.ToBytes();
  if (bytes != ref.Bytes()) std::abort();
  const std::optional<std::string_view> view = list.ByteView();
  if (view && *view != bytes) std::abort();
  // Reading the bytes back agrees with the plain reader; lines without CR
  // or LF of their own come back as they were.
  const LineList read = LineList::FromBytes(bytes);
  const Reference readRef = Reference::Read(bytes);
  if (read.Count() != readRef.lines.size()) std::abort();
  if (read.HasFinalLineEnd() != readRef.finalLineEnd) std::abort();
  bool plain = true;
  for (size_t i = 0; i < read.Count(); ++i) {
    if (AsBytes(read.Get(i)) != readRef.lines[i]) std::abort();
  }
  for (const std::string& line : ref.lines) {
    if (line.find('\r') != std::string::npos || line.find('\n') != std::string::npos) plain = false;
  }
  if (plain && readRef.lines != ref.lines) std::abort();
}

// A piece for a joined line: input text, or a part of one of the list's
// own lines (reference: the same part of the same line).
std::pair<std::string_view, std::string> Piece(Input& in, const LineList& list,
                                               const Reference& ref) {
  const uint8_t kind = in.Byte();
  if (kind % 2 == 0 || ref.lines.empty()) {
    const std::string_view text = in.Text();
    return {text, std::string(text)};
  }
  const size_t line = in.Byte() % ref.lines.size();
  const size_t from = in.Byte() % (ref.lines[line].size() + 1);
  const size_t length = in.Byte();
  return {AsBytes(list.Get(line).substr(from, length)), ref.lines[line].substr(from, length)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  LineList list;
  Reference ref;
  // The start: empty, or read from a text of the input (copied or adopted).
  const uint8_t start = in.Byte();
  if (start % 3 != 0) {
    std::string bytes;
    const size_t n = in.Byte() % 8;
    for (size_t i = 0; i < n; ++i) bytes += in.Bytes();
    BytesReader file(bytes);
    const bool fromFile = start % 3 == 2;
    const auto starts = start / 3 % 2 == 0 ? LineStarts::EveryLine : LineStarts::EverySecondLine;
    list =
        fromFile ? *LineList::ReadFrom(file, starts) : LineList::FromBytes(std::string_view(bytes));
    // A file's byte-order mark is no part of its lines.
    const bool mark = fromFile && bytes.starts_with(Utf8ByteOrderMark);
    ref = Reference::Read(mark ? bytes.substr(Utf8ByteOrderMark.size()) : bytes);
  }
  Check(list, ref, 0, true);

  for (int step = 0; step < 200 && !in.Done(); ++step) {
    const uint8_t op = in.Byte();
    size_t index = ref.lines.empty() ? 0 : in.Byte() % ref.lines.size();
    switch (op % 10) {
      case 0: {
        const std::string_view text = in.Text();
        ref.lines.emplace_back(text);
        list.Append(AsText(text));
        index = ref.lines.size() - 1;
        break;
      }
      case 1:
        if (ref.lines.empty()) break;
        {
          const std::string_view text = in.Text();
          ref.lines[index] = std::string(text);
          list.Replace(index, AsText(text));
        }
        break;
      case 2: {
        // A part of a line of the list put over that line or another one.
        if (ref.lines.empty()) break;
        const auto [view, copy] = Piece(in, list, ref);
        ref.lines[index] = copy;
        list.Replace(index, AsText(view));
        break;
      }
      case 3:
      case 4: {
        const auto a = Piece(in, list, ref);
        const auto b = Piece(in, list, ref);
        const auto c = Piece(in, list, ref);
        if (op % 10 == 3 || ref.lines.empty()) {
          ref.lines.push_back(a.second + b.second + c.second);
          list.AppendJoined({AsText(a.first), AsText(b.first), AsText(c.first)});
          index = ref.lines.size() - 1;
        } else {
          ref.lines[index] = a.second + b.second + c.second;
          list.ReplaceJoined(index, {AsText(a.first), AsText(b.first), AsText(c.first)});
        }
        break;
      }
      case 5: {
        // Lines near and above 65,535 bytes.
        if (ref.lines.empty()) break;
        const size_t length = 65530 + size_t{in.Byte()} % 16;
        const std::string text(length, Input::LineByte(static_cast<char>(in.Byte())));
        ref.lines[index] = text;
        list.Replace(index, AsText(text));
        break;
      }
      case 6:
        ref = Reference{};
        list.Clear();
        break;
      case 7:
        list.Reserve(in.Byte(), size_t{in.Byte()} * 16);
        break;
      case 8: {
        LineList copy = list;
        if (!(copy == list)) std::abort();
        list = std::move(copy);
        if (!copy.Empty()) std::abort();  // NOLINT(bugprone-use-after-move)
        break;
      }
      case 9:
        Check(list, ref, index, true);
        break;
    }
    Check(list, ref, index, false);
  }
  Check(list, ref, 0, true);
  return 0;
}
