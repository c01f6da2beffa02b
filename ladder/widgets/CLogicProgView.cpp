/*
 * Implements the ladder view. Viewport points become document points through the horizontal scroll
 * value and a 64-bit vertical position, which the unit's laid-out networks shift into int document
 * coordinates. Painting, hit-testing, drag-and-drop and scrolling into sight each lay the unit out
 * first for what the viewport shows, so the models work on current geometry. After each paint, the
 * rest of the layout goes on from a zero-delay single-shot timer. Mouse and key input becomes
 * model calls or edit commands, and the file-local ViewPort lets the diagram code reach the view
 * back through a widget pointer.
 */
#include "ladder/widgets/CLogicProgView.h"

#include "ladder/CDragDropDataObject.h"
#include "ladder/CLocateInfoNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/CLogicProgModel.h"
#include "ladder/CMemDC.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/LadderViewPort.h"
#include "ladder/LadderViewWindow.h"
#include "ladder/widgets/CLogicProgDoc.h"
#include "platform/DeviceContext.h"
#include "platform/widgets/ResourceLibrary.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {

// The key flags the models take with a mouse point.
constexpr unsigned kLeftButton = 0x1;
constexpr unsigned kRightButton = 0x2;
constexpr unsigned kShiftKey = 0x4;
constexpr unsigned kControlKey = 0x8;
constexpr unsigned kMiddleButton = 0x10;
constexpr int kEnterCharacter = 13;

// Translates Qt's button and modifier masks into the models' flag bits, dropping any other
// modifier such as Alt; left button with Control held gives 0x1 | 0x8 = 0x9.
unsigned KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= kLeftButton;
    if (buttons & Qt::RightButton)
        flags |= kRightButton;
    if (buttons & Qt::MiddleButton)
        flags |= kMiddleButton;
    if (modifiers & Qt::ShiftModifier)
        flags |= kShiftKey;
    if (modifiers & Qt::ControlModifier)
        flags |= kControlKey;
    return flags;
}

// Null without a unit, so callers need to test only the model.
const CVisualModel* ModelOf(CLogicProg* unit) {
    return unit ? unit->GetModel() : nullptr;
}

// What the diagram editing asks of the ladder view it was called from.
class ViewPort : public LadderViewPort {
public:
    // Each override forwards only when the widget is a ladder view; for any other widget the call
    // does nothing.
    void SetCursor(QWidget* view, int cursorId) override {
        if (auto* ladderView = qobject_cast<CLogicProgView*>(view))
            ladderView->ShowCursor(cursorId);
    }
    void PaintNow(QWidget* view) override {
        if (auto* ladderView = qobject_cast<CLogicProgView*>(view))
            ladderView->PaintNow();
    }
    void BeginTextEdit(QWidget* view, CTextBox& box, const CRect& documentRect) override {
        if (auto* ladderView = qobject_cast<CLogicProgView*>(view))
            ladderView->BeginTextEdit(box, documentRect);
    }
    void OpenEntryPopup(QWidget* view, CLadderNode& node, const CPoint& documentAnchor,
                        const QString& initialText) override {
        if (auto* ladderView = qobject_cast<CLogicProgView*>(view))
            ladderView->OpenEntryPopup(node, documentAnchor, initialText);
    }
    void OpenUserInstSource(QWidget* view, int userInstId) override {
        if (auto* ladderView = qobject_cast<CLogicProgView*>(view))
            ladderView->OpenUserInstSource(userInstId);
    }
};

} // namespace

