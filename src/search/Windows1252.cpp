#include "search/Windows1252.h"

#include <iconv.h>

#include <memory>
#include <stdexcept>

namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

}  // namespace

std::optional<std::string> ToWindows1252(std::string_view utf8)
{
    if (utf8.empty())
        return std::string();
    const iconv_t cd = iconv_open("CP1252", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("Cannot convert text to Windows-1252");
    const std::unique_ptr<void, IconvCloser> closer(cd);

    // Every character takes one byte in Windows-1252 and at least one in UTF-8.
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPos = out.data();
    std::size_t outLeft = out.size();
    // Without //TRANSLIT an unmappable character fails the call; a count of
    // substitutions above 0 would mean a lossy stand-in, which must not match.
    if (iconv(cd, &in, &inLeft, &outPos, &outLeft) != 0 || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}
