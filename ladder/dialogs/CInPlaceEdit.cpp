/*
 * Runs an in-place plain-text editor over a text box of the ladder view. The constructor styles
 * the editor from the box and loads its text with the caret at the end. Each textChanged goes
 * through OnUpdate, which refuses a text over kMaxLength or writes it into the box, and for
 * comments and unit titles lays the box out again and resizes the editor to it. Enter on a title,
 * a focus loss and the OpenTextEdit command end it through Close, which marks the project
 * modified; Escape restores the opening text and goes straight to End.
 */
#include "ladder/dialogs/CInPlaceEdit.h"

#include "ladder/CTextBox.h"
#include "ladder/CVisualModel.h"
#include "ladder/OpenTextEdit.h"
#include "ladder/dialogs/ViewFocus.h"
#include "platform/ColorRef.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurerFontMetrics.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QKeyEvent>

namespace {

constexpr int kExtraWidth = 2;
const QString kBoxLineEnd = QStringLiteral("\r\n");

} // namespace

CInPlaceEdit::CInPlaceEdit(CTextBox& box, QWidget* view, const QRect& deviceRect, EditorOpening opening)
    : QPlainTextEdit(view), m_box(box), m_opening(std::move(opening)), m_opened(box.GetText()), m_accepted(m_opened) {
    setFrameShape(QFrame::Box);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A network title stays on one line; other kinds wrap at the editor's width and grow downward.
    setLineWrapMode(box.GetKind() == CTextBox::NetworkTitle ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    QPalette colours = palette();
    // Only kinds from NetworkTitle to UnitTitle in the enum take the box's text colour; the
    // background always comes from the box.
    if (box.GetKind() >= CTextBox::NetworkTitle && box.GetKind() <= CTextBox::UnitTitle)
        colours.setColor(QPalette::Text, ColorRef::ToQColor(box.GetTextColor()));
    colours.setColor(QPalette::Base, ColorRef::ToQColor(box.GetBackColor()));
    setPalette(colours);
    setFont(box.GetFont());
    // The box keeps CR LF line ends and the editor LF: "a\r\nb" shows as two lines, and BoxText
    // turns it back.
    setPlainText(QString(m_accepted).replace(kBoxLineEnd, QStringLiteral("\n")));
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
    setGeometry(deviceRect.left(), deviceRect.top(), deviceRect.width() + kExtraWidth, deviceRect.height());
    show();
    setFocus();
    connect(this, &QPlainTextEdit::textChanged, this, [this] { OnUpdate(); });
    OpenTextEdit::Install(this, [this] { Close(); });
}

CInPlaceEdit::~CInPlaceEdit() {
    OpenTextEdit::Uninstall(this);
}

QString CInPlaceEdit::BoxText() const {
    return toPlainText().replace(QLatin1Char('\n'), kBoxLineEnd);
}

void CInPlaceEdit::OnUpdate() {
    if (m_closed)
        return;
    const QString text = BoxText();
    if (text.size() > kMaxLength) {
        // Refused as a full edit control refuses: the text stays as it was, the caret where it stood.
        const int caret = std::max(0, int(textCursor().position() - (text.size() - m_accepted.size())));
        // Blocks textChanged so restoring the text does not run OnUpdate again.
        const QSignalBlocker quiet(this);
        setPlainText(QString(m_accepted).replace(kBoxLineEnd, QStringLiteral("\n")));
        QTextCursor cursor = textCursor();
        // characterCount counts the final paragraph separator, hence the - 1.
        cursor.setPosition(std::min(caret, int(document()->characterCount() - 1)));
        setTextCursor(cursor);
        return;
    }
    m_accepted = text;
    m_box.SetText(text);
    // Only comments and unit titles are measured again, with a device context that has no window,
    // and the editor takes the box's new display size.
    if (m_box.GetKind() == CTextBox::NetworkComment || m_box.GetKind() == CTextBox::UnitTitle) {
        const TextMeasurerFontMetrics measurer;
        CDC dc(nullptr, measurer);
        if (const CVisualModel* model = m_box.GetModel()) {
            model->Layout(&m_box, &dc);
            model->UpdateDisplayRect(&m_box);
        }
        const CRect& shown = m_box.GetDisplayRect();
        resize(shown.Width() + kExtraWidth, shown.Height());
        ensureCursorVisible();
        if (CVisualEntity* parent = m_box.GetParent())
            parent->SetNeedsLayout(true);
    }
    if (QWidget* view = parentWidget())
        view->update();
}

void CInPlaceEdit::MarkChanged() {
    if (CProjectManager* document = GetProjectManager())
        document->SetModified();
    m_box.SetNeedsLayout(true);
    if (QWidget* view = parentWidget())
        view->update();
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Escape skips MarkChanged, so the modified flag stays; Withdraw then undoes what opening
        // the editor did.
        m_box.SetText(m_opened);
        End();
        m_opening.Withdraw();
        return;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Enter marks the project modified before either ending a title or adding a line break.
    MarkChanged();
    if (m_box.GetKind() == CTextBox::NetworkTitle) {
        Close();
        return;
    }
    // A comment or unit title takes a line break in place of the selection's start.
    QTextCursor cursor = textCursor();
    // Moving the anchor to the selection start drops the selection without deleting it, so the
    // break goes in before the selected text.
    cursor.setPosition(cursor.selectionStart());
    cursor.insertText(QStringLiteral("\n"));
    setTextCursor(cursor);
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Focus going to a popup, such as a context menu, keeps the editor open; any other loss
    // commits.
    if (event->reason() != Qt::PopupFocusReason)
        Close();
}

void CInPlaceEdit::Close() {
    if (m_closed)
        return;
    MarkChanged();
    End();
}

void CInPlaceEdit::End() {
    if (m_closed)
        return;
    // Set before hiding: hide() can take the focus away and call Close again, which then returns
    // at once.
    m_closed = true;
    OpenTextEdit::Uninstall(this);
    m_box.SetNeedsLayout(true);
    if (CVisualEntity* parent = m_box.GetParent())
        parent->SetNeedsLayout(true);
    ViewFocus::HandBack(*this);
    hide();
    if (QWidget* view = parentWidget())
        view->update();
    // Deleted later, so the object outlives the key or focus handler that is running.
    deleteLater();
}
