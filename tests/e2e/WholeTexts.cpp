#include "tests/e2e/WholeTexts.h"

#include "platform/widgets/WindowTitleWidth.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

namespace WholeTexts {

namespace {

struct Measure {
    const QWidget& widget;
    QString what;
    QString text;
    int needed;
    int available;
};

void Report(QStringList& faults, const Measure& m) {
    if (m.needed > m.available)
        faults << QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5")
                      .arg(PathOf(m.widget), m.what, m.text)
                      .arg(m.needed)
                      .arg(m.available);
}

// Whether the widget and its parents up to the window are shown.
bool Shown(const QWidget& widget) {
    return widget.isVisible() && widget.width() > 0 && widget.height() > 0;
}

int TextWidth(const QFontMetrics& metrics, const QString& text, bool mnemonic) {
    return metrics.size(mnemonic ? Qt::TextShowMnemonic : Qt::TextSingleLine, text).width();
}

void CheckLabel(QLabel& label, QStringList& faults) {
    const QString text = label.text();
    if (text.isEmpty() || !label.pixmap().isNull() || label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return;
    const QFontMetrics metrics(label.font());
    const QRect area = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const int flags = label.buddy() ? Qt::TextShowMnemonic : 0;
    if (label.wordWrap()) {
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20), flags | Qt::TextWordWrap | Qt::AlignLeft, text);
        Report(faults, {label, QStringLiteral("label height"), text, wrapped.height(), area.height()});
        Report(faults, {label, QStringLiteral("label"), text, wrapped.width(), area.width()});
        return;
    }
    const QSize size = metrics.size(flags | Qt::TextExpandTabs, text);
    int indent = label.indent();
    if (indent < 0)
        indent = label.frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
    const bool indented = label.alignment() & (Qt::AlignLeft | Qt::AlignRight);
    Report(faults, {label, QStringLiteral("label"), text, size.width() + (indented ? indent : 0), area.width()});
}

void CheckButton(QAbstractButton& button, QStringList& faults) {
    const QString text = button.text();
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(&button))
        return; // tool buttons show their icons
    const QRect area = button.style()->subElementRect(contents, &option, &button);
    int needed = TextWidth(QFontMetrics(button.font()), text, true);
    if (!option.icon.isNull())
        needed += option.iconSize.width() + 4;
    if (auto* push = qobject_cast<QPushButton*>(&button); push && push->menu())
        needed += button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    Report(faults, {button, QStringLiteral("button"), text, needed, area.width()});
}

// The chosen entry of a drop-down list; what is typed into an editable combo box scrolls in its edit.
void CheckCombo(QComboBox& combo, QStringList& faults) {
    const QString text = combo.currentText();
    if (text.isEmpty() || combo.isEditable())
        return;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.currentText = text;
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    int needed = QFontMetrics(combo.font()).horizontalAdvance(text);
    if (!combo.itemIcon(combo.currentIndex()).isNull())
        needed += combo.iconSize().width() + 4;
    Report(faults, {combo, QStringLiteral("chosen entry"), text, needed, field.width()});
}

void CheckGroupTitle(QGroupBox& box, QStringList& faults) {
    if (box.title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    Report(faults, {box, QStringLiteral("group title"), box.title(), label.right() + 1, box.width()});
}

void CheckTabs(QTabBar& bar, QStringList& faults) {
    const QFontMetrics metrics(bar.font());
    const int spacing = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i))
            continue;
        int needed = TextWidth(metrics, bar.tabText(i), true) + spacing;
        if (!bar.tabIcon(i).isNull())
            needed += bar.iconSize().width() + 4;
        Report(faults, {bar, QStringLiteral("tab"), bar.tabText(i), needed, bar.tabRect(i).width()});
    }
}

void CheckHeader(QHeaderView& header, QStringList& faults) {
    if (!header.model())
        return;
    const QFontMetrics metrics(header.font());
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
            continue;
        const QString text = header.model()->headerData(section, header.orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        int needed = metrics.horizontalAdvance(text) + 2 * margin;
        if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
            needed += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
        const int available = header.orientation() == Qt::Horizontal ? header.sectionSize(section) : header.width();
        Report(faults, {header, QStringLiteral("column header"), text, needed, available});
    }
}

// The items of a list or tree that lie in the view's viewport. In a grid only the cells that cannot be selected
// count: row headers drawn as cells. Data cells are the user's, in columns the user can widen.
void CheckItems(QAbstractItemView& view, QStringList& faults) {
    const bool grid = qobject_cast<QTableView*>(&view) != nullptr;
    QAbstractItemModel* model = view.model();
    if (!model)
        return;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.decorationSize = view.iconSize().isValid()
                                ? view.iconSize()
                                : QSize(view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view),
                                        view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view));
    option.features = QStyleOptionViewItem::HasDisplay;
    const QRect viewport = view.viewport()->rect();
    // What lies beyond the viewport of a view that cannot scroll sideways is never seen.
    const bool scrolls = view.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QRect rect = view.visualRect(index);
                if (rect.isEmpty() || !rect.intersects(viewport))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || (grid && (index.flags() & Qt::ItemIsSelectable)))
                    continue;
                option.rect = rect;
                const int needed = view.itemDelegateForIndex(index)->sizeHint(option, index).width();
                Report(faults, {view, QStringLiteral("item"), text, needed,
                                scrolls ? rect.width() : rect.intersected(viewport).width()});
            }
            const QModelIndex first = model->index(row, 0, parent);
            if (auto* tree = qobject_cast<QTreeView*>(&view); tree && tree->isExpanded(first))
                walk(first);
        }
    };
    walk(view.rootIndex());
}

