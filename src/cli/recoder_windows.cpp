#include <cstring>

#include "cli/recoder.h"
#include "core/encoding.h"

namespace tarnix::cli {

Recoder::Recoder(const char* targetEncoding)
    : utf8_(std::strcmp(targetEncoding, "UTF-8") == 0 ||
            std::strcmp(targetEncoding, "utf-8") == 0) {}

Recoder::~Recoder() = default;

Recoder Recoder::ForTerminal() { return Recoder("UTF-8"); }

Recoder Recoder::Identity() { return Recoder(); }

std::string Recoder::operator()(std::string_view cp1251) const {
  return utf8_ ? Cp1251ToUtf8(cp1251) : std::string(cp1251);
}

}  // namespace tarnix::cli
