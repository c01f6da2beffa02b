/*
 * Extends QsciScintilla into the C code editor, with margins for line numbers, markers and
 * folding, bookmarks kept as markers, a link indicator, call tips on dwell, scope lists on trigger
 * characters and red braces for the innermost multi-line block. Edits run through RunAs, which
 * sets the CodeUndoLog's pending step type before the base control handles them. OnModified tells
 * the log when a user action starts or an undo or redo ends, so each logged step gets its type.
 * Text changes and caret moves re-run UpdateBraces, and text changes and new settings re-mark
 * links. Positions sent to Scintilla are byte offsets into the UTF-8 text.
 */
#include "codegen/ui/CCustomEditCtrl.h"

#include "codegen/ui/CodeEditorAids.h"
#include "codegen/ui/CodeEditorSettings.h"
#include "codegen/ui/CodeLexer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QKeyEvent>

namespace {

constexpr int kMarkerWidth = 16;
constexpr int kDwellTime = 500;
constexpr int kTabWidth = 4;
constexpr int kLinkIndicator = QsciScintillaBase::INDIC_CONTAINER;
// Markers 25-31 belong to folding.
constexpr int kMarkerCount = 25;
// Example: 25 markers give the mask 0x1FFFFFF, bits 0 to 24, so folding markers are never shown in
// the marker margin, saved or restored.
constexpr unsigned kAllMarkers = (1u << kMarkerCount) - 1;
// Used by ScopeAtCaret until settings supply other delimiters.
const QString kDefaultDelimiters = QStringLiteral(" \t\n,;:.()[]{}=+-*/%!~^|?\"'<>&");
// Typing any of these characters may open a scope list.
const QString kDefaultIntelliSenseChars = QStringLiteral(".>:");

// Styles of the C lexer in which a brace is text, not a block: comments, strings and characters.
bool IsTextStyle(int style) {
    // The C lexer numbers styles of inactive code 64 above the active ones; the remainder maps
    // them onto the same cases.
    switch (style % 64) {
    case QsciLexerCPP::Comment:
    case QsciLexerCPP::CommentLine:
    case QsciLexerCPP::CommentDoc:
    case QsciLexerCPP::DoubleQuotedString:
    case QsciLexerCPP::SingleQuotedString:
    case QsciLexerCPP::UnclosedString:
    case QsciLexerCPP::CommentLineDoc:
    case QsciLexerCPP::CommentDocKeyword:
    case QsciLexerCPP::CommentDocKeywordError:
    case QsciLexerCPP::PreProcessorComment:
    case QsciLexerCPP::PreProcessorCommentLineDoc:
        return true;
    default:
        return false;
    }
}

bool IsLinkEnd(char c) {
    // The comparison is on the unsigned byte, so control bytes and spaces end a link while UTF-8
    // bytes above 127 do not.
    return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\'' || c == '<' || c == '>';
}

} // namespace

