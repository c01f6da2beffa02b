#include "codegen/UserCode.h"

#include "codegen/ResourceText.h"
#include "project/base/OutputLines.h"

#include <QSet>

namespace {

constexpr int kCaseClashString = 768;

} // namespace

void UserCode::Clear() {
    m_codeProgs.Files().RemoveAll();
    m_userInsts.Insts().RemoveAll();
}

bool UserCode::CopyUserSources(const QString& buildDir) const {
    const QString clash = FindCaseClash();
    if (!clash.isEmpty()) {
        AddOutputLine(FormatResourceText(kCaseClashString, {clash}));
        return false;
    }
    for (const CCodeProg* prog : m_codeProgs.Files()) {
        if (!CCodeProg::WriteCodeFile(buildDir, *prog))
            return false;
    }
    for (const CUserInst* inst : m_userInsts.Insts()) {
        if (!inst->ExportSource(buildDir))
            return false;
    }
    return true;
}

QString UserCode::FindCaseClash() const {
    QSet<QString> seen;
    auto clashes = [&seen](const QString& fileName) {
        const QString folded = fileName.toCaseFolded();
        if (seen.contains(folded))
            return true;
        seen.insert(folded);
        return false;
    };
    for (const CCodeProg* prog : m_codeProgs.Files()) {
        if (clashes(prog->GetName()))
            return prog->GetName();
    }
    for (const CUserInst* inst : m_userInsts.Insts()) {
        const QString fileName = inst->GetName() + QStringLiteral(".c");
        if (clashes(fileName))
            return fileName;
    }
    return {};
}
