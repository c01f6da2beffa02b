// PLC data CSV files as the write-back reads them, against the address types of a shipped model. What it reads,
// the read tool's writer writes again, and reading that gives the same elements.
#include "comm/UserDataCsv.h"
#include "project/CConfigCollection.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ShippedModel.h"

namespace {

const CAddrTypeTable& ShippedAddressTypes() {
    return Fuzz::ShippedModelCatalogs().AddrTypeTable;
}

QByteArray Lines(const std::vector<UserDataElement>& elements) {
    QByteArray lines;
    for (const UserDataElement& element : elements)
        lines += UserDataCsv::Line(element);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    std::vector<UserDataElement> elements;
    UserDataCsv::Read(Fuzz::WriteScratchFile(QStringLiteral("data.csv"), Fuzz::Bytes(data, size)),
                      ShippedAddressTypes(), elements);
    const QByteArray written = Lines(elements);
    std::vector<UserDataElement> again;
    if (!UserDataCsv::Read(Fuzz::WriteScratchFile(QStringLiteral("again.csv"), written), ShippedAddressTypes(), again))
        Fuzz::Fail("written PLC data do not read");
    Fuzz::RequireSameBytes(written, Lines(again), "PLC data CSV");
    return 0;
}
