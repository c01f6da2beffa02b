#pragma once
#include "platform/CommandRouter.h"
#include "platform/CommandTarget.h"

#include <QListWidget>
#include <memory>

class CodeEditorOpener;
class LocateRecordSource;
class OutputLineDelegate;
class QMenu;
class ResourceLibrary;
class TextMeasurer;

// The output window's list of lines, in the order they arrived. Its context menu clears it; a double click on
// a compiler or network line jumps to the place it names.
class COutputList : public QListWidget, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int kContextMenuId = 109;
    static constexpr unsigned kCopyCommand = 57634;
    static constexpr unsigned kClearCommand = 57632;
    static constexpr unsigned kHideBarCommand = 32804;

    // Lines are measured with `measurer` in the list's font as they are added.
    COutputList(const ResourceLibrary& resources, std::unique_ptr<TextMeasurer> measurer, QWidget* parent = nullptr);
    ~COutputList() override;

    // Adds a last line, makes it the current and selected one and scrolls to it.
    void AddLine(const QString& text);
    // Removes the line and returns its text.
    QString TakeLine(int row);
    void DeleteAllLines();
    // The width of the widest line added since the list was last emptied.
    int GetWidestLine() const { return m_widestLine; }

    // The text width the list scrolls over horizontally.
    void SetHorizontalExtent(int width);
    int GetHorizontalExtent() const;

    // Where the double click's jumps go; not owned, null for none.
    void SetJumpTargets(CodeEditorOpener* editors, LocateRecordSource* locations);

    // The first popup of menu 109 with the list's command states; null without the menu.
    std::unique_ptr<QMenu> BuildContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void HideOwningBar();

    const ResourceLibrary& m_resources;
    std::unique_ptr<TextMeasurer> m_measurer;
    OutputLineDelegate* m_delegate;
    // The context menu's commands go to the list alone.
    CommandRouter m_router;
    int m_widestLine = 0;
    CodeEditorOpener* m_editors = nullptr;
    LocateRecordSource* m_locations = nullptr;
};