CCustomEditCtrl::CCustomEditCtrl(QWidget* parent)
    : QsciScintilla(parent), m_wordDelimiters(kDefaultDelimiters), m_intelliSenseChars(kDefaultIntelliSenseChars),
      m_beep([] { QApplication::beep(); }), m_openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    // UTF-8 makes the control's positions UTF-8 byte offsets, as TextBetween and MarkLinks rely
    // on.
    setUtf8(true);
    setTabWidth(kTabWidth);
    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginLineNumbers(kLineNumberMargin, true);
    setMarginWidth(kLineNumberMargin, kLineNumberWidth);
    setMarginType(kMarkerMargin, SymbolMargin);
    setMarginWidth(kMarkerMargin, kMarkerWidth);
    // The marker margin shows only the non-folding markers.
    setMarginMarkerMask(kMarkerMargin, int(kAllMarkers));
    setFolding(BoxedTreeFoldStyle, kFoldMargin);
    setMarginWidth(kFoldMargin, kFoldWidth);
    // The innermost block's braces are drawn by UpdateBraces, not by the control's own matching.
    setBraceMatching(NoBraceMatch);
    setMatchedBraceForegroundColor(Qt::red);
    SendScintilla(SCI_SETMOUSEDWELLTIME, kDwellTime);
    // Links are drawn with a plain blue underline.
    SendScintilla(SCI_INDICSETSTYLE, kLinkIndicator, INDIC_PLAIN);
    SendScintilla(SCI_INDICSETFORE, kLinkIndicator, QColor(Qt::blue));
    // A hover look of its own lets a click on a link be reported.
    SendScintilla(SCI_INDICSETHOVERSTYLE, kLinkIndicator, INDIC_PLAIN);
    SendScintilla(SCI_INDICSETHOVERFORE, kLinkIndicator, QColor(Qt::darkMagenta));

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int, int) { OnModified(type); });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &CCustomEditCtrl::OnCharAdded);
    connect(this, &QsciScintillaBase::SCN_DWELLSTART, this, [this](int position, int, int) { OnDwellStart(position); });
    connect(this, &QsciScintillaBase::SCN_DWELLEND, this, [this] { SendScintilla(SCI_CALLTIPCANCEL); });
    connect(this, &QsciScintillaBase::SCN_MODIFYATTEMPTRO, this, &CCustomEditCtrl::OnFailedOperation);
    connect(this, &QsciScintillaBase::SCN_INDICATORCLICK, this, &CCustomEditCtrl::OnLinkClicked);
    connect(this, &QsciScintilla::userListActivated, this, [this](int id, const QString& name) {
        // The chosen name replaces the selection as a single Typing step in the undo log.
        if (id == kScopeListId)
            RunAs(CodeUndoLog::Typing, [&] { SendScintilla(SCI_REPLACESEL, name.toUtf8().constData()); });
    });
    connect(this, &QsciScintilla::cursorPositionChanged, this, &CCustomEditCtrl::UpdateBraces);
    connect(this, &QsciScintilla::textChanged, this, [this] {
        UpdateBraces();
        MarkLinks();
    });
}

void CCustomEditCtrl::SetImages(const QList<QPixmap>& images) {
    // Image i is registered under id i, which the "name?image" entries of FillIntelliSenseList
    // refer to; the first image also draws bookmarks.
    for (int i = 0; i < images.size(); ++i)
        registerImage(i, images[i]);
    if (!images.isEmpty())
        markerDefine(images.front(), int(kBookmark));
}

void CCustomEditCtrl::ApplySettings(const CodeEditorSettings& settings, const QFont& font) {
    // The lexer is a child of this control; empty settings lists keep the current delimiters and
    // trigger characters.
    setLexer(new CodeLexer(settings, font, this));
    setMatchedBraceForegroundColor(Qt::red);
    if (!settings.wordDelimiters.isEmpty())
        m_wordDelimiters = settings.wordDelimiters;
    if (!settings.intelliSenseChars.isEmpty())
        m_intelliSenseChars = settings.intelliSenseChars;
    // With hyperlinks off the prefixes are cleared, so MarkLinks only removes existing marks.
    m_linkPrefixes = settings.hyperlinks ? settings.hyperlinkPrefixes : QStringList();
    MarkLinks();
}

void CCustomEditCtrl::LoadText(const QString& text) {
    // Example: a text holding "\r\n" anywhere gets CRLF line ends, any other text LF, so new line
    // ends match the loaded ones.
    setEolMode(text.contains(QStringLiteral("\r\n")) ? EolWindows : EolUnix);
    setText(text);
    // Loading cannot be undone, and clearing the modified flag sets the save point that later
    // undos can return to; the undo log starts empty too.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    m_undoLog.Clear();
}

void CCustomEditCtrl::ToggleBookmark() {
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    // Tests the bookmark's bit in the line's marker mask.
    if (markersAtLine(line) & (1u << kBookmark))
        markerDelete(line, int(kBookmark));
    else
        markerAdd(line, int(kBookmark));
}

bool CCustomEditCtrl::HasBookmarks() const {
    // markerFindNext is not const, hence the cast; a result of -1 means no bookmark.
    return const_cast<CCustomEditCtrl*>(this)->markerFindNext(0, 1u << kBookmark) >= 0;
}

void CCustomEditCtrl::DeleteAllBookmarks() {
    markerDeleteAll(int(kBookmark));
}

void CCustomEditCtrl::GoToNextBookmark() {
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    // Searches from the line below the caret, then wraps to the top; a bookmark on the caret's own
    // line is reached only through the wrap.
    int found = markerFindNext(line + 1, 1u << kBookmark);
    if (found < 0)
        found = markerFindNext(0, 1u << kBookmark);
    // GoToLine counts lines from 1 and the marker search from 0, hence the +1.
    if (found >= 0)
        GoToLine(found + 1);
}

