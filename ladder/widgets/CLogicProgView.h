#pragma once
#include "ladder/EditCommand.h"
#include "ladder/LadderFindTarget.h"
#include "ladder/widgets/LadderViewUndoHistory.h"
#include "ladder/widgets/LongScrollBar.h"
#include "platform/CommandTarget.h"
#include "platform/Geometry.h"
#include "platform/TextMeasurerFontMetrics.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class CLadderNode;
class CLadderNodeDlg;
class CDC;
class CLocateInfoNode;
class CLogicProg;
class CLogicProgModel;
class CLogicProgDoc;
class CNetwork;
class CTextBox;
class QMenu;
class QTimer;
class ResourceLibrary;

// The ladder editor view: draws the document's program unit double-buffered (one logical unit per pixel),
// scrolls by itself while the button is held outside the window, and turns mouse, keys, menu commands and
// drag-and-drop into the edit commands of the unit model, which hands them down to the network and diagram
// models. It runs undo and redo, jumps to located elements, answers the find dialog and forces bits while the
// PLC is monitored.
class CLogicProgView : public QAbstractScrollArea, public CCmdTarget, public LadderFindTarget {
    Q_OBJECT
public:
    static constexpr int kAutoScrollTimerId = 51;
    static constexpr int kAutoScrollInterval = 100;
    static constexpr int kAutoScrollStep = 100;
    static constexpr int kScrollMargin = 30;
    // Networks laid out in one step while the window is idle: a few milliseconds' work.
    static constexpr int kNetworksPerIdleStep = 48;
    static constexpr int kEditMenuId = 202;
    static constexpr int kMonitorMenuId = 257;

    // Command ids.
    static constexpr unsigned kCopy = 57634;
    static constexpr unsigned kCut = 57635;
    static constexpr unsigned kPaste = 57637;
    static constexpr unsigned kDelete = 32851;
    static constexpr unsigned kReserved = 32852;
    static constexpr unsigned kUndo = 57643;
    static constexpr unsigned kRedo = 57644;
    static constexpr unsigned kDeleteNetwork = 32887;
    static constexpr unsigned kInsertNetwork = 32886;
    static constexpr unsigned kAddNetwork = 32895;
    static constexpr unsigned kInsertElementFirst = 34000;
    static constexpr unsigned kInsertElementLast = 34500;
    static constexpr unsigned kParallelContact = 34515;
    static constexpr unsigned kParallelOutput = 32975;
    static constexpr unsigned kShowProgramTitle = 32984;
    static constexpr unsigned kShowNetworkTitles = 32982;
    static constexpr unsigned kShowNetworkComments = 32981;
    static constexpr unsigned kSelectAll = 57642;
    static constexpr unsigned kFind = 57636;
    static constexpr unsigned kReplace = 57641;
    static constexpr unsigned kGoTo = 33002;
    static constexpr unsigned kForceOn = 33119;
    static constexpr unsigned kForceOff = 33120;

    CLogicProgView(ResourceLibrary& resources, CLogicProgDoc& document, QWidget* parent = nullptr);
    ~CLogicProgView() override;

    CLogicProgDoc& GetDocument() const { return m_document; }
    // The document's unit, or null.
    CLogicProg* GetUnit() const;

    // Undo and redo for the toolbar's drop-down buttons: the names of the undo (redo) steps are put in front of
    // the list, so it starts with the most recent one; the button's command (kUndo or kRedo) runs `steps`
    // times. False for any other button.
    void GetUndoNames(QStringList& names) const;
    void GetRedoNames(QStringList& names) const;
    bool UndoRedoSteps(unsigned buttonId, int steps);
    // The same steps for the frame's drop-downs.
    UndoHistory& GetUndoHistory() { return m_undoHistory; }
    void Undo();
    void Redo();

    // Posts the insertion of an element of the node type, run once the event loop comes back.
    void PostInsertLadderNode(int nodeTypeId);
    // Selects the place's network and node and scrolls them into sight; a network no longer in the unit is
    // ignored.
    void LocateInLadder(const CLocateInfoNode& place);
    // Scrolls the most deeply selected element into sight with a margin.
    void ScrollActiveIntoView();
    void SelectAll();
    QObject* MessageContext() override { return this; }

    // The context menu for this moment (menu 257 while monitoring, else menu 202 fitted to the selection),
    // entries in their current states; the caller owns it. Null when the resources lack the menu.
    std::unique_ptr<QMenu> BuildContextMenu();

    // Typing: the in-place editor of a text box, the element entry popup at a slot or element, and the source
    // of a user instruction (through the opener the main frame installs; none without a main frame).
    void BeginTextEdit(CTextBox& box, const CRect& documentRect);
    void OpenEntryPopup(CLadderNode& node, const CPoint& documentAnchor, const QString& initialText);
    void OpenUserInstSource(int userInstId);
    static void SetUserInstSourceOpener(std::function<void(int userInstId)> opener);
    // The entry popup while it is open, else null.
    CLadderNodeDlg* EntryPopup() const;