CLogicProgView::CLogicProgView(ResourceLibrary& resources, CLogicProgDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_resources(resources), m_document(document),
      m_vertical(*verticalScrollBar(), [this] {
          // The long scroll bar's callback refits the coordinate shift before repainting, so the
          // document top is back in range before the next paint reads it.
          FitShift();
          viewport()->update();
      }) {
    setObjectName(QStringLiteral("CLogicProgView"));
    // The invalidator and the port are process-wide hooks; each view installs the same ones again,
    // and both reach the view by casting the widget back.
    LadderViewWindow::SetInvalidator([](QWidget* view) {
        if (auto* ladderView = qobject_cast<CLogicProgView*>(view))
            ladderView->Invalidate();
    });
    static ViewPort port;
    LadderViewPort::Install(&port);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Qt skips erasing the background before each paint, so each paint must cover the whole
    // viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);
    horizontalScrollBar()->setPageStep(100);
    verticalScrollBar()->setPageStep(100);
    // Drives the idle layout; started by ContinueLayoutWhenIdle and restarted by LayOutWhileIdle
    // while work remains.
    m_idleLayout = new QTimer(this);
    m_idleLayout->setSingleShot(true);
    connect(m_idleLayout, &QTimer::timeout, this, &CLogicProgView::LayOutWhileIdle);
    MapCommands();
}

CLogicProgView::~CLogicProgView() = default;

CLogicProg* CLogicProgView::GetUnit() const {
    return m_document.GetUnit();
}

bool CLogicProgView::IsEnabled(int code) const {
    const CVisualModel* model = ModelOf(GetUnit());
    return model && model->IsCommandEnabled(GetUnit(), code);
}

// False without a unit model; otherwise the model's OnCommand result.
bool CLogicProgView::RunCommand(int code, const EditCommandParam& param) {
    const CVisualModel* model = ModelOf(GetUnit());
    return model && model->OnCommand(GetUnit(), const_cast<CLogicProgView*>(this), code, param);
}

void CLogicProgView::Invalidate() {
    viewport()->update();
}

void CLogicProgView::ShowCursor(int cursorId) {
    // A cursor id the resources don't have leaves the current cursor unchanged.
    if (const std::optional<QCursor> cursor = m_resources.Cursor(cursorId))
        viewport()->setCursor(*cursor);
}

// The document top already includes the unit's shift; with scroll x 40 and document top 1200,
// viewport point (10, 5) maps to (50, 1205).
CPoint CLogicProgView::ToLogical(const QPoint& viewportPoint) const {
    return CPoint(viewportPoint.x() + horizontalScrollBar()->value(), viewportPoint.y() + DocumentTop());
}

QPoint CLogicProgView::ToViewport(const CPoint& point) const {
    return QPoint(point.x - horizontalScrollBar()->value(), point.y - DocumentTop());
}

CRect CLogicProgView::VisibleRect() const {
    const int left = horizontalScrollBar()->value();
    const int top = DocumentTop();
    return CRect(left, top, left + viewport()->width(), top + viewport()->height());
}

int CLogicProgView::DocumentTop() const {
    const CLogicProg* unit = GetUnit();
    // Without a unit, the 64-bit position is narrowed to int as it is.
    return unit ? unit->GetLaidOutNetworks().ToDocument(UnitTop()) : int(UnitTop());
}

void CLogicProgView::FitShift() {
    CLogicProg* unit = GetUnit();
    const auto* model = dynamic_cast<const CLogicProgModel*>(ModelOf(unit));
    if (!model)
        return;
    // The viewport's top stays within the first billion pixels of document coordinates, so any unit that fits
    // there keeps shift 0.
    constexpr qint64 kReach = qint64(1) << 30;
    // The test is on the top relative to the current shift, so the accepted range is shift to
    // shift + 2^30. With shift 0 and a unit top of 1,500,000,000, the top is out of reach, and the
    // new shift is 1,500,000,000 - 2^29 = 963,129,088, half a reach above the top; a shift never
    // goes below 0.
    const qint64 fromShift = UnitTop() - unit->GetLaidOutNetworks().Shift();
    if (fromShift >= 0 && fromShift <= kReach)
        return;
    model->ShiftTo(*unit, std::max<qint64>(0, UnitTop() - kReach / 2));
}

void CLogicProgView::BringNear(const CNetwork& network) {
    CLogicProg* unit = GetUnit();
    // A network not in the unit gives -1, and nothing happens until the laid-out networks know
    // their sizes.
    const qsizetype index = unit ? unit->GetNetworks().IndexOf(&network) : -1;
    if (index < 0 || !unit->GetLaidOutNetworks().IsSized())
        return;
    const LaidOutNetworks& laidOut = unit->GetLaidOutNetworks();
    // The network's top in unit coordinates: the laid-out origin plus its offset among the
    // networks; when Places rejects that top and height, the vertical position jumps there and the
    // scroll callback refits the shift.
    const qint64 top = laidOut.Origin().y + unit->GetNetworks().OffsetOf(index);
    if (!laidOut.Places(top, unit->GetNetworks().HeightAt(index)))
        m_vertical.SetPosition(top);
}

void CLogicProgView::Render(QPainter& painter) {
    // Laid out first: keeping the network at the top where it was may move the view.
    LayOut(-1);
    CDC dc(&painter, m_measurer);
    // With the window origin at the scroll position, the model draws in document coordinates.
    dc.SetWindowOrg(CPoint(horizontalScrollBar()->value(), DocumentTop()));
    {
        CMemDC memory(dc);
        memory.SelectFont(CDC::DefaultGuiFont());
        CLogicProg* unit = GetUnit();
        if (const CVisualModel* model = ModelOf(unit))
            model->Draw(unit, &memory);
    }
    // The older-generation networks are scheduled only after drawing, so a paint never waits on
    // them.
    ContinueLayoutWhenIdle();
}

void CLogicProgView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    Render(painter);
}

