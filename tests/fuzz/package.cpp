// Download packages (".szd", ".hex" in the hex-package build) as the loader and the transfer utility read them:
// the checks must end in a package or an error, and every part of a package that passes them must lie in it.
#include "project/PackageReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    PackageReader reader;
    if (!reader.ReadBytes(Fuzz::Bytes(data, size)))
        return 0;
    unsigned sum = 0;
    for (int slot = 0; slot < PackageHeader::kSlotCount; ++slot) {
        const QByteArrayView section = reader.Section(slot);
        if (section.size() > qsizetype(size))
            Fuzz::Fail("a section is larger than the package");
        for (const char byte : section)
            sum += uchar(byte);
    }
    // Every byte is read, so a section outside the package would be caught by the address sanitizer.
    static volatile unsigned read;
    read = sum;
    reader.InfoRecord();
    reader.ModuleSlots();
    return 0;
}
