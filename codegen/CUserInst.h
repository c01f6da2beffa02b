#pragma once
#include "codegen/CUserInstPara.h"
#include "codegen/UserSource.h"
#include "platform/ObjectList.h"
#include "project/base/PasswordLock.h"

#include <QString>
#include <QtGlobal>

class UserInstTypeTables;

// A user instruction: a function block written in C that ladder networks use like a built-in instruction. It
// keeps its name, execution mode, parameters, optional password lock (whose SetPassword keeps the password) and
// C source.
class CUserInst : public CObject, public PasswordLock {
    DECLARE_SERIAL_CLASS(CUserInst)

public:
    static constexpr int kMaxParams = 32;

    CUserInst() : PasswordLock(Known::AfterSetOrCheck) {}

    // Name, comment, pulse, id, function name, source byte count, the protection fields from format version 9
    // on, the source bytes and the parameters. A name that is no instruction name, a function name that is not
    // "USER_FUN_" and a GUID, or more than 32 parameters are refused with CArchiveException: names go into file
    // names and generated C, parameters into a call's fixed set of operands.
    void Serialize(CArchive& ar) override;

    // A new source: the skeleton in the OEM code page.
    void InitSource();
    // Writes the source to "<name>.c" in the build folder with its entry "MacroEntry" renamed to the function
    // name. False when the file cannot be created or the entry is missing or ambiguous (then with an output
    // line and an empty file).
    bool ExportSource(const QString& buildFolder) const;

    // Enters the instruction into the model's tables under its id: a box node type of category "UserInstNode"
    // and an instruction type calling its function, each with a parameter type per parameter, and a node model
    // with its name. An id outside the user instructions' (a damaged file) enters nothing, so it cannot stand in
    // for a built-in type. Always true.
    bool RegisterTypes(UserInstTypeTables& tables) const;
    // Takes the node type, instruction type and node model of its id out again; an id outside theirs takes
    // out nothing. Always true.
    bool UnregisterTypes(UserInstTypeTables& tables) const;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& GetComment() const { return m_comment; }
    void SetComment(const QString& comment) { m_comment = comment; }
    const QString& GetFunctionName() const { return m_functionName; }
    void SetFunctionName(const QString& functionName) { m_functionName = functionName; }
    bool IsPulse() const { return m_pulse; }
    void SetPulse(bool pulse) { m_pulse = pulse; }
    qint32 GetId() const { return m_id; }
    void SetId(qint32 id) { m_id = id; }
    CObjectList<CUserInstPara>& GetParams() { return m_params; }
    const CObjectList<CUserInstPara>& GetParams() const { return m_params; }
    UserSource& Source() { return m_source; }
    const UserSource& Source() const { return m_source; }

private:
    void CheckNames() const;
    bool HasUserId() const;

    QString m_name;
    QString m_comment;
    QString m_functionName;
    bool m_pulse = false;
    qint32 m_id = 0; // a user instruction's node type id once in a project (NodeTypeId::IsUserInstruction)
    CObjectList<CUserInstPara> m_params;
    UserSource m_source;
};
