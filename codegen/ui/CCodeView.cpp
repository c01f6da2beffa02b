/*
 * Builds the C code editor's view around a CCustomEditCtrl and a hidden note label, and routes
 * commands between the control and the document. The constructor links the view to its document
 * and gives the control its font, marker images, command map and signal links. OnInitialUpdate
 * then applies the colouring settings and calls LoadSource, which loads the object's bytes or
 * default text and takes over its saved markers. SyncModifiedFlag copies the control's modified
 * state into the document whenever it changes and before every command, and refreshes the title,
 * which the document's TitleChanged signal passes on to the view and its frame.
 */
#include "codegen/ui/CCodeView.h"

#include "codegen/ResourceText.h"
#include "codegen/UserSource.h"
#include "codegen/ui/CCodeDoc.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "codegen/ui/CGotoLineDlg.h"
#include "codegen/ui/CodeEditorSettings.h"
#include "codegen/ui/EditedSource.h"
#include "platform/PromptPort.h"
#include "platform/TextCodec.h"
#include "platform/widgets/MenuResource.h"
#include "platform/widgets/ResourceLibrary.h"

#include <QInputDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr unsigned kDeleteAllBookmarks = 34502;
constexpr unsigned kIndent = 34503;
constexpr unsigned kOutdent = 34504;
constexpr unsigned kToggleBookmark = 34517;
constexpr unsigned kNextBookmark = 34518;
constexpr unsigned kPreviousBookmark = 34519;
constexpr unsigned kGotoLine = 33002;
constexpr unsigned kCopy = 57634;
constexpr unsigned kCut = 57635;
constexpr unsigned kFind = 57636;
constexpr unsigned kPaste = 57637;
constexpr unsigned kSelectAll = 57642;
constexpr unsigned kUndo = 57643;
constexpr unsigned kRedo = 57644;

constexpr int kTextNotFound = 465;
constexpr int kBytesNote = 859;
constexpr int kFindCaption = 861;
constexpr int kFindLabel = 862;
constexpr int kMarkerImageWidth = 16;
// The colour the marker images are masked by.
const QColor kMarkerMask(255, 0, 0);

// The editor font: "Courier New" at the view's size; where it is missing, fontconfig's monospace face stands
// in, with Noto CJK for Chinese comments.
QFont EditorFont(const QFont& viewFont) {
    // Only the size follows the view font; weight, italic, underline and strike-out are reset so
    // none of them reaches the editor, and the TypeWriter hint favours a fixed-pitch face when the
    // family is missing.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(viewFont.pointSizeF());
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

CCodeView::CCodeView(CCodeDoc& document, ResourceLibrary& resources, QWidget* parent)
    : QWidget(parent), m_document(document), m_resources(resources), m_note(new QLabel(this)),
      m_edit(new CCustomEditCtrl(this)) {
    // The document keeps a guarded pointer to this view and reads the control's text from it when
    // committing.
    m_document.SetView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_note->setText(PromptPort::LoadString(kBytesNote));
    m_note->setWordWrap(true);
    // Shown only by LoadSource, when the stored bytes would not come back unchanged from the text.
    m_note->hide();
    layout->addWidget(m_note);
    layout->addWidget(m_edit);
    // Focus given to the view passes to the edit control.
    setFocusProxy(m_edit);
    OnCreate();
}

void CCodeView::OnCreate() {
    m_edit->setFont(EditorFont(font()));
    m_edit->setMarginsFont(EditorFont(font()));
    m_edit->SetImages(m_resources.ImageStrip(kMarkerBitmapId, kMarkerImageWidth, kMarkerMask));
    MapCommands();
    connect(m_edit, &CCustomEditCtrl::ContextMenuRequested, this, &CCodeView::OnContextMenu);
    connect(m_edit, &CCustomEditCtrl::modificationChanged, this, &CCodeView::SyncModifiedFlag);
    connect(&m_document, &CCodeDoc::TitleChanged, this, [this](const QString& title) {
        setWindowTitle(title);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->setWindowTitle(title);
    });
    // Brings the document's flag and title in line with the control at once, because
    // modificationChanged fires only on later changes.
    SyncModifiedFlag();
    UpdateReadOnly();
}

void CCodeView::OnInitialUpdate() {
    // Zero means OnNewDocument did not run, so no settings apply; a Read that yields nothing
    // leaves the control's default colouring.
    if (m_document.GetSettingsResourceId() != 0) {
        if (const auto settings = CodeEditorSettings::Read(m_resources.EditorSettings()))
            m_edit->ApplySettings(*settings, EditorFont(font()));
    }
    // Documents of this editor never have a path, so the name lists stay on.
    SyncModifiedFlag();
    LoadSource();
}

void CCodeView::LoadSource() {
    const EditedSource edited(m_document.GetEditedObject());
    if (!edited.IsValid())
        return;
    UserSource& source = *edited.Source();
    // Replacing the text is no edit of the user's.
    m_loading = true;
    if (source.HasSource()) {
        const QByteArray bytes = source.Bytes();
        // Example: if converting the bytes to text and back gives the same bytes, the control
        // stays editable; if any byte differs, it becomes read-only and the note appears.
        m_edit->LoadText(TextCodec::FromOem(bytes));
        // Bytes that do not come back from the text unchanged would be rewritten by the next commit.
        m_bytesSurviveEdits = TextCodec::ToOem(m_edit->text()) == bytes;
    } else {
        // Without stored text there are no bytes to lose, so the default text is editable.
        m_edit->LoadText(edited.DefaultText());
        m_bytesSurviveEdits = true;
    }
    // LoadText clears the control's modified state, and with m_loading set that change did not
    // reach the document.
    m_loading = false;
    m_note->setVisible(!m_bytesSurviveEdits);
    UpdateReadOnly();
    // SetMarkers drops markers past the last line of the loaded text.
    m_edit->SetMarkers(source.SavedMarkers());
    // The markers move into the control; the object holds none until OnCloseDocument stores the
    // control's markers again.
    source.SavedMarkers().clear();
}

bool CCodeView::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui) {
    SyncModifiedFlag();
    // The view's own map is tried first; an id it does not handle goes to the document, which maps
    // the file close command.
    return CCmdTarget::OnCmdMsg(id, kind, ui) || m_document.OnCmdMsg(id, kind, ui);
}

