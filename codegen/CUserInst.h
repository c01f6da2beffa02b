#pragma once
#include "codegen/CUserInstPara.h"
#include "codegen/UserSource.h"
#include "platform/ObjectList.h"
#include "project/base/PasswordVerifier.h"

#include <QString>
#include <QtGlobal>

class UserInstTypeTables;

// A user instruction: a function block written in C that ladder networks use like a built-in instruction. It
// keeps its name, execution mode, parameters, optional password lock and C source.
class CUserInst : public CObject {
    DECLARE_SERIAL_CLASS(CUserInst)

public:
    static constexpr int kMaxParams = 32;
    static constexpr qint32 kFirstUserId = 2001;
    static constexpr qint32 kLastUserId = 2998;
    using VerifierMaker = PasswordVerifier::Maker;

    CUserInst() = default;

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
    // with its name. An id outside 2001-2998 (a damaged file) enters nothing, so it cannot stand in for a
    // built-in type. Always true.
    bool RegisterTypes(UserInstTypeTables& tables) const;
    // Takes the node type, instruction type and node model of its id out again; an id outside 2001-2998 takes
    // out nothing. Always true.
    bool UnregisterTypes(UserInstTypeTables& tables) const;

    // When protected, makes the verifier of the password and keeps the password. A failure of the cipher is
    // shown and returns false with the instruction unchanged.
    bool SetPassword(const QString& password, VerifierMaker makeVerifier = &PasswordVerifier::Make);
    // True when not protected or when the text is the password, which it then keeps.
    bool CheckPassword(const QString& password);
    // Locks the instruction with a password whose verifier was made beforehand, so nothing changes when
    // making it fails.
    void SetProtection(const QString& password, const PasswordVerifier::Block& verifier);
    // No lock, no password, a zero verifier.
    void ClearProtection();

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
    bool IsProtected() const { return m_protected == 1; }
    void SetProtected(bool isProtected) { m_protected = isProtected ? 1 : 0; }
    const QString& GetPassword() const { return m_password; }
    const PasswordVerifier::Block& GetVerifier() const { return m_verifier; }
    UserSource& Source() { return m_source; }
    const UserSource& Source() const { return m_source; }

private:
    void CheckNames() const;
    bool HasUserId() const;

    QString m_name;
    QString m_comment;
    QString m_functionName;
    bool m_pulse = false;
    qint32 m_id = 0; // 2001-2998 once in a project
    CObjectList<CUserInstPara> m_params;
    QString m_password; // in memory only
    PasswordVerifier::Block m_verifier{};
    qint32 m_protected = 0;
    UserSource m_source;
};
