#include "cli/recoder.h"

#include <langinfo.h>

#include <cerrno>
#include <vector>

namespace tarnix::cli {

namespace {
const iconv_t NoConversion = reinterpret_cast<iconv_t>(-1);
}

Recoder::Recoder(const char* targetEncoding) : cd_(iconv_open(targetEncoding, "CP1251")) {}

Recoder::~Recoder() {
  if (cd_ != NoConversion) iconv_close(cd_);
}

Recoder Recoder::ForTerminal() { return Recoder(nl_langinfo(CODESET)); }

Recoder Recoder::Identity() { return Recoder(); }

std::string Recoder::operator()(std::string_view cp1251) const {
  if (cd_ == NoConversion || cp1251.empty()) return std::string(cp1251);
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state

  std::string out;
  std::vector<char> input(cp1251.begin(), cp1251.end());
  char* in = input.data();
  size_t inLeft = input.size();
  char buffer[256];
  while (inLeft > 0) {
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    const size_t done = iconv(cd_, &in, &inLeft, &to, &toLeft);
    out.append(buffer, static_cast<size_t>(to - buffer));
    if (done != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: this byte has no form in the target encoding.
    out.push_back(*in);
    ++in;
    --inLeft;
  }
  char* to = buffer;
  size_t toLeft = sizeof buffer;
  iconv(cd_, nullptr, nullptr, &to, &toLeft);
  out.append(buffer, static_cast<size_t>(to - buffer));
  return out;
}

}  // namespace tarnix::cli
