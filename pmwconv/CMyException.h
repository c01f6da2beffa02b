#pragma once
#include <QByteArray>
#include <QString>

#include <exception>

class QFileDevice;

namespace Harnox {

// A conversion error of the converter library: the 8-bit (ANSI code page) text that the export shows.
class CMyException : public std::exception {
public:
    explicit CMyException(QByteArray message);
    // The text given as Unicode, stored in the ANSI code page.
    static CMyException FromText(const QString& text);
    // The file's name and its last error.
    static CMyException FromFileError(const QFileDevice& file);
    // The file's path and the reason it could not be used.
    static CMyException FromFileError(const QString& path, const QString& reason);

    const QByteArray& Message() const { return m_message; }
    // Copies the text into the buffer, cut to bufferSize - 1 bytes and zero-terminated; no help context.
    bool GetErrorMessage(char* buffer, unsigned bufferSize, unsigned* helpContext = nullptr) const;
    const char* what() const noexcept override { return m_message.constData(); }

private:
    QByteArray m_message;
};

} // namespace Harnox
