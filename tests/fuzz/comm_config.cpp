// "comm.config": the connection settings file.
#include "comm/CCommConfig.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    CCommConfig settings;
    // Input that does not read is ignored; only settings that read must then write and read back.
    if (!settings.ReadCommConfig(Fuzz::WriteScratchFile(QStringLiteral("comm.config"), Fuzz::Bytes(data, size))))
        return 0;
    const QString first = Fuzz::WriteScratchFile(QStringLiteral("first.config"), {});
    if (!WriteCommConfig(settings, first))
        Fuzz::Fail("settings that were read cannot be written");
    CCommConfig again;
    if (!again.ReadCommConfig(first))
        Fuzz::Fail("written settings do not read");
    const QString second = Fuzz::WriteScratchFile(QStringLiteral("second.config"), {});
    if (!WriteCommConfig(again, second))
        Fuzz::Fail("settings read back cannot be written");
    // Two writes are compared, not the input with a write, so the input's own layout may differ
    // while the writer must give the same file again.
    Fuzz::RequireSameBytes(Fuzz::ReadFile(first), Fuzz::ReadFile(second), "comm.config");
    return 0;
}
