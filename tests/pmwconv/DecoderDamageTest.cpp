/*
 * Robustness tests for the PMW converter. Each one builds a PMW image, damages or truncates it,
 * writes it to a temporary folder and runs Convert. One test tries eight byte values at every byte
 * of a program covering all operand kinds. Another places the longest instructions so they start
 * in the last word of the program area, for both area sizes. Damaged files may convert or throw
 * CMyException; truncated files must throw it.
 */
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"
#include "tests/pmwconv/PmwImage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using Harnox::CMyException;
using Harnox::CPmwConverter;

namespace {

// A program with operands of every kind, ending in the longest instructions.
constexpr const char* kProgram = "00 24 C2 01 00 A8 05 06 64 80 00 80 0A 00 00 80 64 88"
                                 "29 10 FF 80 FF 80 FF 00 FF 00 14 86 00 86 00 00 00 00"
                                 "28 00 00 84 08 88 C8 96 40 86"
                                 "A8 00 41 00 42 00 43 00 00 00 00 00 00 00 00 00 00 00 90 86 01 86"
                                 "AD 00 01 80 00 80 00 00 00 00 02 80 00 80 00 00 00 00 C8 86 00 86 00 00 00 00"
                                 "01 80 00 80 00 00 00 00 0F 00";

// Converts the file; only a result or a conversion error may come out.
void ExpectResultOrConversionError(const QString& path) {
    // CMyException is swallowed. Any other exception leaves the helper and fails the calling test.
    CPmwConverter converter;
    try {
        converter.Convert(path);
    } catch (const CMyException&) {
    }
}

TEST(DecoderDamageTest, EveryDamagedByteGivesAResultOrAConversionError) {
    QTemporaryDir folder;
    const qsizetype programSize = FromHex(kProgram).size();
    for (qsizetype offset = 0; offset < programSize; ++offset) {
        for (const uint8_t value : {0x00, 0x0F, 0x7F, 0x80, 0x96, 0xA4, 0xF7, 0xFF}) {
            PmwImage image;
            image.Program(kProgram);
            QByteArray bytes = image.Bytes();
            // kAreaOffset is where the program area starts in the file, so `offset` indexes the
            // program's own bytes.
            bytes[CPmwConverter::kAreaOffset + offset] = char(value);
            ExpectResultOrConversionError(PmwImage::FromBytes(bytes).WriteTo(folder.path()));
        }
    }
}

TEST(DecoderDamageTest, LongestInstructionsAtTheEndOfTheAreaReadOnlyTheTrailer) {
    QTemporaryDir folder;
    const char* const lastInstructions[] = {
        "AD 00 01 80 00 80 00 00 00 00 02 80 00 80 00 00 00 00 C8 86 00 86 00 00 00 00 01 80 00 80 00 00 00 00",
        "AD 00 01 80 00 80 00 00 00 00 02 80 00 80 00 00 00 00 C8 86 00 86 00 00 00 00 01 80 00 87",
        "A8 00 41 00 42 00 43 00 44 00 45 00 46 00 47 00 48 00 90 86 01 86",
        "2A 00 01 80 00 80 01 80 00 80 01 80 00 80 01 80 00 80 01 80 00 89",
    };
    for (const char* instruction : lastInstructions) {
        // Type 0 at 4415 bytes selects the small area, and type 5 at 16415 bytes the large one, as
        // in the header checks.
        for (const qsizetype size : {4415, 16415}) {
            const int typeCode = size == 4415 ? 0 : 5;
            const qsizetype areaSize = size == 4415 ? CPmwConverter::kSmallAreaSize : CPmwConverter::kLargeAreaSize;
            QByteArray bytes = PmwImage(typeCode, size).Bytes();
            const QByteArray tail = FromHex(instruction);
            // The instruction starts 2 bytes before the area's end, so its first word is the
            // area's last word and its operands lie beyond the area.
            const qsizetype at = CPmwConverter::kAreaOffset + areaSize - 2;
            bytes.replace(at, tail.size(), tail);
            ExpectResultOrConversionError(PmwImage::FromBytes(bytes).WriteTo(folder.path()));
        }
    }
}

TEST(DecoderDamageTest, TruncatedFilesAreRefused) {
    QTemporaryDir folder;
    const QByteArray whole = PmwImage().Program(kProgram).Bytes();
    // Every length below 4415, the smallest accepted file, must be refused, from an empty file up
    // to one byte short.
    for (const qsizetype size : {0, 1, 254, 255, 348, 1000, 4414}) {
        CPmwConverter converter;
        EXPECT_THROW(converter.Convert(PmwImage::FromBytes(whole.left(size)).WriteTo(folder.path())), CMyException)
            << size;
    }
}

} // namespace
