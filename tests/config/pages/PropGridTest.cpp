/*
 * Helpers for property-grid page tests. Grid finds the grid on the sheet's current page. GridText
 * renders every top-level row and its sub-items depth-first as indented lines, and Row searches
 * the same tree by name. ChooseOption and OpenGroup drive rows with real mouse clicks on the
 * grid's viewport, so the grid's own editors and handlers run.
 */
#include "tests/config/pages/PropGridTest.h"

#include "project/CHardwareConfig.h"

#include <QComboBox>
#include <QTreeView>

namespace {

// Appends the row, then its sub-items one level deeper, so lines follow pre-order. Item data
// splits into category and index by 65536: 1000 * 65536 + 1 renders as "#1000:1". More than four
// options are shortened, so 26 options from a to z read "{a..z/26}".
void AppendRows(const CBCGPProp& prop, int depth, QStringList& lines) {
    QString line(depth * 2, u' ');
    line += prop.GetName();
    if (prop.IsGroup()) {
        line += prop.IsExpanded() ? QStringLiteral("/") : QStringLiteral("/-");
    } else {
        line += QStringLiteral(" = ") + prop.GetValue();
        const QStringList& options = prop.GetOptions();
        if (options.size() > 4)
            line += QStringLiteral(" {%1..%2/%3}").arg(options.first(), options.last()).arg(options.size());
        else if (!options.isEmpty())
            line += QStringLiteral(" {%1}").arg(options.join(u'|'));
        if (prop.IsAllowEdit())
            line += QStringLiteral(" typed");
    }
    if (prop.GetData() != 0)
        line += QStringLiteral(" #%1:%2").arg(prop.GetData() / 65536).arg(prop.GetData() % 65536);
    lines << line;
    for (int i = 0; i < prop.GetSubItemsCount(); ++i)
        AppendRows(*prop.GetSubItem(i), depth + 1, lines);
}

// Pre-order search returning the first row with that name, the row itself included; null when
// nothing at or below it matches.
CBCGPProp* FindRow(CBCGPProp& prop, const QString& name) {
    if (prop.GetName() == name)
        return &prop;
    for (int i = 0; i < prop.GetSubItemsCount(); ++i) {
        if (CBCGPProp* found = FindRow(*prop.GetSubItem(i), name))
            return found;
    }
    return nullptr;
}

} // namespace

void PropGridTest::SetCounts(int input, int output, int analogInputs, int analogOutputs) {
    CHardwareConfig& hardware = m_project.GetConfigCollection().HardwareConfig;
    hardware.INPUT = input;
    hardware.OUTPUT = output;
    hardware.AINPUT = analogInputs;
    hardware.AOUTPUT = analogOutputs;
}

// Searches only the current page, so the page under test must be the one shown.
CBCGPPropList& PropGridTest::Grid(QDialog& sheet) {
    auto* grid = CurrentPage(sheet).findChild<CBCGPPropList*>(QStringLiteral("propList"));
    EXPECT_NE(grid, nullptr);
    return *grid;
}

QStringList PropGridTest::GridText(const CBCGPPropList& grid) {
    QStringList lines;
    for (int i = 0; i < grid.GetPropertyCount(); ++i)
        AppendRows(*grid.GetProperty(i), 0, lines);
    return lines;
}

CBCGPProp* PropGridTest::Row(CBCGPPropList& grid, const QString& name, CBCGPProp* parent) {
    CBCGPProp* found = nullptr;
    // With a parent only its sub-items are searched, never the parent itself; the grid's top-level
    // rows are searched only when no parent is given.
    if (parent) {
        for (int i = 0; i < parent->GetSubItemsCount() && !found; ++i)
            found = FindRow(*parent->GetSubItem(i), name);
    }
    for (int i = 0; !parent && i < grid.GetPropertyCount() && !found; ++i)
        found = FindRow(*grid.GetProperty(i), name);
    // A miss records a failure but still returns null to the caller.
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

void PropGridTest::ChooseOption(CBCGPPropList& grid, CBCGPProp& row, const QString& option) {
    grid.SetCurSel(&row); // scrolls it into view
    // Column 1 is the value cell; an invalid rectangle means the row isn't shown, for example
    // inside a closed group.
    const QRect cell = grid.GetItemRect(row, 1);
    ASSERT_TRUE(cell.isValid()) << row.GetName().toStdString() << " is hidden";
    QTest::mouseClick(grid.Viewport(), Qt::LeftButton, {}, cell.center());
    QComboBox* editor = nullptr;
    // The click creates the cell's editor among the viewport's children; the last visible combo
    // box found is taken as that editor.
    for (QComboBox* combo : grid.Viewport()->findChildren<QComboBox*>()) {
        if (combo->isVisible())
            editor = combo;
    }
    ASSERT_NE(editor, nullptr) << row.GetName().toStdString() << " opens no list";
    Choose(editor, option);
}

void PropGridTest::OpenGroup(CBCGPPropList& grid, CBCGPProp& group) {
    grid.SetCurSel(&group);
    const QPoint row = grid.GetItemRect(group, 0).center();
    QTest::mouseClick(grid.Viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(grid.Viewport(), Qt::LeftButton, {}, row);
    EXPECT_TRUE(group.IsExpanded()) << group.GetName().toStdString();
}