void CCustomEditCtrl::GoToPreviousBookmark() {
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    int found = line > 0 ? markerFindPrevious(line - 1, 1u << kBookmark) : -1;
    if (found < 0)
        found = markerFindPrevious(lines() - 1, 1u << kBookmark);
    if (found >= 0)
        GoToLine(found + 1);
}

std::vector<EditorMarker> CCustomEditCtrl::Markers() const {
    auto* self = const_cast<CCustomEditCtrl*>(this);
    std::vector<EditorMarker> markers;
    for (int line = self->markerFindNext(0, kAllMarkers); line >= 0;
         line = self->markerFindNext(line + 1, kAllMarkers)) {
        const unsigned mask = self->markersAtLine(line) & kAllMarkers;
        for (quint32 type = 0; type < kMarkerCount; ++type) {
            if (mask & (1u << type))
                markers.push_back({line, type});
        }
    }
    return markers;
}

void CCustomEditCtrl::SetMarkers(const std::vector<EditorMarker>& markers) {
    markerDeleteAll();
    for (const EditorMarker& marker : markers) {
        // All existing markers go first; entries with a folding type or a line past the end of the
        // text are dropped.
        if (marker.type < kMarkerCount && marker.line >= 0 && marker.line < lines())
            markerAdd(marker.line, int(marker.type));
    }
}

void CCustomEditCtrl::GoToLine(int line) {
    // Example: 0 or less goes to the first line and a line past the end goes to the last; an empty
    // text counts as one line.
    const int target = std::clamp(line, 1, std::max(lines(), 1)) - 1;
    // Unfolds and scrolls the target line into view by the control's visibility policy.
    SendScintilla(SCI_ENSUREVISIBLEENFORCEPOLICY, target);
    setCursorPosition(target, 0);
    viewport()->update();
}

template <class Edit> void CCustomEditCtrl::RunAs(quint32 type, Edit edit) {
    // The type holds only while edit runs and then returns to Unknown, so later edits are not
    // logged under it.
    m_undoLog.SetPendingType(type);
    edit();
    m_undoLog.SetPendingType(CodeUndoLog::Unknown);
}

void CCustomEditCtrl::CutSelection() {
    RunAs(CodeUndoLog::Cut, [this] { cut(); });
}

void CCustomEditCtrl::PasteClipboard() {
    RunAs(CodeUndoLog::Paste, [this] { paste(); });
}

void CCustomEditCtrl::IndentSelection() {
    ShiftSelectedLines(true);
}

void CCustomEditCtrl::OutdentSelection() {
    ShiftSelectedLines(false);
}

void CCustomEditCtrl::ShiftSelectedLines(bool indentLines) {
    int firstLine = 0;
    int firstIndex = 0;
    int lastLine = 0;
    int lastIndex = 0;
    getSelection(&firstLine, &firstIndex, &lastLine, &lastIndex);
    if (firstLine < 0) {
        getCursorPosition(&firstLine, &firstIndex);
        lastLine = firstLine;
    } else if (lastIndex == 0 && lastLine > firstLine) {
        // A selection that ends at a line start does not take that line.
        --lastLine;
    }
    RunAs(CodeUndoLog::Indent, [&] {
        // One undo action for all lines, so a single undo reverts the whole shift.
        beginUndoAction();
        for (int line = firstLine; line <= lastLine; ++line) {
            if (indentLines)
                indent(line);
            else
                unindent(line);
        }
        endUndoAction();
    });
}

bool CCustomEditCtrl::UndoStep() {
    // Returning false lets UndoRedoCodeView stop and beep.
    if (!isUndoAvailable())
        return false;
    undo();
    return true;
}

bool CCustomEditCtrl::RedoStep() {
    if (!isRedoAvailable())
        return false;
    redo();
    return true;
}

QString CCustomEditCtrl::OnGetTipText(const QString& word) const {
    return CodeEditorAids::TipText(word);
}

QStringList CCustomEditCtrl::FillIntelliSenseList(const QString& scope) const {
    QStringList list;
    // Entries use the "name?image" form of Scintilla user lists, the number naming an image
    // registered by SetImages.
    if (const auto* entries = CodeEditorAids::ListForScope(scope)) {
        for (const CodeEditorAids::ListEntry& entry : *entries)
            list << QStringLiteral("%1?%2").arg(entry.name).arg(entry.image);
    }
    return list;
}

