// PMW project files, as the converter library decodes them into IL text. PMW files are only read, so
// there is nothing to round-trip; the decoder must end with text or its own error, never a fault.
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"
#include "tests/fuzz/FuzzSupport.h"

using Harnox::CMyException;
using Harnox::CPmwConverter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    const QString path = Fuzz::WriteScratchFile(QStringLiteral("input.pmw"), Fuzz::Bytes(data, size));
    CPmwConverter converter;
    try {
        converter.Convert(path);
    } catch (const CMyException&) {
    }
    return 0;
}
