#pragma once
#include "platform/Document.h"

#include <QPointer>
#include <QString>

class CCodeView;
class CObject;

// The document of a C code editor: the user C file or user instruction it edits (owned by the project), its
// title and its modified flag. The text lives in its view's edit control and goes back into the object when
// the document is committed: on close, on the file close command and before the project is written.
class CCodeDoc : public CDocument {
    Q_OBJECT
public:
    static constexpr int kSettingsResourceId = 183;

    CCodeDoc();

    // A document of the C code template takes its colouring from settings resource 183.
    bool OnNewDocument() override;
    int GetSettingsResourceId() const { return m_settingsResourceId; }

    // Not owned; null when the object was deleted (the document then commits nothing).
    CObject* GetEditedObject() const { return m_object; }
    void SetEditedObject(CObject* object) { m_object = object; }
    // The view whose text the document holds.
    void SetView(CCodeView* view) { m_view = view; }

    // A modified document's title ends in " *", an unmodified one's does not.
    void SetTitle(const QString& title) override;
    bool IsModified() const { return m_modified; }
    // Setting the flag also marks the project modified; clearing it leaves the project's flag.
    void SetModifiedFlag(bool modified = true);

    // The view's text becomes the object's new source (OEM code page bytes); the title becomes the object's
    // name. Always true.
    bool CommitSource();
    // Commits a modified text (marking the project modified), keeps the view's markers in the object and has
    // the frame close. Always true.
    bool OnCloseDocument() override;
    bool IsClosing() const { return m_closing; }

private:
    // The file close command: a modified text is committed before the document closes.
    void OnCodeFileClose();
    // A modified text goes back into the object, and the project counts as modified.
    void CommitModified();

    int m_settingsResourceId = 0;
    CObject* m_object = nullptr;
    QPointer<CCodeView> m_view;
    bool m_modified = false;
    bool m_closing = false;
};