QString CCustomEditCtrl::ScopeAtCaret() const {
    const int caret = int(SendScintilla(SCI_GETCURRENTPOS));
    // Only text from the line start to the caret is examined, so a scope never reaches back past a
    // line break.
    const int lineStart = int(SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, caret)));
    return CodeEditorAids::ScopeBeforeCaret(TextBetween(lineStart, caret), m_wordDelimiters);
}

void CCustomEditCtrl::OnFailedOperation() {
    m_beep();
}

void CCustomEditCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    // The key sets the step type before the base control acts, and the order of the tests matters:
    // Shift+Delete is Cut before plain Delete is tested, and Tab counts as Indent only with a
    // multi-line selection, otherwise as Typing.
    quint32 type = CodeUndoLog::Unknown;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->matches(QKeySequence::Cut) || (shift && event->key() == Qt::Key_Delete))
        type = CodeUndoLog::Cut;
    else if (event->matches(QKeySequence::Paste) || (shift && event->key() == Qt::Key_Insert))
        type = CodeUndoLog::Paste;
    else if (event->key() == Qt::Key_Delete)
        type = CodeUndoLog::Delete;
    else if (event->key() == Qt::Key_Backspace)
        type = CodeUndoLog::Backspace;
    else if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && SelectionSpansLines()))
        type = CodeUndoLog::Indent;
    else if (!event->text().isEmpty() && (event->text().front().isPrint() || event->key() == Qt::Key_Return ||
                                          event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab))
        type = CodeUndoLog::Typing;
    RunAs(type, [&] { QsciScintilla::keyPressEvent(event); });
    UpdateBraces();
}

void CCustomEditCtrl::inputMethodEvent(QInputMethodEvent* event) {
    // Text from an input method counts as typing.
    RunAs(CodeUndoLog::Typing, [&] { QsciScintilla::inputMethodEvent(event); });
}

void CCustomEditCtrl::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // Right of the margins the view gets the request for its menu; in a margin the click only
    // moves the caret to the start of the clicked line.
    if (event->pos().x() >= MarginsWidth()) {
        emit ContextMenuRequested(event->globalPos());
        return;
    }
    // The x at the margins' edge maps the click's height to a position on that line.
    const int position = int(SendScintilla(SCI_POSITIONFROMPOINT, MarginsWidth(), event->pos().y()));
    setCursorPosition(int(SendScintilla(SCI_LINEFROMPOSITION, position)), 0);
}

void CCustomEditCtrl::mousePressEvent(QMouseEvent* event) {
    QsciScintilla::mousePressEvent(event);
    // The red braces follow the caret at once, not only at the next paint.
    UpdateBraces();
    viewport()->update();
}

void CCustomEditCtrl::OnModified(int type) {
    // Only the first notification of a user action and the last of an undo or redo reach the log,
    // so a grouped action counts once.
    if ((type & SC_PERFORMED_USER) && (type & SC_STARTACTION))
        m_undoLog.OnStepStarted();
    else if ((type & SC_PERFORMED_UNDO) && (type & SC_LASTSTEPINUNDOREDO))
        m_undoLog.OnUndone();
    else if ((type & SC_PERFORMED_REDO) && (type & SC_LASTSTEPINUNDOREDO))
        m_undoLog.OnRedone();
}

void CCustomEditCtrl::OnCharAdded(int character) {
    // Only trigger characters open a list, and only when the aids know the scope.
    if (!m_intelliSenseChars.contains(QChar(character)))
        return;
    const QStringList list = FillIntelliSenseList(ScopeAtCaret());
    if (list.isEmpty())
        return;
    m_shownList = list;
    // The custom order keeps the list in the order the aids give.
    SendScintilla(SCI_AUTOCSETORDER, SC_ORDER_CUSTOM);
    showUserList(kScopeListId, list);
}

void CCustomEditCtrl::OnDwellStart(int position) {
    // A dwell away from any character reports a negative position.
    if (position < 0)
        return;
    // The word around the pointer, by the control's word characters; the tip shows at the word's
    // start.
    const int start = int(SendScintilla(SCI_WORDSTARTPOSITION, position, 1L));
    const int end = int(SendScintilla(SCI_WORDENDPOSITION, position, 1L));
    const QString tip = OnGetTipText(TextBetween(start, end));
    if (!tip.isEmpty())
        SendScintilla(SCI_CALLTIPSHOW, uintptr_t(start), tip.toUtf8().constData());
}