    // A command of the view not sent to a focused editor first ends the open in-place editor, committing it.
    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui) override;

    // The document point of a point of the viewport.
    CPoint ToLogical(const QPoint& viewportPoint) const;
    // The viewport point of a document point.
    QPoint ToViewport(const CPoint& point) const;
    // The part of the unit the viewport shows, in document coordinates.
    CRect VisibleRect() const;
    // Paints the viewport at once, laying the unit out.
    void PaintNow();
    // Lays the unit out for what the viewport shows and through the network, so that its place is known.
    void LayOutThrough(const CNetwork& network);
    // Repaints the viewport at the next paint.
    void Invalidate() override;
    // Shows the cursor resource over the viewport until the next mouse move sets the arrow again.
    void ShowCursor(int cursorId);
    // Renders what the viewport shows, as a paint does, into the image.
    void RenderTo(QImage& image);

    bool IsAutoScrolling() const { return m_autoScrollTimer != -1; }
    // One tick of the auto-scroll timer: scrolls towards the last mouse point by one step per direction.
    void OnAutoScrollTick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The find dialog's side.
    CLogicProg* GetFindUnit() override { return GetUnit(); }
    void ScrollIntoSight(CVisualEntity& entity) override;
    void PlaceForGoTo(const CNetwork& network) override {
        BringNear(network);
        LayOutThrough(network);
    }
    CRect GetClipBox() const override { return VisibleRect(); }
    void SetVerticalScroll(int position) override;

private:
    // The in-place editor of the view that has the keyboard focus (an operand combo's edit for the combo), or null.
    static QWidget* FocusedEditor(const QWidget* view);
    void MapCommands();
    void MapClipboardCommand(unsigned id, int code, int networkTextId, int elementTextId);
    void MapModelCommand(unsigned id, int code, bool networkCommand);
    void MapDisplayFlag(unsigned id, int flag);
    void MapForce(unsigned id, bool on);
    void MapFindCommands();
    // Opens the main window's find dialog on the page, or focuses the open one.
    void OpenFindDialog(int page);
    // The unit model's answers; false without a unit.
    bool IsEnabled(int code) const;
    bool RunCommand(int code, const EditCommandParam& param = {});
    void OnAddNetwork();
    void OnInsertLadderNode(int nodeTypeId);
    void Paint(QPainter& painter);
    void Render(QPainter& painter);
    // Lays the unit out for the viewport and through the network at `through`; takes its size for scrolling. When
    // the networks moved as a whole, the network at the window's top stays there.
    void LayOut(qsizetype through);
    // After a paint, the networks whose layout is of an older generation are laid out a few at a time while the
    // window is idle; the network at the top stays there.
    void ContinueLayoutWhenIdle();
    void LayOutWhileIdle();
    // The network at the window's top edge, and how far into it the edge is; no index above the first network.
    struct TopNetwork {
        qsizetype index = -1;
        int offset = 0;
    };
    TopNetwork TopNetworkShown(const CLogicProg& unit) const;
    // Scrolls the network to the top as it was shown there (within its height now).
    void KeepAtTop(CLogicProg& unit, const TopNetwork& top);
    // How far down the unit the viewport's top is, in the unit's own coordinates, and in document coordinates:
    // those are the unit's moved up by its shift (LaidOutNetworks::Shift), so that they fit in an int around what
    // the viewport shows however tall the unit is.
    qint64 UnitTop() const { return m_vertical.Position(); }
    int DocumentTop() const;
    // Shifts the unit's document coordinates when the viewport's top left the range they keep it in.
    void FitShift();
    // Scrolls a network that the unit places far outside document coordinates (more than half a billion pixels
    // from what the viewport shows) to the top, so that it gets its place; nothing for a network nearer.
    void BringNear(const CNetwork& network);
    // Runs the work with the unit, its model and a device context measuring with the view's font, then takes the
    // unit's size; nothing happens without a unit.
    void WithUnitModel(const std::function<void(CLogicProg&, const CLogicProgModel&, CDC&)>& work);
    void TakeUnitSize();
    void UpdateScrollRanges();
    void KillAutoScroll();
    void FitEditMenu(QMenu& menu);
    void BindMenuActions(QMenu& menu);

    ResourceLibrary& m_resources;
    CLogicProgDoc& m_document;
    TextMeasurerFontMetrics m_measurer;
    int m_autoScrollTimer = -1;
    bool m_capture = false;
    QPoint m_lastMousePoint;
    int m_totalWidth = 100;
    qint64 m_totalHeight = 100;
    LongScrollBar m_vertical;
    QTimer* m_idleLayout = nullptr;
    LadderViewUndoHistory m_undoHistory{*this};
    QPointer<CLadderNodeDlg> m_entryPopup;
};