// Takes the same path as a paint, so the image matches what the viewport would show.
void CLogicProgView::RenderTo(QImage& image) {
    QPainter painter(&image);
    Render(painter);
}

void CLogicProgView::PaintNow() {
    LayOut(-1);
    // repaint paints at once, unlike Invalidate's update; Render lays out again during it.
    viewport()->repaint();
}

void CLogicProgView::LayOutThrough(const CNetwork& network) {
    if (CLogicProg* unit = GetUnit())
        LayOut(unit->GetNetworks().IndexOf(&network));
}

void CLogicProgView::LayOut(qsizetype through) {
    FitShift(); // a new view may come to a unit that an earlier one shifted
    WithUnitModel([this, through](CLogicProg& unit, const CLogicProgModel& model, CDC& dc) {
        // The top network is recorded before LayOutUnit. When LayOutUnit reports that the networks
        // moved, KeepAtTop holds that network at the window's top, and only then is the viewport
        // laid out, so it lays out what will be shown.
        const TopNetwork top = TopNetworkShown(unit);
        if (model.LayOutUnit(unit, dc))
            KeepAtTop(unit, top);
        model.LayOut(unit, dc, VisibleRect(), through);
    });
}

void CLogicProgView::ContinueLayoutWhenIdle() {
    const CLogicProg* unit = GetUnit();
    // Starts only when older networks remain and no step is pending, so repeated paints don't
    // stack steps.
    if (unit && unit->GetLaidOutNetworks().OlderCount() > 0 && !m_idleLayout->isActive())
        m_idleLayout->start(0);
}

void CLogicProgView::LayOutWhileIdle() {
    // A closed window lingers until the event loop deletes it, and its unit may be gone by then; a window out of
    // sight goes on at its next paint.
    if (!isVisible())
        return;
    WithUnitModel([this](CLogicProg& unit, const CLogicProgModel& model, CDC& dc) {
        const TopNetwork top = TopNetworkShown(unit);
        // Each step lays out at most kNetworksPerIdleStep networks. The top network is kept in
        // place after every step, since the sizes the step changes would otherwise move the view;
        // the timer restarts while the model reports more.
        const bool more = model.LayOutMore(unit, dc, kNetworksPerIdleStep, VisibleRect());
        KeepAtTop(unit, top);
        if (more)
            m_idleLayout->start(0);
    });
}

