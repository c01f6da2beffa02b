/*
 * Reads and writes the user instruction library file through CArchive in the same order: marker
 * bytes, version, then the instruction list.
 */
#include "codegen/UserInstLibrary.h"

#include "platform/Archive.h"

namespace UserInstLibrary {
namespace {

const QByteArray kMagic = QByteArrayLiteral("uInstLib");
constexpr qint32 kFileVersion = 2;

} // namespace

void Write(QIODevice& device, std::span<CUserInst* const> insts) {
    CArchive ar(device, CArchive::store);
    ar.WriteBytes(kMagic);
    ar << kFileVersion;
    // The count comes before the objects, the layout the object list's Serialize reads back in
    // Read.
    ar.WriteCount(quint32(insts.size()));
    for (CUserInst* inst : insts)
        ar.WriteObject(inst);
    ar.Close();
}

CObjectList<CUserInst> Read(QIODevice& device) {
    CArchive ar(device, CArchive::load);
    // A wrong marker throws before anything else is read.
    if (ar.ReadBytes(kMagic.size()) != kMagic)
        throw CArchiveException(CArchiveException::Cause::BadValue,
                                QStringLiteral("The file is no user instruction library"));
    // The version is read only to move past it, and its value is not compared.
    ar.ReadInt32();
    CObjectList<CUserInst> insts;
    insts.Serialize(ar);
    ar.Close();
    return insts;
}

} // namespace UserInstLibrary
