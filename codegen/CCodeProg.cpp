/*
 * Stores, loads and writes one user C file. Its name, kind and raw bytes travel through the
 * archive. On load the name gets its kind's extension and must be a plain file name, since the
 * build writes the file under it.
 */
#include "codegen/CCodeProg.h"

#include "codegen/DefaultCodeText.h"
#include "codegen/UserCodeNames.h"
#include "platform/Archive.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "project/ArchiveDocument.h"

IMPLEMENT_SERIAL_CLASS(CCodeProg, CObject, 0)

namespace {

constexpr int kFirstVersionWithKind = 6;

} // namespace

void CCodeProg::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The byte count goes before the bytes so loading knows how many to read.
        ar << m_name << m_kind << m_source.Size();
        m_source.WriteBytes(ar);
        return;
    }
    m_name = ar.ReadString();
    if (ArchiveFormatVersion(ar) >= kFirstVersionWithKind)
        m_kind = ar.ReadInt32();
    m_source.ReadBytes(ar, ar.ReadUInt32());
    // The extension is fixed before the plain-name check, so the check sees the final name.
    FixExtension();
    if (!IsPlainFileName(m_name))
        throw CArchiveException(CArchiveException::Cause::BadValue,
                                QStringLiteral("The C file name \"%1\" is not a plain file name").arg(m_name));
}

bool CCodeProg::FixExtension() {
    const QString extension = m_kind == SourceFile ? QStringLiteral(".c") : QStringLiteral(".h");
    if (!m_name.endsWith(extension, Qt::CaseInsensitive))
        m_name += extension;
    return true;
}

void CCodeProg::InitSource(const QString& modelPath) {
    m_source.SetBytes(TextCodec::ToOem(DefaultCodeText(*this, modelPath)));
}

bool CCodeProg::WriteCodeFile(const QString& folder, const CCodeProg& prog) {
    if (!IsPlainFileName(prog.GetName()))
        return false;
    return SaveFile::WriteBytes(folder + QLatin1Char('/') + prog.GetName(), prog.Source().Bytes());
}
