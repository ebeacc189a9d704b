#include "cli/recoder.h"

#include <langinfo.h>

#include <cerrno>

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
  if (!Converts()) return std::string(cp1251);
  std::string out;
  Convert(cp1251, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

void Recoder::Convert(std::string_view cp1251,
                      const std::function<void(std::string_view)>& sink) const {
  if (!Converts()) {
    if (!cp1251.empty()) sink(cp1251);
    return;
  }
  if (cp1251.empty()) return;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state

  // iconv takes its input as char** but does not write through it.
  char* in = const_cast<char*>(cp1251.data());
  size_t inLeft = cp1251.size();
  char buffer[256];
  while (inLeft > 0) {
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    const size_t done = iconv(cd_, &in, &inLeft, &to, &toLeft);
    if (to != buffer) sink(std::string_view(buffer, static_cast<size_t>(to - buffer)));
    if (done != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: this byte has no form in the target encoding.
    sink(std::string_view(in, 1));
    ++in;
    --inLeft;
  }
  char* to = buffer;
  size_t toLeft = sizeof buffer;
  iconv(cd_, nullptr, nullptr, &to, &toLeft);
  if (to != buffer) sink(std::string_view(buffer, static_cast<size_t>(to - buffer)));
}

}  // namespace tarnix::cli
