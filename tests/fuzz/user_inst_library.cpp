// ".uInstlib" user-instruction library files, read in the context of the seed project's model.
#include "codegen/CUserInst.h"
#include "codegen/UserInstLibrary.h"
#include "platform/ArchiveException.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"

#include <QBuffer>

namespace {

// Reads a library from the given bytes and writes the instructions it returned back out. The copy
// into input gives the QBuffer an array it may point at, since QBuffer takes a non-const pointer.
QByteArray Rewrite(const QByteArray& bytes) {
    QByteArray input = bytes;
    QBuffer source(&input);
    source.open(QIODevice::ReadOnly);
    CObjectList<CUserInst> insts = UserInstLibrary::Read(source);
    std::vector<CUserInst*> list(insts.begin(), insts.end());
    QByteArray written;
    QBuffer target(&written);
    target.open(QIODevice::WriteOnly);
    UserInstLibrary::Write(target, list);
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    // Built once per fuzzing process, so the seed project's model stays loaded for every input
    // that follows.
    static ProjectContext context(SeedProjectPath());
    QByteArray first;
    // A first read that throws means the input was refused, which is an accepted outcome rather
    // than a failure.
    try {
        first = Rewrite(Fuzz::Bytes(data, size));
    } catch (const CArchiveException&) {
        return 0;
    }
    // Bytes this code wrote must read again and write identically; a throw at this point means
    // written output cannot be read back.
    try {
        Fuzz::RequireSameBytes(first, Rewrite(first), "user instruction library");
    } catch (const CArchiveException&) {
        Fuzz::Fail("a written library does not read");
    }
    return 0;
}
