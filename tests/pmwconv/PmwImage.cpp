/*
 * Builds PMW byte images, writes them to disk, and runs the decoder on them directly. The
 * constructor lays down zero bytes, the type code at offset 254, and FF bytes over the program
 * area clipped to the file size. Program then overwrites bytes inside that area, and WriteTo saves
 * the image. ConvertImage writes the image to a temporary folder and converts it, turning a
 * CMyException into error text.
 */
#include "tests/pmwconv/PmwImage.h"

#include "platform/TextCodec.h"
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Harnox::CMyException;
using Harnox::CPmwConverter;

namespace {
constexpr qsizetype kTypeCodeOffset = 254;
}

QByteArray FromHex(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

PmwImage::PmwImage(int typeCode, qsizetype fileSize) : m_bytes(fileSize, '\0') {
    // Files of 254 bytes or fewer have no room for the type code and keep only zeros.
    if (fileSize > kTypeCodeOffset)
        m_bytes[kTypeCodeOffset] = char(typeCode);
    // The FF fill stops at whichever comes first, the end of the file or the end of the large
    // area.
    const qsizetype areaEnd = std::min<qsizetype>(fileSize, CPmwConverter::kAreaOffset + CPmwConverter::kLargeAreaSize);
    for (qsizetype i = CPmwConverter::kAreaOffset; i < areaEnd; ++i)
        m_bytes[i] = char(0xFF);
}

PmwImage PmwImage::FromBytes(const QByteArray& bytes) {
    // Size 0 so that no fill is done before the bytes are replaced.
    PmwImage image(0, 0);
    image.m_bytes = bytes;
    return image;
}

PmwImage& PmwImage::Program(const char* hex, qsizetype areaOffset) {
    const QByteArray bytes = FromHex(hex);
    m_bytes.replace(CPmwConverter::kAreaOffset + areaOffset, bytes.size(), bytes);
    return *this;
}

QString PmwImage::WriteTo(const QString& folder, const QString& name) const {
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(m_bytes), m_bytes.size());
    return path;
}

ConvertResult ConvertImage(const PmwImage& image) {
    // The temporary folder is deleted when this function returns, after the conversion has
    // finished reading the file.
    QTemporaryDir folder;
    const QString path = image.WriteTo(folder.path());
    ConvertResult result;
    CPmwConverter converter;
    try {
        // The text is read only if Convert did not throw. ok false with an empty error means
        // Convert returned false.
        result.ok = converter.Convert(path);
        result.text = converter.GetIlText();
    } catch (const CMyException& error) {
        // The exception message is ANSI bytes and is converted to QString here.
        result.error = TextCodec::FromAnsi(error.Message());
    }
    return result;
}
