#include "platform/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// One iconv conversion descriptor per call: iconv_t is not safe to share between threads.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~IconvHandle() { iconv_close(m_cd); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Converts one unit of input at a time on failure, so a bad unit costs one '?' and conversion goes on.
QByteArray Convert(const char* to, const char* from, const char* data, size_t size, size_t unit, const char* bad,
                   size_t badSize) {
    IconvHandle cd(to, from);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(size * 2 + 8));
    char buffer[4096];
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: skip one unit and write the replacement.
        size_t skip = std::min(unit, inLeft);
        in += skip;
        inLeft -= skip;
        out.append(bad, static_cast<qsizetype>(badSize));
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

// ASCII is the code page's first 128 characters: such text needs no conversion.
template <class Unit> bool IsAscii(const Unit* units, qsizetype count) {
    return std::all_of(units, units + count, [](Unit unit) { return unit < 0x80; });
}

} // namespace

namespace TextCodec {

QByteArray ToGbk(const QString& text) {
    if (IsAscii(text.utf16(), text.size()))
        return text.toLatin1();
    // UTF-16 units; a surrogate pair the code page lacks is skipped as two units, giving "??" - acceptable
    // because GBK has no characters outside the basic plane.
    return Convert("CP936", "UTF-16LE", reinterpret_cast<const char*>(text.utf16()),
                   static_cast<size_t>(text.size()) * 2, 2, "?", 1);
}

QString FromGbk(const QByteArray& bytes) {
    if (IsAscii(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()))
        return QString::fromLatin1(bytes);
    static const char16_t question = u'?';
    QByteArray utf16 = Convert("UTF-16LE", "CP936", bytes.constData(), static_cast<size_t>(bytes.size()), 1,
                               reinterpret_cast<const char*>(&question), 2);
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

} // namespace TextCodec
