/*
 * Keeps the project's user C files and user instructions together and puts their sources into the
 * build folder. Every copy is checked first for file names that clash when case is ignored.
 */
#include "codegen/UserCode.h"

#include "codegen/ResourceText.h"
#include "project/base/OutputLines.h"

#include <QSet>

namespace {

// String id of the case clash message.
constexpr int kCaseClashString = 768;

} // namespace

void UserCode::Clear() {
    m_codeProgs.Files().RemoveAll();
    m_userInsts.Insts().RemoveAll();
}

bool UserCode::CopyUserSources(const QString& buildDir) const {
    // The clash check runs before the first write, so a clash leaves the build folder untouched.
    const QString clash = FindCaseClash();
    if (!clash.isEmpty()) {
        ReportCaseClash(clash);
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

bool UserCode::LeavesBuildFileAlone(const QString& buildFileName) const {
    const QString clash = FindCaseClash(buildFileName);
    if (clash.isEmpty())
        return true;
    ReportCaseClash(clash);
    return false;
}

void UserCode::ReportCaseClash(const QString& fileName) {
    AddOutputLine(FormatResourceText(kCaseClashString, {fileName}));
}

QString UserCode::FindCaseClash(const QString& reserved) const {
    QSet<QString> seen;
    // The reserved name is seeded first, so any user file that matches it is reported as the
    // clash.
    if (!reserved.isEmpty())
        seen.insert(reserved.toCaseFolded());
    auto clashes = [&seen](const QString& fileName) {
        // Folding makes "User.c" and "USER.C" the same key.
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
        // An instruction's source file is its name plus ".c", which is checked against the C files
        // seen before it.
        const QString fileName = inst->GetName() + QStringLiteral(".c");
        if (clashes(fileName))
            return fileName;
    }
    return {};
}
