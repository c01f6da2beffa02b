/*
 * Keeps the C code editor windows the program opened as guarded frame pointers, so a deleted
 * window reads as null. Views turns that list into the live editor views and skips editors whose
 * document is closing. Every other method works from Views: FindEditor matches the edited object,
 * Open reuses a found editor or builds a document, view and frame, and the close, query and commit
 * methods walk the views in turn.
 */
#include "codegen/ui/CodeEditorSet.h"

#include "codegen/ui/CCodeDoc.h"
#include "codegen/ui/CCodeFrame.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "codegen/ui/EditedSource.h"
#include "platform/widgets/DocumentFrame.h"

#include <QMdiArea>

CodeEditorSet::CodeEditorSet(ResourceLibrary& resources, FramePlacer place)
    : m_resources(resources), m_place(std::move(place)) {}

QList<CCodeView*> CodeEditorSet::Views() const {
    QList<CCodeView*> views;
    for (const QPointer<CCodeFrame>& frame : m_frames) {
        // The pointer is null once its window is deleted, and a frame whose widget is no CCodeView
        // gives no view either.
        auto* view = frame ? qobject_cast<CCodeView*>(frame->widget()) : nullptr;
        // A closed editor lingers until its window is deleted.
        if (view && !view->GetDocument().IsClosing())
            views << view;
    }
    return views;
}

CCodeView* CodeEditorSet::FindEditor(const CObject* object) const {
    for (CCodeView* view : Views()) {
        if (view->GetDocument().GetEditedObject() == object)
            return view;
    }
    return nullptr;
}

CCodeView* CodeEditorSet::Open(CObject& object) {
    const EditedSource edited(&object);
    if (!edited.IsValid())
        return nullptr;
    if (CCodeView* view = FindEditor(&object)) {
        // Open made this frame the view's parent through setWidget, so the cast holds for every
        // view Views returns.
        auto* frame = static_cast<CCodeFrame*>(view->parentWidget());
        if (QMdiArea* area = frame->mdiArea())
            area->setActiveSubWindow(frame);
        view->GetDocument().SetTitle(edited.Name());
        return view;
    }
    auto* document = new CCodeDoc;
    document->OnNewDocument();
    document->SetEditedObject(&object);
    auto* frame = new CCodeFrame;
    auto* view = new CCodeView(*document, m_resources);
    // Parenting the document to the view makes it go away with the view.
    document->setParent(view);
    frame->setWidget(view);
    DocumentFrame::CloseWithDocument(*document, *frame);
    document->SetTitle(edited.Name());
    // Entries of deleted windows are dropped here, so the list does not grow with every editor
    // ever opened.
    m_frames.removeAll(nullptr);
    m_frames << frame;
    m_place(*frame);
    view->OnInitialUpdate();
    return view;
}

void CodeEditorSet::CloseEditors(const CObject* object, bool objectDeleted) {
    for (CCodeView* view : Views()) {
        if (view->GetDocument().GetEditedObject() != object)
            continue;
        if (objectDeleted)
            view->GetDocument().SetEditedObject(nullptr);
        view->parentWidget()->close();
    }
}

bool CodeEditorSet::CloseAll() {
    for (CCodeView* view : Views())
        view->parentWidget()->close();
    // Views is read again after the close calls, so a window that refused to close still counts as
    // open.
    return Views().isEmpty();
}

bool CodeEditorSet::AnyModified() const {
    for (CCodeView* view : Views()) {
        if (view->GetDocument().IsModified())
            return true;
    }
    return false;
}

void CodeEditorSet::CommitAll() {
    for (CCodeView* view : Views()) {
        CCodeDoc& document = view->GetDocument();
        if (!document.IsModified())
            continue;
        document.CommitSource();
        // The project now holds the text: the editor shows it saved until the next change.
        view->GetEditCtrl().setModified(false);
    }
}
