#include "codegen/CUserInst.h"

#include "codegen/GenerateSkeleton.h"
#include "codegen/ResourceText.h"
#include "codegen/UserCodeNames.h"
#include "codegen/UserInstTypeTables.h"
#include "ladder/CModelCollection.h"
#include "platform/Archive.h"
#include "platform/TextCodec.h"
#include "project/CConfigCollection.h"
#include "project/ProjectAccess.h"
#include "project/base/InstName.h"
#include "project/base/OemText.h"
#include "project/base/OutputLines.h"

#include <QFile>

IMPLEMENT_SERIAL_CLASS(CUserInst, CObject, 0)

namespace {

constexpr int kFirstVersionWithProtection = 9;
constexpr qint32 kProtectionRecord = 1;
constexpr int32_t kBoxWireType = 2;
constexpr int kNoEntryString = 762;
constexpr int kAmbiguousEntryString = 763;
const QString kEntryName = QStringLiteral("MacroEntry");

} // namespace

void CUserInst::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_name << m_comment << quint8(m_pulse ? 1 : 0) << m_id << m_functionName << m_source.Size()
           << kProtectionRecord << m_protected;
        if (IsProtected())
            ar.Write(m_verifier.data(), qsizetype(m_verifier.size()));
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
    m_protected = 0;
    if (GetProjectVersion() >= kFirstVersionWithProtection) {
        ar.ReadInt32();
        m_protected = ar.ReadInt32();
        if (IsProtected())
            ar.Read(m_verifier.data(), qsizetype(m_verifier.size()));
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
    QFile file(buildFolder + QLatin1Char('/') + m_name + QStringLiteral(".c"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (!m_source.HasSource())
        return true;
    QString text = TextCodec::FromAnsi(m_source.Bytes());
    if (m_name != m_functionName) {
        const qsizetype entries = text.count(kEntryName);
        if (entries != 1) {
            AddOutputLine(FormatResourceText(entries == 0 ? kNoEntryString : kAmbiguousEntryString, {m_name}));
            return false;
        }
        text.replace(kEntryName, m_functionName);
    }
    return WriteOemText(text, file) && file.flush();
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
        std::unique_ptr<CParaType> nodeParam = tables.MakeParaType(*para);
        nodeParam->Name = para->Comment;
        nodeType->Params.push_back(std::move(nodeParam));
        instType->Params.push_back(tables.MakeParaType(*para));
    }
    tables.Catalogs().LadderNodeTypeTable.Add(std::move(nodeType));
    tables.Catalogs().InstTypeTable.Add(std::move(instType));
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
    return m_id >= kFirstUserId && m_id <= kLastUserId;
}

bool CUserInst::SetPassword(const QString& password, VerifierMaker makeVerifier) {
    if (!IsProtected())
        return true;
    const std::optional<PasswordVerifier::Block> verifier =
        PasswordVerifier::MakeShowingFailure(password, makeVerifier);
    if (!verifier)
        return false;
    m_verifier = *verifier;
    m_password = password;
    return true;
}

bool CUserInst::CheckPassword(const QString& password) {
    if (!IsProtected())
        return true;
    if (!PasswordVerifier::TestShowingFailure(password, m_verifier))
        return false;
    m_password = password;
    return true;
}

void CUserInst::SetProtection(const QString& password, const PasswordVerifier::Block& verifier) {
    m_protected = 1;
    m_password = password;
    m_verifier = verifier;
}

void CUserInst::ClearProtection() {
    m_protected = 0;
    m_password.clear();
    m_verifier.fill(0);
}
