#pragma once
#include "codegen/CCodeProgCollection.h"
#include "codegen/CUserInstCollection.h"

#include <QString>

class CArchive;

// The project's user C files and user instructions with what the project document asks of them: their
// sections of the project file, the completion with "USER.H" and "USER.C", and the copies the build compiles.
class UserCode {
public:
    UserCode() = default;
    UserCode(const UserCode&) = delete;
    UserCode& operator=(const UserCode&) = delete;

    void SerializeCodeFiles(CArchive& ar) { m_codeProgs.Serialize(ar); }
    void SerializeUserInstructions(CArchive& ar) { m_userInsts.Serialize(ar); }
    // Appends "USER.H", then "USER.C", when missing; a new project gets both this way. True when it appended one.
    bool CompleteUserFiles(const QString& modelPath) { return m_codeProgs.AddMissingUserFiles(modelPath); }
    void Clear();

    // Writes the C files, then the user instructions' sources, into the build folder; false at the first
    // failure. Two files whose names differ only in case would be one file on some systems, so such a pair
    // fails the copy with an output line before anything is written.
    bool CopyUserSources(const QString& buildDir) const;
    // Whether no user file or instruction source would be written over the build's own file of this name (case
    // ignored); false after the output line naming the clashing file.
    bool LeavesBuildFileAlone(const QString& buildFileName) const;

    CCodeProgCollection& CodeProgs() { return m_codeProgs; }
    const CCodeProgCollection& CodeProgs() const { return m_codeProgs; }
    CUserInstCollection& UserInsts() { return m_userInsts; }
    const CUserInstCollection& UserInsts() const { return m_userInsts; }

private:
    // The first build file name equal to an earlier one, or to `reserved`, when case is ignored; or empty.
    QString FindCaseClash(const QString& reserved = {}) const;
    static void ReportCaseClash(const QString& fileName);

    CCodeProgCollection m_codeProgs;
    CUserInstCollection m_userInsts;
};
