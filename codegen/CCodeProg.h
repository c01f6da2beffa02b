#pragma once
#include "codegen/UserSource.h"
#include "platform/Object.h"

#include <QString>
#include <QtGlobal>

// One user C source or header file of the project: its file name, its kind and its text.
class CCodeProg : public CObject {
    DECLARE_SERIAL_CLASS(CCodeProg)

public:
    enum Kind : qint32 { SourceFile = 1, HeaderFile = 2 };

    CCodeProg() = default;

    // Name, kind from format version 6 on, byte count and bytes. A name that is no plain file name is
    // refused with CArchiveException, since the build writes the file under it.
    void Serialize(CArchive& ar) override;

    // Appends ".c" to a source file's name, ".h" to a header's, unless the name ends in that extension in
    // either case. Always true.
    bool FixExtension();
    // A new text: the default text of the file's name for the model folder, in the OEM code page.
    void InitSource(const QString& modelPath);
    // Writes the stored bytes as they stand to the file's name inside `folder` (an empty file without a
    // source); false when the file cannot be written.
    static bool WriteCodeFile(const QString& folder, const CCodeProg& prog);

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    qint32 GetKind() const { return m_kind; }
    void SetKind(qint32 kind) { m_kind = kind; }
    UserSource& Source() { return m_source; }
    const UserSource& Source() const { return m_source; }

private:
    QString m_name;
    qint32 m_kind = SourceFile;
    UserSource m_source;
};
