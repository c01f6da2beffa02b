#include "tests/fuzz/ImportCheck.h"

#include "codegen/CLogicProgGenerator.h"
#include "ladder/CLogicProg.h"
#include "ladder/NetworkStream.h"
#include "platform/ArchiveException.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

#include <QHash>
#include <unordered_set>

namespace Fuzz {
namespace {

// What an earlier input showed already, by hash: IL texts imported and checked, and stored networks that read back
// and store again byte for byte. Import, storing and reading are functions of their input in the fixed context,
// so neither needs checking twice; fuzzed inputs repeat most of their text and most of their networks. Forgotten
// when they grow large.
class Seen {
public:
    bool Contains(size_t hash) const { return m_hashes.contains(hash); }
    void Add(size_t hash) {
        if (m_hashes.size() >= kLimit)
            m_hashes.clear();
        m_hashes.insert(hash);
    }

private:
    static constexpr size_t kLimit = 1 << 20;
    std::unordered_set<size_t> m_hashes;
};

void RequireStorable(CNetwork& network, Seen& storedNetworks) {
    QByteArray written;
    try {
        written = NetworkStream::WriteNetwork(network);
    } catch (const CArchiveException&) {
        Fail("the import made a network the project cannot store");
    }
    const size_t hash = qHash(written);
    if (storedNetworks.Contains(hash))
        return;
    try {
        RequireSameBytes(written, NetworkStream::WriteNetwork(*NetworkStream::ReadNetwork(written)),
                         "imported network");
    } catch (const std::exception&) {
        Fail("an imported network does not read back");
    }
    storedNetworks.Add(hash);
}

} // namespace

void ImportAndStore(const QString& ilText) {
    static ProjectContext context(SeedProjectPath());
    static Seen texts;
    static Seen storedNetworks;
    const size_t hash = qHash(ilText);
    if (texts.Contains(hash))
        return;
    CObjectList<CLogicProg> units;
    CLogicProgGenerator generator(ilText, context.Document().GetConfigCollection().InstTypeTable);
    if (generator.GeneratePrograms(units)) {
        for (CLogicProg* unit : units) {
            for (CNetwork* network : unit->GetNetworks())
                RequireStorable(*network, storedNetworks);
        }
    }
    texts.Add(hash);
}

} // namespace Fuzz
