#pragma once
#include <QByteArray>
#include <QString>

#include <variant>

// Hand-built PMW project files: zero bytes with the PLC type code at offset 254 and NOP words (FF FF) over
// the largest program area that fits.
class PmwImage {
public:
    explicit PmwImage(int typeCode = 0, qsizetype fileSize = 4415);
    // An image of exactly these bytes.
    static PmwImage FromBytes(const QByteArray& bytes);

    // Places bytes, given as hexadecimal text ("00 24 0F 00"), at an offset into the program area.
    PmwImage& Program(const char* hex, qsizetype areaOffset = 0);
    const QByteArray& Bytes() const { return m_bytes; }

    // Writes the image to a file and returns its path.
    QString WriteTo(const QString& folder, const QString& name = QStringLiteral("program.pmw")) const;

private:
    QByteArray m_bytes;
};

QByteArray FromHex(const char* hex);

// The decoder's IL text for an image, or the text of the error it threw.
struct ConvertResult {
    bool ok = false;
    QByteArray text;
    QString error;
};
ConvertResult ConvertImage(const PmwImage& image);
