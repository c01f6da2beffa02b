/*
 * Owns the project's user C files in order and adds new ones: blank placeholders at a chosen
 * place, or the default USER.H and USER.C when they are missing.
 */
#include "codegen/CCodeProgCollection.h"

IMPLEMENT_SERIAL_CLASS(CCodeProgCollection, CObject, 0)

void CCodeProgCollection::Serialize(CArchive& ar) {
    m_files.Serialize(ar);
}

CCodeProg* CCodeProgCollection::NewCodeProg(CCodeProg* before) {
    auto prog = std::make_unique<CCodeProg>();
    prog->SetName(QStringLiteral("***"));
    // A null `before` inserts before the end, which appends.
    const auto position = before ? m_files.Find(before) : m_files.end();
    return *m_files.InsertBefore(position, std::move(prog));
}

bool CCodeProgCollection::AddMissingUserFiles(const QString& modelPath) {
    // The header is added before the source, so a project lacking both ends with USER.H, then
    // USER.C.
    const bool headerMissing = !HasFile(QStringLiteral("USER.H"), CCodeProg::HeaderFile);
    if (headerMissing)
        AddUserFile(QStringLiteral("USER.H"), CCodeProg::HeaderFile, modelPath);
    const bool sourceMissing = !HasFile(QStringLiteral("USER.C"), CCodeProg::SourceFile);
    if (sourceMissing)
        AddUserFile(QStringLiteral("USER.C"), CCodeProg::SourceFile, modelPath);
    return headerMissing || sourceMissing;
}

CCodeProg* CCodeProgCollection::FindByName(const QString& name, Qt::CaseSensitivity cs) const {
    // The caller picks case sensitivity; e.g. Qt::CaseInsensitive makes user.c match USER.C.
    for (CCodeProg* prog : m_files) {
        if (prog->GetName().compare(name, cs) == 0)
            return prog;
    }
    return nullptr;
}

bool CCodeProgCollection::HasFile(const QString& name, qint32 kind) const {
    for (const CCodeProg* prog : m_files) {
        // Unlike FindByName, this check is exact in case and kind: a "user.h", or a source file
        // named USER.H, does not count, so USER.H is added.
        if (prog->GetName() == name && prog->GetKind() == kind)
            return true;
    }
    return false;
}

void CCodeProgCollection::AddUserFile(const QString& name, qint32 kind, const QString& modelPath) {
    CCodeProg* prog = NewCodeProg(nullptr);
    prog->SetName(name);
    prog->SetKind(kind);
    prog->InitSource(modelPath);
}
