#include "pmwconv/PMW2IL.h"

#include "platform/PromptPort.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"

#include <QFile>

using Harnox::CMyException;

namespace {

constexpr unsigned kMessageBufferSize = 256;

// Replaces the file only once the whole text is written, so a failed write leaves an earlier file as it was;
// in a folder that allows no new file, an existing file is written in place.
void WriteIlFile(const QString& path, const QByteArray& text) {
    QString error;
    if (!SaveFile::WriteBytes(path, text, SaveFile::Mode::AtomicOrInPlace, &error))
        throw CMyException::FromFileError(path, error);
}

void ShowError(const CMyException& error) noexcept {
    try {
        char buffer[kMessageBufferSize] = {};
        error.GetErrorMessage(buffer, kMessageBufferSize - 1);
        PromptPort::MessageBox(TextCodec::FromAnsi(QByteArray(buffer)), MB_OK);
    } catch (...) {
        // Nothing may leave the library, not even a failed message box.
    }
}

} // namespace

int PMW2IL(const char* pmwPath, const char* ilPath) {
    if (pmwPath == nullptr || ilPath == nullptr)
        return 0;
    try {
        // The caller passes 8-bit paths; file names on Linux are in the locale's encoding (UTF-8), not in the
        // ANSI code page of file contents, so they are decoded as file names.
        const QString source = QFile::decodeName(pmwPath);
        const QString target = QFile::decodeName(ilPath);
        Harnox::CPmwConverter converter;
        converter.Convert(source);
        WriteIlFile(target, converter.GetIlText());
        return 1;
    } catch (const CMyException& error) {
        ShowError(error);
    } catch (const std::exception& error) {
        ShowError(CMyException(QByteArray(error.what())));
    } catch (...) {
    }
    return 0;
}
