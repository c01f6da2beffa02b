#pragma once
#include "codegen/CCodeProg.h"
#include "platform/ObjectList.h"

#include <QString>

// The project's user C files in project order; it owns them.
class CCodeProgCollection : public CObject {
    DECLARE_SERIAL_CLASS(CCodeProgCollection)

public:
    CCodeProgCollection() = default;

    // The files as an object list.
    void Serialize(CArchive& ar) override;

    // A new file named "***" of kind 1 without text, inserted before `before` or, for null, appended.
    CCodeProg* NewCodeProg(CCodeProg* before);
    // Appends "USER.H" (kind 2), then "USER.C" (kind 1), each with its default text, when the list lacks a file
    // of that exact name and kind; true when it appended one.
    bool AddMissingUserFiles(const QString& modelPath);
    // The first file of that name in list order, or null. Names that differ only in case would share a file
    // on some systems, so new names are checked ignoring case.
    CCodeProg* FindByName(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    CObjectList<CCodeProg>& Files() { return m_files; }
    const CObjectList<CCodeProg>& Files() const { return m_files; }

private:
    bool HasFile(const QString& name, qint32 kind) const;
    void AddUserFile(const QString& name, qint32 kind, const QString& modelPath);

    CObjectList<CCodeProg> m_files;
};
