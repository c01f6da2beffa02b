/*
 * Builds, for each test, a ladder view over a freshly filled unit. Open loads the resource library
 * under the built-program folder override, routes prompt strings and icons to it, refills the
 * unit, then recreates the document and the view. TearDown releases the view and document and
 * removes the two loaders again. State and Execute drive the view's command routing the way a menu
 * does, asking the update handler before dispatching. DragMouse, Click and DragSliderToTheEnd send
 * left-button gestures in viewport coordinates. Open resets the view and document before touching
 * the unit, since the view is built on the document and the document on the unit.
 */
#include "LadderViewFixture.h"

#include "config/model/CSoftwareConfigCollection.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/ResourceImages.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/ScrollBarSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include "tests/support/TestPaths.h"

void LadderViewFixture::Open(const QString& library, int networks, const std::function<QString(int)>& rung,
                             const std::function<void(CNetwork&, int)>& finish, int displayFlags) {
    // The view goes before the document it was built on, and both go before the unit is emptied
    // below.
    view.reset();
    document.reset();
    {
        // The override lasts only for this block, so the library is looked up in the built
        // program's folder while loading; the loaded state is checked again once the override has
        // ended.
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        ASSERT_TRUE(resources.Load(library)) << resources.ErrorString().toStdString();
    }
    ASSERT_TRUE(resources.IsLoaded()) << resources.ErrorString().toStdString();
    // Both loaders capture this and are cleared in TearDown; until then, prompt texts and 16x16
    // icons come from the library loaded just above.
    PromptPort::SetStringLoader([this](int id) { return resources.LoadString(id); });
    ResourceImages::SetIconLoader([this](int id) { return resources.Icon(id).pixmap(QSize(16, 16)).toImage(); });
    SetDisplayFlags(displayFlags);
    // SetUp's Open has already filled the unit, so a test that calls Open again must start from
    // zero networks.
    while (unit.GetNetworkCount() > 0)
        unit.TakeNetworkAt(0);
    for (int i = 0; i < networks; ++i) {
        CNetwork* network = unit.AddNetwork();
        network->GetTitle().SetText(QStringLiteral("N%1").arg(i + 1));
        // With no rung callback, network i gets "LD(M<i>) OUT(Y<i>)" while its title is one-based:
        // network 0 reads M0, drives Y0 and is titled N1.
        RungBuilder::Fill(network->GetDiagram(), rung ? rung(i) : QStringLiteral("LD(M%1) OUT(Y%1)").arg(i));
        if (finish)
            finish(*network, i);
    }
    // Building the rungs may have recorded commands; clearing both stacks lets tests count undo
    // steps from zero.
    unit.GetCommandManager().ClearUndo();
    unit.GetCommandManager().ClearRedo();
    unit.SetNeedsLayout(true);
    document = std::make_unique<CLogicProgDoc>();
    document->SetUnit(&unit);
    view = std::make_unique<CLogicProgView>(resources, *document);
    view->resize(1000, 700);
    view->show();
    // Waits for exposure so the paint that follows lays out against a real viewport size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    Paint();
}

void LadderViewFixture::TearDown() {
    view.reset();
    document.reset();
    ResourceImages::SetIconLoader({});
    PromptPort::ResetStringLoader();
}

// Returns the filled CCmdUI so a test can read both the enabled state and the caption that the
// update handler set.
CCmdUI LadderViewFixture::State(unsigned id) {
    CCmdUI ui(id);
    view->OnCmdMsg(id, CmdMsg::Update, &ui);
    return ui;
}

// Mirrors menu dispatch: a disabled command is never sent, so false means either disabled or not
// handled.
bool LadderViewFixture::Execute(unsigned id) {
    if (!State(id).IsEnabled())
        return false;
    return view->OnCmdMsg(id, CmdMsg::Command, nullptr);
}

void LadderViewFixture::SetDisplayFlags(int flags) {
    // The flags live in the project manager's editor options, not in the view; Open sets them
    // again on each call.
    GetProjectManager()->GetSoftwareConfig().EditorOption().displayFlags = flags;
    unit.SetNeedsLayout(true);
}

QStringList LadderViewFixture::Titles() const {
    QStringList titles;
    for (CNetwork* network : unit.GetNetworks())
        titles << network->GetTitle().GetText();
    return titles;
}

QPoint LadderViewFixture::ToViewport(const CPoint& point) const {
    return view->ToViewport(point);
}

// One move at the midpoint and one at the target, with the left button held, so motion handlers
// see a drag rather than a jump from press to release.
void LadderViewFixture::DragMouse(const CPoint& from, const CPoint& to) {
    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, ToViewport(from));
    const QPoint middle = (ToViewport(from) + ToViewport(to)) / 2;
    QMouseEvent move1(QEvent::MouseMove, middle, viewport->mapToGlobal(middle), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &move1);
    QMouseEvent move2(QEvent::MouseMove, ToViewport(to), viewport->mapToGlobal(ToViewport(to)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move2);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, ToViewport(to));
}

void LadderViewFixture::Click(const CPoint& point) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, ToViewport(point));
}

void LadderViewFixture::DragSliderToTheEnd() {
    QScrollBar& bar = *view->verticalScrollBar();
    const QPoint slider = ScrollBarSliderCentre(bar);
    // The move ends 50 pixels below the bar's bottom edge, so the slider is clamped at its maximum
    // whatever the page size.
    const QPoint beyond(slider.x(), bar.height() + 50);
    QTest::mousePress(&bar, Qt::LeftButton, {}, slider);
    QMouseEvent move(QEvent::MouseMove, QPointF(beyond), bar.mapToGlobal(QPointF(beyond)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, beyond);
}
