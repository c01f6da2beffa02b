#pragma once
#include "platform/CommandTarget.h"
#include "platform/UndoHistory.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class CCodeDoc;
class CCustomEditCtrl;
class QLabel;
class ResourceLibrary;

// The view of a C code editor: its edit control with the editor font, marker images and colouring settings;
// the editing, bookmark, indent, find and go-to-line commands; the context menu; the undo and redo lists. It
// loads the edited object's text and turns read-only when the text's bytes would not survive an edit. Its document must
// live as long as the view.
class CCodeView : public QWidget, public CCmdTarget, public UndoHistory {
    Q_OBJECT
public:
    static constexpr int kContextMenuId = 130;
    static constexpr int kMarkerBitmapId = 182;

    CCodeView(CCodeDoc& document, ResourceLibrary& resources, QWidget* parent = nullptr);

    CCodeDoc& GetDocument() const { return m_document; }
    CCustomEditCtrl& GetEditCtrl() const { return *m_edit; }

    // Colouring settings, name lists, the modified state, then the text.
    void OnInitialUpdate();
    // The object's text (or its default text, or its skeleton) and its markers, which it then no longer keeps.
    void LoadSource();
    // The document's flag and title follow the control before every command and command state.
    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui) override;

    // To a line counted from 1, with the focus, as the output window's jump to a compiler message does.
    void GoToLine(int line);
    // The names of the steps, the most recent first.
    QStringList GetUndoNames() const override;
    QStringList GetRedoNames() const override;
    // UndoRedoCodeView on this view.
    void UndoRedoSteps(unsigned command, int steps) override;
    // Message 465 with the text searched for.
    void OnTextNotFound(const QString& text);
    // Whether the text stays read-only because its bytes would change.
    bool KeepsBytesReadOnly() const { return !m_bytesSurviveEdits; }

private:
    void OnCreate();
    void MapCommands();
    void SyncModifiedFlag();
    void UpdateReadOnly();
    void OnContextMenu(const QPoint& globalPos);
    void OnGotoLine();
    void OnFind();

    CCodeDoc& m_document;
    ResourceLibrary& m_resources;
    QLabel* m_note;
    CCustomEditCtrl* m_edit;
    bool m_bytesSurviveEdits = true;
    bool m_loading = false;
    QString m_lastSearch;
};

// Undoes (57643) or redoes (57644) `steps` steps in the view's edit control, stopping at the first step that
// fails.
void UndoRedoCodeView(CCodeView& view, unsigned command, int steps);
