#include "core/linelist.h"

#include <algorithm>
#include <cstring>

namespace tarnix {

LineList LineList::FromBytes(std::string_view bytes) {
  LineList list;
  if (bytes.empty()) return list;

  const char* const data = bytes.data();
  const size_t size = bytes.size();
  // One slot per LF covers LF and CR LF files exactly; lone CRs grow the vector.
  list.lines_.reserve(static_cast<size_t>(std::count(data, data + size, '\n')) + 1);

  // nextLf and nextCr are the next LF and CR at or after pos (size when none);
  // each is searched again only once pos has passed it, so every byte is
  // looked at a bounded number of times.
  size_t pos = 0;
  size_t nextLf = 0;
  size_t nextCr = 0;
  auto find = [&](char c, size_t from) -> size_t {
    const void* hit = std::memchr(data + from, c, size - from);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : size;
  };
  nextLf = find('\n', 0);
  nextCr = find('\r', 0);
  while (pos < size) {
    if (nextLf < pos) nextLf = find('\n', pos);
    if (nextCr < pos) nextCr = find('\r', pos);
    const size_t end = std::min(nextLf, nextCr);
    list.lines_.emplace_back(data + pos, end - pos);
    if (end == size) {
      list.finalLineEnd_ = false;
      return list;
    }
    // CR LF is one line end; a lone CR or a lone LF is one too.
    pos = (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
  }
  list.finalLineEnd_ = true;
  return list;
}

std::string LineList::ToBytes() const {
  size_t total = 0;
  for (const Text& line : lines_) total += line.size() + 2;
  std::string out;
  out.reserve(total);
  for (const Text& line : lines_) {
    out += line;
    out += "\r\n";
  }
  // Without a final line end the last line stays bare, unless it is empty:
  // an empty last line written bare would vanish on the next read.
  if (!finalLineEnd_ && !lines_.empty() && !lines_.back().empty()) out.resize(out.size() - 2);
  return out;
}

}  // namespace tarnix
