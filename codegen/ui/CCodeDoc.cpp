/*
 * Keeps a C code editor's modified state and title in step and hands the view's text back to the
 * edited object. The view reports its state through SetModifiedFlag, which also marks the project
 * modified when the flag is set, and SetTitle then adds or strips the " *" mark. On the file close
 * command or on closing, CommitModified writes a modified text back through CommitSource and
 * clears the flag. OnCloseDocument also stores the view's markers in the object.
 */
#include "codegen/ui/CCodeDoc.h"

#include "codegen/UserSource.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "codegen/ui/EditedSource.h"
#include "platform/TextCodec.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

namespace {

const QString kModifiedMark = QStringLiteral(" *");

void MarkProjectModified() {
    if (CProjectManager* project = GetProjectManager())
        project->SetModified(true);
}

} // namespace

CCodeDoc::CCodeDoc() {
    // Mapped after the base document's file close, so it takes the command in its place.
    MapCommand(kFileCloseCommand, [this] { OnCodeFileClose(); });
}

bool CCodeDoc::OnNewDocument() {
    m_settingsResourceId = kSettingsResourceId;
    return true;
}

void CCodeDoc::SetTitle(const QString& title) {
    QString shown = title;
    // Example: "main.c" while modified becomes "main.c *", and "main.c *" while unmodified becomes
    // "main.c"; the endsWith checks keep the mark from doubling.
    if (m_modified && !shown.endsWith(kModifiedMark))
        shown += kModifiedMark;
    else if (!m_modified && shown.endsWith(kModifiedMark))
        shown.chop(kModifiedMark.size());
    CDocument::SetTitle(shown);
}

void CCodeDoc::SetModifiedFlag(bool modified) {
    m_modified = modified;
    if (modified)
        MarkProjectModified();
}

bool CCodeDoc::CommitSource() {
    const EditedSource edited(m_object);
    if (edited.IsValid() && m_view) {
        edited.Source()->SetBytes(TextCodec::ToOem(m_view->GetEditCtrl().text()));
        SetTitle(edited.Name());
    }
    return true;
}

void CCodeDoc::CommitModified() {
    if (!m_modified)
        return;
    CommitSource();
    SetModifiedFlag(false);
    MarkProjectModified();
}

void CCodeDoc::OnCodeFileClose() {
    CommitModified();
    OnCloseDocument();
}

bool CCodeDoc::OnCloseDocument() {
    if (m_closing)
        return true;
    const EditedSource edited(m_object);
    // Set before committing, so a second call, as from the frame's close event, returns true
    // without committing again.
    m_closing = true;
    CommitModified();
    if (edited.IsValid() && m_view)
        edited.Source()->SavedMarkers() = m_view->GetEditCtrl().Markers();
    return CDocument::OnCloseDocument();
}