CLogicProgView::TopNetwork CLogicProgView::TopNetworkShown(const CLogicProg& unit) const {
    const int y = DocumentTop();
    const qsizetype index = unit.LaidOutNetworkAt(y);
    if (index < 0)
        return {};
    // The offset is how far the top edge lies inside the network; with no shift and networks
    // starting at 0 and 300, a top of 350 gives index 1 and offset 50.
    return {index, int(unit.GetLaidOutNetworks().OffsetAt(y) - unit.GetNetworks().OffsetOf(index))};
}

void CLogicProgView::KeepAtTop(CLogicProg& unit, const TopNetwork& top) {
    if (top.index < 0 || top.index >= unit.GetNetworkCount())
        return;
    // The network may have shrunk, so the offset is clamped to its height minus one (0 for an
    // empty one): offset 50 in a network now 30 high becomes 29.
    const int within = std::min(top.offset, std::max(unit.GetNetworks().HeightAt(top.index) - 1, 0));
    // The size is taken first so the new scroll maximum admits the position set next.
    TakeUnitSize();
    m_vertical.SetPosition(unit.GetLaidOutNetworks().Origin().y + unit.GetNetworks().OffsetOf(top.index) + within);
}

void CLogicProgView::WithUnitModel(const std::function<void(CLogicProg&, const CLogicProgModel&, CDC&)>& work) {
    CLogicProg* unit = GetUnit();
    const auto* model = dynamic_cast<const CLogicProgModel*>(ModelOf(unit));
    if (!model)
        return;
    // This context has no painter: it only measures text with the view's font, so layout can run
    // outside a paint.
    CDC measuring(nullptr, m_measurer);
    measuring.SelectFont(CDC::DefaultGuiFont());
    work(*unit, *model, measuring);
    TakeUnitSize();
}

void CLogicProgView::TakeUnitSize() {
    // Expects a unit; it is reached only through WithUnitModel and KeepAtTop, which have one.
    m_totalWidth = GetUnit()->GetDisplayRect().Width();
    m_totalHeight = CLogicProgModel::UnitHeight(*GetUnit());
    UpdateScrollRanges();
}

void CLogicProgView::UpdateScrollRanges() {
    // Each maximum is the content size minus the viewport, never negative: content 800 wide in a
    // 600-wide viewport scrolls from 0 to 200.
    horizontalScrollBar()->setRange(0, std::max(0, m_totalWidth - viewport()->width()));
    m_vertical.SetMaximum(std::max<qint64>(0, m_totalHeight - viewport()->height()));
}

void CLogicProgView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A resize changes only the ranges; the next paint redoes the layout.
    UpdateScrollRanges();
}

void CLogicProgView::mousePressEvent(QMouseEvent* event) {
    CLogicProg* unit = GetUnit();
    // Only a left press with a unit starts the capture; other presses go to the base class.
    if (event->button() != Qt::LeftButton || !unit) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The capture lets the move handler start auto-scroll while the button stays down.
    m_capture = true;
    m_lastMousePoint = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    // The models hit-test what the window shows, laid out even when the window was scrolled since its last paint.
    LayOut(-1);
    const CPoint point = ToLogical(m_lastMousePoint);
    unit->GetModel()->OnLButtonDown(unit, this, KeyFlags(event->buttons(), event->modifiers()), point.x, point.y);
}

void CLogicProgView::mouseMoveEvent(QMouseEvent* event) {
    CLogicProg* unit = GetUnit();
    if (!unit)
        return;
    m_lastMousePoint = event->position().toPoint();
    const CPoint point = ToLogical(m_lastMousePoint);
    // The arrow is set before the model sees the move, so a cursor the model shows lasts until the
    // next move.
    viewport()->setCursor(Qt::ArrowCursor);
    const unsigned flags = KeyFlags(event->buttons(), event->modifiers());
    unit->GetModel()->OnMouseMove(unit, this, flags, point.x, point.y);
    // After a press here, leaving the visible rect with the left button held starts the
    // auto-scroll timer, and coming back inside stops it.
    if ((event->buttons() & Qt::LeftButton) && m_capture) {
        const bool inside = VisibleRect().PtInRect(point);
        if (IsAutoScrolling() && inside)
            KillAutoScroll();
        else if (!IsAutoScrolling() && !inside)
            m_autoScrollTimer = startTimer(kAutoScrollInterval);
    }
    Invalidate();
}