void CheckTitle(QWidget& window, QStringList& faults) {
    const QString title = window.windowTitle();
    if (title.isEmpty())
        return;
    Report(faults, {window, QStringLiteral("title"), title, WindowTitleWidth::Needed(title), window.width()});
}

// The controls a user fills in or sets.
bool IsInput(QWidget& widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return !qobject_cast<QComboBox*>(edit->parentWidget()) &&
               !qobject_cast<QAbstractSpinBox*>(edit->parentWidget());
    return qobject_cast<QComboBox*>(&widget) || qobject_cast<QAbstractSpinBox*>(&widget) ||
           qobject_cast<QTextEdit*>(&widget) || qobject_cast<QPlainTextEdit*>(&widget) ||
           qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget) ||
           qobject_cast<QAbstractItemView*>(&widget) ||
           (qobject_cast<QAbstractSlider*>(&widget) && widget.focusPolicy() != Qt::NoFocus);
}

// OK (id 1), Cancel (id 2) and the accepting and rejecting buttons of a button box.
bool ClosesDialog(QWidget& widget) {
    auto* button = qobject_cast<QAbstractButton*>(&widget);
    if (!button)
        return false;
    if (button->objectName() == u"c1" || button->objectName() == u"c2")
        return true;
    auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget());
    if (!box)
        return false;
    const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
    return role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole ||
           role == QDialogButtonBox::YesRole || role == QDialogButtonBox::NoRole;
}

bool TakesTab(QWidget& widget, QWidget& window) {
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.isVisibleTo(&window) && widget.isEnabled() &&
           !widget.focusProxy();
}

// The next control of the window's focus chain that takes Tab, as the user reaches it leaving `from`.
QWidget* NextInChain(QWidget& from, QWidget& window) {
    for (QWidget* next = from.nextInFocusChain(); next && next != &from; next = next->nextInFocusChain())
        if (next != &window && window.isAncestorOf(next) && TakesTab(*next, window))
            return next;
    return nullptr;
}

} // namespace

QString PathOf(const QWidget& widget) {
    QStringList names;
    for (const QWidget* w = &widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(u'/');
}

QStringList CutTexts(QWidget& window) {
    // As shown: texts set since the last turn of the event loop are laid out first.
    QApplication::processEvents();
    QStringList faults;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        if (!Shown(*widget))
            continue;
        if (qobject_cast<QDialog*>(widget) || qobject_cast<QMainWindow*>(widget))
            CheckTitle(*widget, faults);
        if (auto* label = qobject_cast<QLabel*>(widget))
            CheckLabel(*label, faults);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            CheckButton(*button, faults);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            CheckGroupTitle(*box, faults);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            CheckCombo(*combo, faults);
        else if (auto* bar = qobject_cast<QTabBar*>(widget))
            CheckTabs(*bar, faults);
        else if (auto* header = qobject_cast<QHeaderView*>(widget))
            CheckHeader(*header, faults);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            CheckItems(*view, faults);
    }
    return faults;
}

QStringList TabOrderFaults(QDialog& dialog) {
    QStringList faults;
    // From the first control, as the dialog comes up.
    QWidget* start = NextInChain(dialog, dialog);
    if (!start)
        return faults;
    start->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached{start};
    QWidget* firstCloser = ClosesDialog(*start) ? start : nullptr;
    QWidget* current = start;
    // Each press moves on or stays; a control that kept Tab is left to the next control.
    for (int presses = 0; presses < 1000; ++presses) {
        QTest::keyClick(current, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == current || !focus || !dialog.isAncestorOf(focus)) {
            focus = NextInChain(*current, dialog);
            if (!focus)
                break;
            focus->setFocus(Qt::TabFocusReason);
        }
        if (focus == start || reached.contains(focus))
            break;
        reached << focus;
        if (!firstCloser && ClosesDialog(*focus))
            firstCloser = focus;
        else if (firstCloser && IsInput(*focus))
            faults << QStringLiteral("%1 is reached only after %2").arg(PathOf(*focus), PathOf(*firstCloser));
        current = focus;
    }
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        if (IsInput(*widget) && TakesTab(*widget, dialog) && !reached.contains(widget))
            faults << QStringLiteral("%1 takes Tab but is never reached").arg(PathOf(*widget));
    return faults;
}

} // namespace WholeTexts