void CCodeView::MapCommands() {
    // Enables a command only while the control is editable.
    const auto editable = [this](CCmdUI& ui) { ui.Enable(!m_edit->isReadOnly()); };
    MapCommand(kToggleBookmark, [this] { m_edit->ToggleBookmark(); });
    MapCommand(kDeleteAllBookmarks, [this] { m_edit->DeleteAllBookmarks(); });
    MapUpdate(kDeleteAllBookmarks, [this](CCmdUI& ui) { ui.Enable(m_edit->HasBookmarks()); });
    MapCommand(kNextBookmark, [this] { m_edit->GoToNextBookmark(); });
    MapCommand(kPreviousBookmark, [this] { m_edit->GoToPreviousBookmark(); });
    MapCommand(kIndent, [this] { m_edit->IndentSelection(); });
    MapUpdate(kIndent, [this](CCmdUI& ui) { ui.Enable(m_edit->CanIndent()); });
    MapCommand(kOutdent, [this] { m_edit->OutdentSelection(); });
    MapUpdate(kOutdent, [this](CCmdUI& ui) { ui.Enable(m_edit->CanIndent()); });
    MapCommand(kGotoLine, [this] { OnGotoLine(); });
    MapCommand(kSelectAll, [this] { m_edit->selectAll(); });
    MapCommand(kCopy, [this] { m_edit->copy(); });
    MapUpdate(kCopy, [this](CCmdUI& ui) { ui.Enable(m_edit->hasSelectedText()); });
    MapCommand(kCut, [this] { m_edit->CutSelection(); });
    MapUpdate(kCut, [this](CCmdUI& ui) { ui.Enable(m_edit->hasSelectedText() && !m_edit->isReadOnly()); });
    MapCommand(kPaste, [this] { m_edit->PasteClipboard(); });
    MapUpdate(kPaste, editable);
    // Menu undo and redo take a single step; UndoRedoSteps takes any count, for the undo and redo
    // lists.
    MapCommand(kUndo, [this] { UndoRedoCodeView(*this, kUndo, 1); });
    MapUpdate(kUndo, [this](CCmdUI& ui) { ui.Enable(m_edit->isUndoAvailable() && !m_edit->isReadOnly()); });
    MapCommand(kRedo, [this] { UndoRedoCodeView(*this, kRedo, 1); });
    MapUpdate(kRedo, [this](CCmdUI& ui) { ui.Enable(m_edit->isRedoAvailable() && !m_edit->isReadOnly()); });
    MapCommand(kFind, [this] { OnFind(); });
}

