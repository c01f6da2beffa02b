// PMW project files, as the converter library decodes them into IL text and the PMW import goes on to import
// that text. PMW files are only read, so there is nothing to round-trip; the decoder must end with text or its
// own error, never a fault, and what the import then accepts the project must store and read back. The import's
// cost grows with the program, so only programs of a few dozen instructions go on to it, as the seeds are: the
// import does with a long program what it does with short ones, and takes any length in the IL import and PMW
// import targets.
#include "platform/TextCodec.h"
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ImportCheck.h"

using Harnox::CMyException;
using Harnox::CPmwConverter;

namespace {
constexpr qsizetype kLongestImported = 64;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    const QString path = Fuzz::WriteScratchFile(QStringLiteral("input.pmw"), Fuzz::Bytes(data, size));
    CPmwConverter converter;
    try {
        if (!converter.Convert(path))
            return 0;
    } catch (const CMyException&) {
        return 0;
    }
    if (converter.GetIlText().count('\n') < kLongestImported)
        Fuzz::ImportAndStore(TextCodec::FromAnsi(converter.GetIlText()));
    return 0;
}
