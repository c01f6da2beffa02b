// PMW project files, as the converter library decodes them into IL text and the PMW import goes on to import
// that text. PMW files are only read, so there is nothing to round-trip; the decoder must end with text or its
// own error, never a fault, and what the import then accepts the project must store and read back.
#include "platform/TextCodec.h"
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ImportCheck.h"

using Harnox::CMyException;
using Harnox::CPmwConverter;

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
    Fuzz::ImportAndStore(TextCodec::FromAnsi(converter.GetIlText()));
    return 0;
}