void CCodeView::SyncModifiedFlag() {
    if (m_loading)
        return;
    // isModified follows the control's save point, which LoadText sets, so undoing back to the
    // loaded text also clears the document's flag.
    m_document.SetModifiedFlag(m_edit->isModified());
    // Setting the same title again lets SetTitle add or strip the " *" mark for the new flag.
    m_document.SetTitle(m_document.GetTitle());
}

void CCodeView::UpdateReadOnly() {
    // Edits are blocked whenever a commit would rewrite the stored bytes.
    m_edit->setReadOnly(!m_bytesSurviveEdits);
}

void CCodeView::GoToLine(int line) {
    m_edit->GoToLine(line);
    m_edit->setFocus();
}

QStringList CCodeView::GetUndoNames() const {
    return m_edit->UndoLog().UndoNames();
}

QStringList CCodeView::GetRedoNames() const {
    return m_edit->UndoLog().RedoNames();
}

void CCodeView::OnTextNotFound(const QString& text) {
    PromptPort::MessageBox(FormatResourceText(kTextNotFound, {text}));
}

void CCodeView::OnContextMenu(const QPoint& globalPos) {
    const std::optional<MenuResource> resource = m_resources.Menu(kContextMenuId);
    // A missing menu resource, or one without entries, shows no menu.
    if (!resource || resource->Entries().empty())
        return;
    // The first entry is the popup whose items make up the menu.
    QMenu* menu = MenuResource::BuildMenu(resource->Entries().front(), this);
    // The menu deletes itself once closed, so each right click builds a fresh one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        const unsigned id = action->data().toUInt();
        // Items whose data holds no command id get no state and no handler.
        if (id == 0)
            continue;
        CCmdUI ui(id);
        // Update fills ui with the mapped enable state; the item is enabled only when the Probe
        // call also returns true.
        OnCmdMsg(id, CmdMsg::Update, &ui);
        action->setEnabled(OnCmdMsg(id, CmdMsg::Probe, nullptr) && ui.IsEnabled());
        // Triggering goes through OnCmdMsg, so the document's flag is synced before the command
        // runs.
        connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id, CmdMsg::Command, nullptr); });
    }
    menu->popup(globalPos);
}

void CCodeView::OnGotoLine() {
    CGotoLineDlg dialog(m_resources, this);
    if (dialog.DoModal() == IDOK)
        GoToLine(dialog.GetLineNumber());
}

void CCodeView::OnFind() {
    QInputDialog dialog(this);
    dialog.setWindowTitle(PromptPort::LoadString(kFindCaption));
    dialog.setLabelText(PromptPort::LoadString(kFindLabel));
    // A selection seeds the search; otherwise the last searched text is offered again.
    dialog.setTextValue(m_edit->hasSelectedText() ? m_edit->selectedText() : m_lastSearch);
    // Cancel or an empty text searches nothing and leaves m_lastSearch unchanged.
    if (PromptPort::RunModal(dialog) != QDialog::Accepted || dialog.textValue().isEmpty())
        return;
    m_lastSearch = dialog.textValue();
    // Plain text, not case sensitive, matching inside words, wrapping past the end.
    if (!m_edit->findFirst(m_lastSearch, false, false, false, true))
        OnTextNotFound(m_lastSearch);
}

void CCodeView::UndoRedoSteps(unsigned command, int steps) {
    UndoRedoCodeView(*this, command, steps);
}

void UndoRedoCodeView(CCodeView& view, unsigned command, int steps) {
    CCustomEditCtrl& edit = view.GetEditCtrl();
    // Example: 3 steps with only 2 undoable steps undoes 2, then beeps through OnFailedOperation
    // and stops.
    for (int step = 0; step < steps; ++step) {
        // Any command other than kUndo redoes.
        if (!(command == kUndo ? edit.UndoStep() : edit.RedoStep())) {
            edit.OnFailedOperation();
            return;
        }
    }
}
