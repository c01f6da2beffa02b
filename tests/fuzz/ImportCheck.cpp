#include "tests/fuzz/ImportCheck.h"

#include "codegen/CLogicProgGenerator.h"
#include "ladder/CLogicProg.h"
#include "ladder/NetworkStream.h"
#include "platform/ArchiveException.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

namespace Fuzz {

void ImportAndStore(const QString& ilText) {
    static ProjectContext context(SeedProjectPath());
    CObjectList<CLogicProg> units;
    CLogicProgGenerator generator(ilText, context.Document().GetConfigCollection().InstTypeTable);
    if (!generator.GeneratePrograms(units))
        return;
    for (CLogicProg* unit : units) {
        for (CNetwork* network : unit->GetNetworks()) {
            QByteArray written;
            try {
                written = NetworkStream::WriteNetwork(*network);
            } catch (const CArchiveException&) {
                Fail("the import made a network the project cannot store");
            }
            try {
                RequireSameBytes(written, NetworkStream::WriteNetwork(*NetworkStream::ReadNetwork(written)),
                                 "imported network");
            } catch (const std::exception&) {
                Fail("an imported network does not read back");
            }
        }
    }
}

} // namespace Fuzz
