#include "engine/text/ShiftJis.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace engine::ShiftJis {
namespace {

constexpr char kCodePage[] = "CP932";
constexpr char kUtf8[] = "UTF-8";

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes to replace by one '?' at an unconvertible UTF-8 sequence: the whole sequence when it is
// well formed (a character code page 932 lacks), else the lead and its continuation bytes.
std::size_t Utf8Skip(const char* p, std::size_t left) {
  const auto lead = static_cast<unsigned char>(p[0]);
  std::size_t want = 1;
  if (lead >= 0xC2 && lead <= 0xDF) want = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) want = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) want = 4;
  std::size_t n = 1;
  while (n < want && n < left && IsContinuation(p[n])) ++n;
  return n;
}

// A lead byte with a trail byte in range forms one (unmapped) character; anything else is one
// bad byte.
std::size_t Cp932Skip(const char* p, std::size_t left) {
  const auto lead = static_cast<unsigned char>(p[0]);
  const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  if (!isLead || left < 2) return 1;
  const auto trail = static_cast<unsigned char>(p[1]);
  return ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC)) ? 2 : 1;
}

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of in; each unconvertible sequence (its length given by skipLength) becomes
  // '?'. False on an unexpected converter error.
  template <class SkipLength>
  bool Convert(std::string_view in, std::string& out, SkipLength skipLength) {
    out.clear();
    out.reserve(in.size() * 2 + 4);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (rc != static_cast<std::size_t>(-1) || error == E2BIG) continue;
      if (error != EILSEQ && error != EINVAL) return false;
      // EILSEQ: not convertible; EINVAL: cut off at the end.
      const std::size_t skip = skipLength(inPtr, inLeft);
      inPtr += skip;
      inLeft -= skip;
      out += '?';
    }
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return false;
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::optional<std::string> Encode(std::string_view utf8) {
  Converter c(kCodePage, kUtf8);
  if (!c.ok()) return std::nullopt;
  std::string out;
  if (!c.Convert(utf8, out, Utf8Skip)) return std::nullopt;
  return out;
}

std::optional<std::string> Decode(std::string_view bytes) {
  Converter c(kUtf8, kCodePage);
  if (!c.ok()) return std::nullopt;
  std::string out;
  if (!c.Convert(bytes, out, Cp932Skip)) return std::nullopt;
  return out;
}

}  // namespace engine::ShiftJis
