/*
 * Builds and reports the converter's error, whose message is held as 8-bit text. Unicode text goes
 * through the text codec, and a file error becomes the native-separator path, ": " and the reason.
 * GetErrorMessage copies the text into a caller's C buffer.
 */
#include "pmwconv/CMyException.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFileDevice>
#include <algorithm>
#include <cstring>

namespace Harnox {

CMyException::CMyException(QByteArray message) : m_message(std::move(message)) {}

CMyException CMyException::FromText(const QString& text) {
    return CMyException(TextCodec::ToAnsi(text));
}

CMyException CMyException::FromFileError(const QFileDevice& file) {
    return FromFileError(file.fileName(), file.errorString());
}

CMyException CMyException::FromFileError(const QString& path, const QString& reason) {
    return FromText(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
}

bool CMyException::GetErrorMessage(char* buffer, unsigned bufferSize, unsigned* helpContext) const {
    // The help context is zeroed before the buffer check, so it is set even when false is
    // returned.
    if (helpContext != nullptr)
        *helpContext = 0;
    if (buffer == nullptr || bufferSize == 0)
        return false;
    // One byte is kept for the terminator. With bufferSize 4 and the message "abcdef", three bytes
    // are copied and buffer[3] is zero.
    const auto count = std::min<qsizetype>(m_message.size(), bufferSize - 1);
    std::memcpy(buffer, m_message.constData(), count);
    buffer[count] = '\0';
    return true;
}

} // namespace Harnox