void CLogicProgView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // Any left release ends the capture and the auto-scroll, even without a unit.
    m_capture = false;
    KillAutoScroll();
    CLogicProg* unit = GetUnit();
    if (!unit)
        return;
    m_lastMousePoint = event->position().toPoint();
    const CPoint point = ToLogical(m_lastMousePoint);
    unit->GetModel()->OnLButtonUp(unit, this, KeyFlags(event->buttons(), event->modifiers()), point.x, point.y);
    Invalidate();
}

void CLogicProgView::mouseDoubleClickEvent(QMouseEvent* event) {
    CLogicProg* unit = GetUnit();
    // Double-clicks other than the left are dropped without the base handler; a layout comes
    // first, so the hit-test sees current geometry.
    if (event->button() != Qt::LeftButton || !unit)
        return;
    LayOut(-1);
    const CPoint point = ToLogical(event->position().toPoint());
    unit->GetModel()->OnLButtonDblClk(unit, this, KeyFlags(event->buttons(), event->modifiers()), point.x, point.y);
}

void CLogicProgView::KillAutoScroll() {
    // The -1 marks no timer, so a second call does nothing.
    if (m_autoScrollTimer != -1)
        killTimer(m_autoScrollTimer);
    m_autoScrollTimer = -1;
}

void CLogicProgView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_autoScrollTimer)
        OnAutoScrollTick();
    else
        QAbstractScrollArea::timerEvent(event);
}

void CLogicProgView::OnAutoScrollTick() {
    const CPoint point = ToLogical(m_lastMousePoint);
    const CRect visible = VisibleRect();
    QScrollBar* horizontal = horizontalScrollBar();
    // Steps kAutoScrollStep pixels in each direction where the last mouse point lies outside the
    // visible rect; a point below the bottom and left of the left edge scrolls down 100 and left
    // 100. The horizontal bar clamps to its range.
    if (point.y >= visible.bottom)
        m_vertical.SetPosition(UnitTop() + kAutoScrollStep);
    else if (point.y < visible.top)
        m_vertical.SetPosition(UnitTop() - kAutoScrollStep);
    if (point.x >= visible.right)
        horizontal->setValue(horizontal->value() + kAutoScrollStep);
    else if (point.x < visible.left)
        horizontal->setValue(horizontal->value() - kAutoScrollStep);
    Invalidate();
}

void CLogicProgView::contextMenuEvent(QContextMenuEvent* event) {
    // The drag state ends first, so no auto-scroll tick runs while the menu's modal loop is open.
    m_capture = false;
    KillAutoScroll();
    if (std::unique_ptr<QMenu> menu = BuildContextMenu())
        menu->exec(event->globalPos());
}

void CLogicProgView::keyPressEvent(QKeyEvent* event) {
    // The base class takes the scrolling keys first.
    QAbstractScrollArea::keyPressEvent(event);
    if (!GetUnit())
        return;
    if (event->key() == Qt::Key_Delete) {
        if (IsEnabled(EditCommand::Delete))
            RunCommand(EditCommand::Delete);
    } else if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        SelectAll();
    }
    Invalidate();
    // Return and Enter become character 13, and a single ASCII letter becomes its own code ('b'
    // sends 98); digits, symbols and non-ASCII letters are not typed.
    int character = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        character = kEnterCharacter;
    else if (event->text().size() == 1 && event->text().at(0).isLetter() && event->text().at(0).unicode() < 0x80)
        character = event->text().at(0).unicode();
    if (character != 0 && IsEnabled(EditCommand::TypeCharacter))
        RunCommand(EditCommand::TypeCharacter, character);
}

