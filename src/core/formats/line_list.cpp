// SPDX-License-Identifier: MIT
#include "core/formats/line_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TARNIX_LINELIST_SSE2 1
#endif

namespace tarnix {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A line assembled from pieces that overlap the buffer is built here first
// when it is to go over the place of the old one.
constexpr size_t kScratchLine = 256;

// The first CR or LF at or after from; size when there is none.
size_t FindLineEnd(const char* data, size_t from, size_t size) {
#ifdef TARNIX_LINELIST_SSE2
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (size - from >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const int hits =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
    if (hits != 0) return from + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(hits)));
    from += 16;
  }
#endif
  while (from < size && data[from] != '\r' && data[from] != '\n') ++from;
  return from;
}

}  // namespace

size_t LineList::LinesIn(std::string_view bytes) {
  LineReader reader(bytes);
  std::string_view line;
  size_t lines = 0;
  while (reader.Next(line)) ++lines;
  return lines;
}

LineList::LineList(LineList&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      starts_(std::move(other.starts_)),
      count_(other.count_),
      halved_(other.halved_),
      liveBytes_(other.liveBytes_),
      finalLineEnd_(other.finalLineEnd_),
      inOrder_(other.inOrder_),
      crLfEnds_(other.crLfEnds_) {
  other.Reset();
}

LineList& LineList::operator=(LineList&& other) noexcept {
  if (this != &other) {
    bytes_ = std::move(other.bytes_);
    starts_ = std::move(other.starts_);
    count_ = other.count_;
    halved_ = other.halved_;
    liveBytes_ = other.liveBytes_;
    finalLineEnd_ = other.finalLineEnd_;
    inOrder_ = other.inOrder_;
    crLfEnds_ = other.crLfEnds_;
    other.Reset();
  }
  return *this;
}

void LineList::Reset() noexcept {
  ListBytes().swap(bytes_);
  Starts().swap(starts_);
  count_ = 0;
  halved_ = false;
  liveBytes_ = 0;
  finalLineEnd_ = true;
  inOrder_ = true;
  crLfEnds_ = true;
}

size_t LineList::StartOf(size_t i) const {
  if (!halved_) return starts_[i];
  const size_t kept = starts_[i / 2];
  if (i % 2 == 0) return kept;
  // Past the line end of the line before, which starts where it is kept.
  const char* const data = bytes_.data();
  const size_t end = FindLineEnd(data, kept, bytes_.size());
  const bool crLf = data[end] == '\r' && end + 1 < bytes_.size() && data[end + 1] == '\n';
  return end + (crLf ? 2 : 1);
}

size_t LineList::EndOf(size_t i, size_t start) const {
  const bool last = i + 1 == count_;
  // A line whose next line's start is not kept is looked through.
  if (!inOrder_ || (halved_ && i % 2 == 0 && !last)) {
    return FindLineEnd(bytes_.data(), start, bytes_.size());
  }
  const size_t next = last ? bytes_.size() : starts_[halved_ ? (i + 1) / 2 : i + 1];
  return EndBefore(start, next);
}

void LineList::AddLine(size_t start, size_t size) {
  if (!halved_ || count_ % 2 == 0) starts_.push_back(static_cast<uint32_t>(start));
  ++count_;
  liveBytes_ += size + kLineEnd.size();
}

void LineList::KeepEveryStart() {
  if (!halved_) return;
  Starts every;
  every.reserve(count_);
  for (size_t i = 0; i < count_; ++i) every.push_back(static_cast<uint32_t>(StartOf(i)));
  starts_.swap(every);
  halved_ = false;
}

void LineList::IndexBuffer(size_t from, LineStarts starts) {
  if (bytes_.size() > MaxBytes) throw std::length_error("LineList: more bytes than a list holds");
  const char* const data = bytes_.data();
  const std::string_view lines = std::string_view(bytes_).substr(from);
  // Room for every line at once: a long list is never grown.
  const size_t count = LinesIn(lines);
  halved_ = starts == LineStarts::EverySecondLine;
  starts_.reserve(halved_ ? (count + 1) / 2 : count);
  LineReader reader(lines);
  std::string_view line;
  bool endless = false;  // the last line had no line end after it
  bool crLf = true;
  while (reader.Next(line)) {
    const auto start = static_cast<size_t>(line.data() - data);
    AddLine(start, line.size());
    const size_t end = start + line.size();
    endless = end == bytes_.size();
    crLf = crLf &&
           (endless || (data[end] == '\r' && end + 1 < bytes_.size() && data[end + 1] == '\n'));
  }
  finalLineEnd_ = !endless;
  crLfEnds_ = crLf;
}

LineList LineList::FromBytes(std::string_view bytes) {
  if (bytes.size() > MaxBytes) throw std::length_error("LineList: more bytes than a list holds");
  LineList list;
  list.bytes_.assign(bytes.data(), bytes.size());
  list.IndexBuffer();
  return list;
}

LineList LineList::FromBytes(ListBytes&& bytes) {
  LineList list;
  list.bytes_ = std::move(bytes);
  list.IndexBuffer();
  return list;
}

Result<LineList> LineList::ReadFrom(FileReader& file, LineStarts starts) {
  const Status tooLarge = Status::Failed(Step::Read, {});
  if (file.SizeWhenOpened() > MaxBytes) return tooLarge;
  LineList list;
  if (Status read = ReadToEnd(file, list.bytes_); !read.ok()) return read;
  if (list.bytes_.size() > MaxBytes) return tooLarge;
  const bool mark = std::string_view(list.bytes_).starts_with(Utf8ByteOrderMark);
  list.IndexBuffer(mark ? Utf8ByteOrderMark.size() : 0, starts);
  return list;
}

size_t LineList::WriteAtEnd(std::initializer_list<TextView> pieces, size_t size) {
  // A bare last line (read without a final line end, so only then) gets its
  // CR LF first, so that the buffer keeps holding the byte form.
  bool endFirst = false;
  if (!finalLineEnd_ && count_ > 0) {
    const TextView last = View(count_ - 1);
    endFirst = last.data() + last.size() == bytes_.data() + bytes_.size();
  }
  const size_t start = bytes_.size() + (endFirst ? kLineEnd.size() : 0);
  const size_t needed = start + size + kLineEnd.size();
  if (needed > MaxBytes) throw std::length_error("LineList: more bytes than a list holds");
  if (needed > bytes_.capacity()) {
    // Growing copies the buffer into a new one and lets the old one go only
    // after the pieces were copied, so pieces taken from this list stay
    // valid.
    ListBytes grown;
    grown.reserve(std::min(std::max(needed, 2 * bytes_.capacity()), MaxBytes));
    grown.append(bytes_);
    if (endFirst) grown.append(kLineEnd);
    for (const TextView piece : pieces) grown.append(piece.data(), piece.size());
    grown.append(kLineEnd);
    bytes_.swap(grown);
    return start;
  }
  // Within the room the buffer has, nothing moves: the pieces, which lie
  // before its end if they lie in it, are copied after it.
  const size_t old = bytes_.size();
  bytes_.resize(needed);
  char* to = bytes_.data() + old;
  if (endFirst) to = std::copy(kLineEnd.begin(), kLineEnd.end(), to);
  for (const TextView piece : pieces) to = std::copy(piece.begin(), piece.end(), to);
  std::copy(kLineEnd.begin(), kLineEnd.end(), to);
  return start;
}

void LineList::AppendJoined(std::initializer_list<TextView> pieces) {
  size_t size = 0;
  for (const TextView piece : pieces) size += piece.size();
  const size_t start = WriteAtEnd(pieces, size);
  AddLine(start, size);
}

void LineList::ReplaceJoined(size_t i, std::initializer_list<TextView> pieces) {
  if (i >= count_) throw std::out_of_range("LineList: no such line");
  KeepEveryStart();
  size_t size = 0;
  bool overlaps = false;
  const std::less<const char*> before;
  const char* const bufferBegin = bytes_.data();
  const char* const bufferEnd = bufferBegin + bytes_.size();
  for (const TextView piece : pieces) {
    size += piece.size();
    if (!piece.empty() && !before(piece.data(), bufferBegin) && before(piece.data(), bufferEnd)) {
      overlaps = true;
    }
  }
  const TextView old = View(i);
  const size_t oldStart = starts_[i];
  // Over the old place when it has room: one piece may overlap it
  // (memmove); several that come from this buffer are gathered first.
  const bool inPlace =
      size <= old.size() && (pieces.size() == 1 || !overlaps || size <= kScratchLine);
  if (inPlace) {
    char* const to = bytes_.data() + oldStart;
    if (pieces.size() == 1) {
      if (size > 0) std::memmove(to, pieces.begin()->data(), size);
    } else if (!overlaps) {
      size_t at = 0;
      for (const TextView piece : pieces) {
        if (!piece.empty()) std::memcpy(to + at, piece.data(), piece.size());
        at += piece.size();
      }
    } else {
      char scratch[kScratchLine];
      size_t at = 0;
      for (const TextView piece : pieces) {
        if (!piece.empty()) std::memcpy(scratch + at, piece.data(), piece.size());
        at += piece.size();
      }
      if (size > 0) std::memcpy(to, scratch, size);
    }
    // A shorter line ends where it ends now; the bytes after it up to the
    // next line are dead.
    if (size < old.size()) {
      to[size] = '\r';
      inOrder_ = false;
    }
    liveBytes_ = liveBytes_ - old.size() + size;
  } else {
    const size_t oldSize = old.size();
    const size_t start = WriteAtEnd(pieces, size);
    starts_[i] = static_cast<uint32_t>(start);
    liveBytes_ = liveBytes_ - oldSize + size;
    inOrder_ = false;
  }
  CompactIfMostlyDead();
}

void LineList::Clear() { Reset(); }

void LineList::Reserve(size_t lines, size_t textBytes) {
  const size_t starts = halved_ ? (count_ + lines + 1) / 2 : count_ + lines;
  if (starts > starts_.capacity()) starts_.reserve(starts);
  const size_t bytes =
      std::min(bytes_.size() + textBytes + (lines + 1) * kLineEnd.size(), MaxBytes);
  if (bytes > bytes_.capacity()) bytes_.reserve(bytes);
}

void LineList::CompactIfMostlyDead() {
  if (2 * DeadBytes() > bytes_.size()) Compact();
}

void LineList::Compact() {
  KeepEveryStart();
  ListBytes fresh;
  fresh.reserve(liveBytes_);
  for (size_t i = 0; i < starts_.size(); ++i) {
    const TextView line = View(i);
    starts_[i] = static_cast<uint32_t>(fresh.size());
    fresh.append(line.data(), line.size());
    fresh.append(kLineEnd);
  }
  bytes_.swap(fresh);
  inOrder_ = true;
  crLfEnds_ = true;
}

std::optional<std::string_view> LineList::ByteView() const {
  if (count_ == 0) return std::string_view();
  const char* const data = bytes_.data();
  if (inOrder_ && crLfEnds_) {
    // From the first line to the last one's end, and its CR LF unless it is
    // a bare non-empty last line.
    const TextView last = View(count_ - 1);
    const size_t end = static_cast<size_t>(last.data() + last.size() - data);
    const size_t first = StartOf(0);
    return std::string_view(data + first, end + (finalLineEnd_ || last.empty() ? 2 : 0) - first);
  }
  const size_t count = count_;
  const size_t first = starts_[0];
  size_t at = first;
  for (size_t i = 0; i < count; ++i) {
    if (StartOf(i) != at) return std::nullopt;
    const size_t end = EndOf(i, at);
    const bool empty = end == at;
    at = end;
    // Every line ends with CR LF but a bare non-empty last line.
    if (i + 1 < count || finalLineEnd_ || empty) {
      if (bytes_.size() - at < 2 || data[at] != '\r' || data[at + 1] != '\n') return std::nullopt;
      at += 2;
    }
  }
  return std::string_view(data + first, at - first);
}

std::string LineList::ToBytes() const {
  if (const std::optional<std::string_view> view = ByteView()) return std::string(*view);
  std::string out;
  out.reserve(liveBytes_);
  for (size_t i = 0; i < count_; ++i) {
    out.append(AsBytes(View(i)));
    out.append(kLineEnd);
  }
  // Without a final line end the last line stays bare, unless it is empty:
  // an empty last line written bare would vanish on the next read.
  if (!finalLineEnd_ && count_ > 0 && !View(count_ - 1).empty()) {
    out.resize(out.size() - kLineEnd.size());
  }
  return out;
}

bool operator==(const LineList& a, const LineList& b) {
  if (a.Count() != b.Count() || a.finalLineEnd_ != b.finalLineEnd_) return false;
  for (size_t i = 0; i < a.Count(); ++i) {
    if (a.View(i) != b.View(i)) return false;
  }
  return true;
}

bool LineReader::Next(std::string_view& line) {
  const size_t size = bytes_.size();
  if (pos_ >= size) return false;
  const char* const data = bytes_.data();
  const size_t end = FindLineEnd(data, pos_, size);
  line = bytes_.substr(pos_, end - pos_);
  if (end == size) {
    pos_ = size;
  } else {
    pos_ = (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
  }
  return true;
}

FileLineReader::FileLineReader(FileReader& file, size_t partSize, size_t longest)
    : file_(file),
      longest_(longest),
      buffer_(longest == kNoLimit ? std::max<size_t>(partSize, 2) : partSize + longest + 2, '\0') {}

bool FileLineReader::ReadMore() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  // With a longest line, what is kept is at most a longest line and its CR:
  // the room never fills.
  if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
  const Result<size_t> n =
      file_.Read(std::span<char>(buffer_.data() + end_, buffer_.size() - end_));
  if (!n) failure_ = n.status();
  if (!n || *n == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += *n;
  return true;
}

bool FileLineReader::SkipByteOrderMark() {
  started_ = true;
  // The mark may come over several parts.
  while (end_ < Utf8ByteOrderMark.size() && ReadMore()) {
  }
  if (Failed()) return false;
  if (std::string_view(buffer_.data(), end_).starts_with(Utf8ByteOrderMark)) {
    begin_ = scanned_ = Utf8ByteOrderMark.size();
  }
  return true;
}

void FileLineReader::TakeLineEnd(size_t at) {
  const bool crLf = buffer_[at] == '\r' && at + 1 < end_ && buffer_[at + 1] == '\n';
  begin_ = scanned_ = at + (crLf ? 2 : 1);
}

bool FileLineReader::SkipRestOfLine() {
  for (;;) {
    size_t at = FindLineEnd(buffer_.data(), scanned_, end_);
    if (at == end_) {
      // Nothing of the line is kept.
      begin_ = scanned_ = end_;
      if (ReadMore()) continue;
      return !Failed();
    }
    if (buffer_[at] == '\r' && at + 1 == end_ && !atEnd_) {
      // A CR that ends what was read may have its LF in the next part: it
      // is kept, alone, and more is read after it.
      begin_ = scanned_ = at;
      (void)ReadMore();
      if (Failed()) return false;
      at = begin_;
    }
    TakeLineEnd(at);
    return true;
  }
}

bool FileLineReader::Next(std::string_view& line) {
  if (Failed()) return false;
  if (!started_ && !SkipByteOrderMark()) return false;
  if (cut_) {
    cut_ = false;
    if (!SkipRestOfLine()) return false;
  }
  for (;;) {
    // A line end right after a longest line still ends it whole.
    const bool bounded = longest_ != kNoLimit && end_ - begin_ > longest_;
    const size_t to = bounded ? begin_ + longest_ + 1 : end_;
    const size_t at = FindLineEnd(buffer_.data(), scanned_, to);
    // A CR at the end of what was read may have its LF in the next part.
    const bool lastCr = at + 1 == end_ && buffer_[at] == '\r' && !atEnd_;
    if (at < to && !lastCr) {
      line = std::string_view(buffer_.data() + begin_, at - begin_);
      TakeLineEnd(at);
      return true;
    }
    if (bounded && at == to) {
      line = std::string_view(buffer_.data() + begin_, longest_);
      scanned_ = begin_ + longest_;
      cut_ = true;
      return true;
    }
    scanned_ = lastCr ? at : end_;
    if (ReadMore()) continue;
    if (Failed()) return false;
    if (scanned_ < end_) continue;  // the CR kept back ends a line
    if (begin_ == end_) return false;
    line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    begin_ = scanned_ = end_;
    return true;
  }
}

}  // namespace tarnix