void CCustomEditCtrl::OnLinkClicked(int position, int modifiers) {
    // Only a Ctrl+click on a position inside a marked link opens it.
    if (!(modifiers & SCMOD_CTRL) || SendScintilla(SCI_INDICATORVALUEAT, kLinkIndicator, long(position)) == 0)
        return;
    const int start = int(SendScintilla(SCI_INDICATORSTART, kLinkIndicator, long(position)));
    const int end = int(SendScintilla(SCI_INDICATOREND, kLinkIndicator, long(position)));
    // The indicator's whole run is taken as the URL text.
    const QUrl url(TextBetween(start, end));
    // Only web pages: other schemes could start programs or reach local files.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")))
        m_openUrl(url);
}

void CCustomEditCtrl::UpdateBraces() {
    // Styles are needed to tell braces in comments and strings from block braces.
    SendScintilla(SCI_COLOURISE, SendScintilla(SCI_GETENDSTYLED), -1L);
    const int length = int(SendScintilla(SCI_GETLENGTH));
    const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    const auto isBrace = [&](int position, char brace) {
        return text[position] == brace && !IsTextStyle(int(SendScintilla(SCI_GETSTYLEAT, position)));
    };
    int open = int(SendScintilla(SCI_GETCURRENTPOS));
    int close = open - 1;
    m_braces = {-1, -1};
    // Outward from the caret until a block spans more than one line; one-line blocks are no outline blocks.
    for (;;) {
        int depth = 0;
        // Closing braces passed on the way are counted so nested blocks are skipped; the postfix
        // decrement stops at the first unmatched opening brace.
        for (--open; open >= 0; --open) {
            if (isBrace(open, '}'))
                ++depth;
            else if (isBrace(open, '{') && depth-- == 0)
                break;
        }
        depth = 0;
        for (++close; close < length; ++close) {
            if (isBrace(close, '{'))
                ++depth;
            else if (isBrace(close, '}') && depth-- == 0)
                break;
        }
        // An unmatched side means no multi-line block encloses the caret, and the highlight is
        // cleared with -1 and -1.
        if (open < 0 || close >= length)
            break;
        if (SendScintilla(SCI_LINEFROMPOSITION, open) != SendScintilla(SCI_LINEFROMPOSITION, close)) {
            m_braces = {open, close};
            break;
        }
    }
    // With the control's own brace matching off, only this pair is drawn in red.
    SendScintilla(SCI_BRACEHIGHLIGHT, long(m_braces.first), long(m_braces.second));
}

void CCustomEditCtrl::MarkLinks() {
    const int length = int(SendScintilla(SCI_GETLENGTH));
    SendScintilla(SCI_SETINDICATORCURRENT, kLinkIndicator);
    // Old marks are cleared over the whole text first, so edited or removed links keep none.
    SendScintilla(SCI_INDICATORCLEARRANGE, 0L, long(length));
    if (m_linkPrefixes.isEmpty())
        return;
    const QByteArray text(static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), length);
    for (const QString& prefix : m_linkPrefixes) {
        const QByteArray bytes = prefix.toUtf8();
        // Every occurrence of every prefix is marked, overlapping ones too, since the search
        // resumes one byte past each start.
        for (qsizetype start = text.indexOf(bytes); start >= 0; start = text.indexOf(bytes, start + 1)) {
            qsizetype end = start + bytes.size();
            while (end < text.size() && !IsLinkEnd(text[end]))
                ++end;
            // Example: a 7-byte prefix at byte 10 followed by 5 more link bytes and a space fills
            // 12 bytes from byte 10.
            SendScintilla(SCI_INDICATORFILLRANGE, long(start), long(end - start));
        }
    }
}

bool CCustomEditCtrl::SelectionSpansLines() const {
    int firstLine = 0;
    int firstIndex = 0;
    int lastLine = 0;
    int lastIndex = 0;
    getSelection(&firstLine, &firstIndex, &lastLine, &lastIndex);
    // A selection that ends at column 0 of the next line still counts as spanning lines.
    return firstLine >= 0 && lastLine > firstLine;
}

int CCustomEditCtrl::MarginsWidth() const {
    // The summed margin widths give the x at which the text area starts.
    return marginWidth(kLineNumberMargin) + marginWidth(kMarkerMargin) + marginWidth(kFoldMargin);
}

QString CCustomEditCtrl::TextBetween(int start, int end) const {
    // An empty or reversed range gives an empty string; start and end are byte offsets into the
    // UTF-8 buffer.
    if (end <= start)
        return {};
    const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(text + start, end - start);
}
