/*
 * Loads and stores a user instruction, writes its C source out for a build, and enters it into or
 * takes it out of the model's type tables. Loading checks the names as soon as they are read and
 * the parameter count once the parameters are in, so a damaged archive stops with
 * CArchiveException. Export refuses a name that is no plain file name. Registration and
 * unregistration act only on ids in the user-instruction range, so both touch the same three
 * tables for the same instructions.
 */
#include "codegen/CUserInst.h"

#include "codegen/GenerateSkeleton.h"
#include "codegen/ResourceText.h"
#include "codegen/UserCodeNames.h"
#include "codegen/UserInstTypeTables.h"
#include "ladder/CModelCollection.h"
#include "ladder/NodeTypeIds.h"
#include "platform/Archive.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "project/ArchiveDocument.h"
#include "project/CConfigCollection.h"
#include "project/base/InstName.h"
#include "project/base/OemText.h"
#include "project/base/OutputLines.h"

IMPLEMENT_SERIAL_CLASS(CUserInst, CObject, 0)

namespace {

// The format version from which an instruction carries a protection record and its lock.
constexpr int kFirstVersionWithProtection = 9;
constexpr qint32 kProtectionRecord = 1;
constexpr int32_t kBoxWireType = 2;
constexpr int kNoEntryString = 762;
constexpr int kAmbiguousEntryString = 763;
const QString kEntryName = QStringLiteral("MacroEntry");

} // namespace

void CUserInst::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The source size goes before the protection record and lock, and the bytes go after them;
        // loading reads in the same order.
        ar << m_name << m_comment << quint8(m_pulse ? 1 : 0) << m_id << m_functionName << m_source.Size()
           << kProtectionRecord;
        StoreLock(ar);
        m_source.WriteBytes(ar);
        m_params.Serialize(ar);
        return;
    }
    m_name = ar.ReadString();
    m_comment = ar.ReadString();
    m_pulse = ar.ReadUInt8() != 0;
    m_id = ar.ReadInt32();
    m_functionName = ar.ReadString();
    CheckNames();
    const quint32 sourceSize = ar.ReadUInt32();
    // Cleared before the version check, so an instruction from an archive older than version 9,
    // which has no lock, loads unprotected.
    SetProtected(0);
    if (ArchiveFormatVersion(ar) >= kFirstVersionWithProtection) {
        // The protection record is read and ignored; storing always writes 1.
        ar.ReadInt32();
        LoadLock(ar);
    }
    m_source.ReadBytes(ar, sourceSize);
    m_params.Serialize(ar);
    // The generated call hands the operands over in 32 descriptors.
    if (m_params.GetCount() > kMaxParams)
        throw CArchiveException(CArchiveException::Cause::BadValue,
                                QStringLiteral("User instruction %1 has more than 32 parameters").arg(m_name));
}

void CUserInst::CheckNames() const {
    if (!IsValidInstName(m_name))
        throw CArchiveException(CArchiveException::Cause::BadValue,
                                QStringLiteral("The user instruction name \"%1\" is not valid").arg(m_name));
    if (!IsUserFunctionName(m_functionName))
        throw CArchiveException(
            CArchiveException::Cause::BadValue,
            QStringLiteral("The function name \"%1\" of user instruction %2 is not valid").arg(m_functionName, m_name));
}

void CUserInst::InitSource() {
    m_source.SetBytes(TextCodec::ToOem(GenerateSkeleton(*this)));
}

bool CUserInst::ExportSource(const QString& buildFolder) const {
    if (!IsPlainFileName(m_name))
        return false;
    // A source whose entry cannot be renamed leaves an empty file, as an instruction without source does.
    bool renamed = true;
    QString text;
    if (m_source.HasSource())
        text = TextCodec::FromAnsi(m_source.Bytes());
    // When the two names are equal, the source is written as it stands.
    if (m_source.HasSource() && m_name != m_functionName) {
        // Substrings are counted, so a longer identifier that contains "MacroEntry" counts as
        // well; two hits, for example, give the ambiguous message and an empty file.
        const qsizetype entries = text.count(kEntryName);
        renamed = entries == 1;
        if (renamed) {
            text.replace(kEntryName, m_functionName);
        } else {
            AddOutputLine(FormatResourceText(entries == 0 ? kNoEntryString : kAmbiguousEntryString, {m_name}));
            text.clear();
        }
    }
    const QString path = buildFolder + QLatin1Char('/') + m_name + QStringLiteral(".c");
    // The file is written even after a failed rename, so the result is false even though an empty
    // file exists.
    return SaveFile::Write(path, [&text](QIODevice& file) { return WriteOemText(text, file); }) && renamed;
}

bool CUserInst::RegisterTypes(UserInstTypeTables& tables) const {
    if (!HasUserId())
        return true;
    auto nodeType = std::make_unique<CLadderNodeType>();
    nodeType->ID = m_id;
    nodeType->Name = m_name;
    nodeType->Discription = m_comment;
    nodeType->Category = QStringLiteral("UserInstNode");
    nodeType->WireType = kBoxWireType;
    auto instType = std::make_unique<CInstType>();
    instType->ID = m_id;
    instType->Name = m_name;
    instType->Function = m_functionName;
    instType->Pulse = m_pulse;
    for (const CUserInstPara* para : m_params) {
        // Each table gets its own parameter type; only the node's copy is named with the parameter
        // comment.
        std::unique_ptr<CParaType> nodeParam = tables.MakeParaType(*para);
        nodeParam->Name = para->Comment;
        nodeType->Params.push_back(std::move(nodeParam));
        instType->Params.push_back(tables.MakeParaType(*para));
    }
    tables.Catalogs().LadderNodeTypeTable.Add(std::move(nodeType));
    tables.Catalogs().InstTypeTable.Add(std::move(instType));
    // The model is keyed by the same id as both type entries, and UnregisterTypes removes all
    // three by that id.
    auto model = std::make_unique<CLadderNodeModel>(m_id);
    model->SetName(m_name);
    model->BuildSymbol();
    tables.Models().AppendModel(std::move(model));
    return true;
}

bool CUserInst::UnregisterTypes(UserInstTypeTables& tables) const {
    if (!HasUserId())
        return true;
    tables.Catalogs().LadderNodeTypeTable.RemoveByID(m_id);
    tables.Catalogs().InstTypeTable.RemoveInstType(m_id);
    tables.Models().RemoveModel(m_id);
    return true;
}

bool CUserInst::HasUserId() const {
    return NodeTypeId::IsUserInstruction(m_id);
}
