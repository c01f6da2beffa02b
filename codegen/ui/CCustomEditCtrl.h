#pragma once
#include "codegen/EditorMarker.h"
#include "codegen/ui/CodeUndoLog.h"

#include <Qsci/qsciscintilla.h>

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>
#include <vector>

struct CodeEditorSettings;

// The edit control of the C code editor: line numbers, folding and marker margins, bookmarks, tips for the
// run-time's system words, name lists after the scope texts, the innermost block's braces in red, hyperlinks
// that open web pages, a beep when an edit fails, and a record of its undo steps by kind.
class CCustomEditCtrl : public QsciScintilla {
    Q_OBJECT
public:
    static constexpr int kLineNumberMargin = 0;
    static constexpr int kMarkerMargin = 1;
    static constexpr int kFoldMargin = 2;
    static constexpr int kLineNumberWidth = 30;
    static constexpr int kFoldWidth = 20;
    static constexpr quint32 kBookmark = 1;
    static constexpr int kScopeListId = 1;

    explicit CCustomEditCtrl(QWidget* parent = nullptr);

    // Images of the markers and the name lists, 16 pixels wide: the bookmark is image 0.
    void SetImages(const QList<QPixmap>& images);
    // Colours, keywords, delimiters and hyperlink prefixes of the settings; the font for every style.
    void ApplySettings(const CodeEditorSettings& settings, const QFont& font);

    // Replaces the text, leaving it unmodified with no undo steps; new lines take the text's line ends.
    void LoadText(const QString& text);

    void ToggleBookmark();
    bool HasBookmarks() const;
    void DeleteAllBookmarks();
    // From the caret's line on, round the end of the text.
    void GoToNextBookmark();
    void GoToPreviousBookmark();
    // Every marker in line order.
    std::vector<EditorMarker> Markers() const;
    void SetMarkers(const std::vector<EditorMarker>& markers);

    // To the start of a line counted from 1 (clamped to the text), opening a collapsed block around it.
    void GoToLine(int line);

    // The user's edits, each recorded in the undo log as its kind.
    void CutSelection();
    void PasteClipboard();
    // The lines of the selection, or the caret's line.
    void IndentSelection();
    void OutdentSelection();
    bool CanIndent() const { return !isReadOnly(); }
    // One step; false when there is none.
    bool UndoStep();
    bool RedoStep();
    const CodeUndoLog& UndoLog() const { return m_undoLog; }

    // The description shown for a word under the mouse; empty for no tip.
    QString OnGetTipText(const QString& word) const;
    // The names offered for a scope text ("name?image"), in table order; empty for none.
    QStringList FillIntelliSenseList(const QString& scope) const;
    // The scope text that ends at the caret.
    QString ScopeAtCaret() const;
    // The names of the list shown last.
    const QStringList& ShownList() const { return m_shownList; }
    // The opening and closing brace drawn in red, or -1 and -1.
    std::pair<int, int> HighlightedBraces() const { return m_braces; }

    // The standard beep for an edit that failed.
    void OnFailedOperation();
    void SetBeep(std::function<void()> beep) { m_beep = std::move(beep); }
    // Opens a hyperlink's address; only http and https addresses reach it.
    void SetUrlOpener(std::function<void(const QUrl&)> open) { m_openUrl = std::move(open); }

signals:
    // A right click right of the margins.
    void ContextMenuRequested(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Runs an edit with the kind its undo step gets.
    template <class Edit> void RunAs(quint32 type, Edit edit);
    // Indents or outdents every line the selection touches, or the caret's line, as one step.
    void ShiftSelectedLines(bool indentLines);
    void OnModified(int type);
    void OnCharAdded(int character);
    void OnDwellStart(int position);
    void OnLinkClicked(int position, int modifiers);
    void UpdateBraces();
    void MarkLinks();
    // The control indents with the Tab key only then; otherwise a tab is typed.
    bool SelectionSpansLines() const;
    int MarginsWidth() const;
    QString TextBetween(int start, int end) const;

    CodeUndoLog m_undoLog;
    QString m_wordDelimiters;
    QString m_intelliSenseChars;
    QStringList m_linkPrefixes;
    QStringList m_shownList;
    std::pair<int, int> m_braces{-1, -1};
    std::function<void()> m_beep;
    std::function<void(const QUrl&)> m_openUrl;
};