void CLogicProgView::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag is accepted while there is a unit; the model judges the data on each move.
    if (GetUnit())
        event->acceptProposedAction();
    else
        QAbstractScrollArea::dragEnterEvent(event);
}

void CLogicProgView::dragMoveEvent(QDragMoveEvent* event) {
    if (GetUnit()) {
        LayOut(-1);
        const CPoint point = ToLogical(event->position().toPoint());
        // The model gets the mime data, the key flags and the document point; the action is then
        // set to move and accepted, even without a unit.
        CDragDropDataObject record(event->mimeData(), KeyFlags(event->buttons(), event->modifiers()), point.x, point.y);
        RunCommand(EditCommand::DragOver, &record);
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CLogicProgView::dropEvent(QDropEvent* event) {
    if (GetUnit()) {
        LayOut(-1);
        const CPoint point = ToLogical(event->position().toPoint());
        // The drop record carries no key flags.
        CDragDropDataObject record(event->mimeData(), 0, point.x, point.y);
        RunCommand(EditCommand::Drop, &record);
    }
    event->acceptProposedAction();
}

void CLogicProgView::PostInsertLadderNode(int nodeTypeId) {
    // Queued, so the insertion runs once control is back in the event loop, after the caller
    // returns.
    QMetaObject::invokeMethod(
        this, [this, nodeTypeId] { OnInsertLadderNode(nodeTypeId); }, Qt::QueuedConnection);
}

void CLogicProgView::OnInsertLadderNode(int nodeTypeId) {
    // The unit is checked again, since it may be gone by the time the queued call runs.
    if (!GetUnit())
        return;
    RunCommand(EditCommand::InsertNode, FindLadderNodeType(nodeTypeId));
    Invalidate();
}

void CLogicProgView::SelectAll() {
    if (CLogicProg* unit = GetUnit())
        CLogicProgModel::SelectAll(*unit);
    Invalidate();
}

void CLogicProgView::LocateInLadder(const CLocateInfoNode& place) {
    CLogicProg* unit = GetUnit();
    // Network number 0 means the network is no longer in the unit.
    if (!unit || !place.Network || unit->GetNetworkNumber(place.Network) == 0)
        return;
    CNetwork* network = place.Network;
    unit->SetActiveChild(network);
    network->Select();
    CLadderDiagram& diagram = network->GetDiagram();
    network->SetActiveChild(&diagram);
    diagram.Select();
    // The node is selected only while it is still among the diagram's nodes; otherwise the diagram
    // stays the deepest selection.
    for (CLadderNode* node : diagram.GetNodes()) {
        if (node == place.Node) {
            diagram.SetActiveChild(node);
            node->Select();
            break;
        }
    }
    ScrollActiveIntoView();
}

void CLogicProgView::ScrollActiveIntoView() {
    if (CLogicProg* unit = GetUnit())
        ScrollIntoSight(*unit->GetDeepestActiveChild());
}

void CLogicProgView::ScrollIntoSight(CVisualEntity& entity) {
    // The nearest network ancestor is brought near first so its rect is in document range;
    // PaintNow then lays it out before the rect is read.
    for (CVisualEntity* at = &entity; at; at = at->GetParent()) {
        if (const auto* network = dynamic_cast<const CNetwork*>(at)) {
            BringNear(*network);
            break;
        }
    }
    PaintNow();
    CRect element;
    entity.GetAbsoluteDisplayRect(element);
    const CRect visible = VisibleRect();
    // The view scrolls only when the element comes within kScrollMargin of an edge, putting that
    // edge kScrollMargin before it: element left 500 with visible left 520 sets the horizontal
    // value to 470.
    if (element.left < visible.left + kScrollMargin || element.right > visible.right - kScrollMargin)
        horizontalScrollBar()->setValue(element.left - kScrollMargin);
    if (element.top < visible.top + kScrollMargin || element.bottom > visible.bottom - kScrollMargin)
        SetVerticalScroll(element.top - kScrollMargin);
    Invalidate();
}
