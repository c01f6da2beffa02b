/*
 * Sets up a watch grid over the first monitor table of a project with the test model, a user
 * symbol table and a fake monitor, and gives helpers that edit the grid through key and mouse
 * events and read cells back through model roles. The constructor hands the fake monitor to the
 * project and keeps a typed pointer to it. SetUp runs the base setup, loads the model and adds the
 * symbols before binding and showing the grid. Type and Choose each open an editor with F2, finish
 * with Enter and flush events so the next call finds a fresh editor.
 */
#include "tests/comm/dialogs/WatchGridFixture.h"

#include "comm/dialogs/StatusGridSetValueItem.h"
#include "platform/widgets/CBCGPGridComboItem.h"
#include "project/CAddrMonitorTable.h"

#include <QComboBox>
#include <QLineEdit>

WatchGridTest::WatchGridTest() : project(std::make_unique<FakeWatchMonitor>()) {
    // The cast holds because the monitor handed to the project in the initializer is a
    // FakeWatchMonitor; the project keeps ownership.
    monitor = static_cast<FakeWatchMonitor*>(project.GetMonitor());
}

void WatchGridTest::SetUp() {
    PelmiraDialogTest::SetUp();
    // A failed load ends SetUp here, so no grid is made.
    ASSERT_TRUE(LoadWatchModel(project));
    auto symbols = std::make_unique<CSymbolTable>();
    // User symbols for these addresses; C252 is one a batch starting at C250 passes through.
    symbols->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("D100"), QStringLiteral("speed"), QString()));
    symbols->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("M7"), QStringLiteral("lamp"), QString()));
    symbols->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("C252"), QStringLiteral("parts"), QString()));
    symbols->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("Q1"), QStringLiteral("broken"), QString()));
    project.GetSymbolTables().AddTable(std::move(symbols));
    table = project.GetMonitorTables().Tables.GetHead();
    grid = std::make_unique<CStatusGridCtrl>(m_resources);
    grid->BindTable(table);
    grid->resize(640, 400);
    grid->show();
}

void WatchGridTest::Type(int row, int column, const QString& text) {
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClick(grid.get(), Qt::Key_F2);
    // findChild takes the first line edit under the viewport, which works only because the
    // previous editor has already been deleted.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "no editor in row " << row << ", column " << column;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes its editor by a queued call.
    QCoreApplication::processEvents();
    // Flushing deferred deletes removes the closed editor now, so the next findChild cannot return
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WatchGridTest::Choose(int row, int column, const QString& option) {
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClick(grid.get(), Qt::Key_F2);
    auto* editor = grid->viewport()->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr) << "no choice in row " << row << ", column " << column;
    PickWithKeys(editor, option);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WatchGridTest::PickWithKeys(QComboBox* combo, const QString& option) {
    // Stepping one item per key press moves the list as a user does, through each item in between;
    // a missing option fails the test before any key is sent.
    const int wanted = combo->findText(option);
    ASSERT_GE(wanted, 0) << option.toStdString();
    while (combo->currentIndex() < wanted)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > wanted)
        QTest::keyClick(combo, Qt::Key_Up);
}

void WatchGridTest::ClickSetValue(int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, CStatusGridCtrl::SetValueColumn));
    // Clicks the centre of the row's set-value cell as the grid currently lays it out.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QString WatchGridTest::Text(int row, int column) const {
    return grid->model()->index(row, column).data().toString();
}

QColor WatchGridTest::TextColour(int row, int column) const {
    return grid->model()->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
}

bool WatchGridTest::IsButton(int row) const {
    return grid->model()->index(row, CStatusGridCtrl::SetValueColumn).data(StatusGridSetValueItem::ButtonRole).toBool();
}

bool WatchGridTest::IsChoice(int row, int column) const {
    return grid->model()->index(row, column).data(CBCGPGridComboItem::OptionsRole).isValid();
}

QStringList WatchGridTest::NodeAddresses() const {
    QStringList addresses;
    for (const CAddrMonitorNode* node : table->Nodes)
        addresses << node->Address;
    return addresses;
}

void WatchGridTest::AddRows(const QStringList& addresses) {
    for (const QString& address : addresses) {
        // Each new row is the last one, so its index is rowCount minus one.
        grid->AppendRow();
        Type(grid->model()->rowCount() - 1, CStatusGridCtrl::AddressColumn, address);
    }
}
