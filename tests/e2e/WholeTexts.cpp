/*
 * Finds texts that a window's widgets cut short and faults in a dialog's Tab order, each returned
 * as a readable fault line. CutTexts processes pending events, then passes each shown widget whose
 * type has a checker to that checker; the checkers work out, mostly from font metrics and the
 * widget's style, the pixels a text needs and the pixels it gets, and Report adds a line when the
 * need is larger. TabOrderFaults presses Tab through UserInput from the first control of the focus
 * chain until the focus returns to it, comparing focus and contents before and after each press.
 * PathOf names the widget in every fault line.
 */
#include "tests/e2e/WholeTexts.h"

#include "platform/widgets/WindowTitleWidth.h"
#include "tests/support/UserInput.h"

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

// One comparison for Report: the widget named in the fault, a kind word, the text, and the pixels
// needed and available, widths except for a wrapped label's height.
struct Measure {
    const QWidget& widget;
    QString what;
    QString text;
    int needed;
    int available;
};

void Report(QStringList& faults, const Measure& m) {
    // Equal sizes pass; with needed 81 and available 80 the line reads like "QDialog/c1001 label
    // "Name": needs 81 px, has 80".
    if (m.needed > m.available)
        faults << QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5")
                      .arg(PathOf(m.widget), m.what, m.text)
                      .arg(m.needed)
                      .arg(m.available);
}

// Whether the widget and its parents up to the window are shown.
bool Shown(const QWidget& widget) {
    // A widget of zero width or height shows nothing and is skipped as well.
    return widget.isVisible() && widget.width() > 0 && widget.height() > 0;
}

int TextWidth(const QFontMetrics& metrics, const QString& text, bool mnemonic) {
    // With the mnemonic flag the '&' markers take no width, as the user sees the text.
    return metrics.size(mnemonic ? Qt::TextShowMnemonic : Qt::TextSingleLine, text).width();
}

void CheckLabel(QLabel& label, QStringList& faults) {
    const QString text = label.text();
    // Empty labels, pictures and rich text are skipped; an AutoText label counts as rich when
    // Qt::mightBeRichText judges its text so.
    if (text.isEmpty() || !label.pixmap().isNull() || label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return;
    const QFontMetrics metrics(label.font());
    // The text gets the contents rectangle less the label's margin on every side.
    const QRect area = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    // The mnemonic flag is used only for a label with a buddy; without one the '&' is measured as
    // text.
    const int flags = label.buddy() ? Qt::TextShowMnemonic : 0;
    if (label.wordWrap()) {
        // A wrapped text is laid out in the area's width with a practically unlimited height, so
        // its height is compared with the area's, and a single word wider than the area shows up
        // in the width check.
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20), flags | Qt::TextWordWrap | Qt::AlignLeft, text);
        Report(faults, {label, QStringLiteral("label height"), text, wrapped.height(), area.height()});
        Report(faults, {label, QStringLiteral("label"), text, wrapped.width(), area.width()});
        return;
    }
    const QSize size = metrics.size(flags | Qt::TextExpandTabs, text);
    int indent = label.indent();
    // A negative indent means the label's default: half the width of an 'x' when it has a frame,
    // none otherwise; the indent only adds to the need when the text is aligned left or right.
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
    // The contents rectangle comes from the style for the button's kind; any other button class,
    // such as a tool button, is not checked.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(&button))
        return; // tool buttons show their icons
    const QRect area = button.style()->subElementRect(contents, &option, &button);
    // The need is the text without mnemonic markers, plus the icon and a 4 px gap when there is an
    // icon, plus the menu arrow for a push button with a menu.
    int needed = TextWidth(QFontMetrics(button.font()), text, true);
    if (!option.icon.isNull())
        needed += option.iconSize.width() + 4;
    if (auto* push = qobject_cast<QPushButton*>(&button); push && push->menu())
        needed += button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    Report(faults, {button, QStringLiteral("button"), text, needed, area.width()});
}

// Every entry of a drop-down list, as it shows when the user chooses it.
void CheckListEntries(QComboBox& combo, QStringList& faults) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    // Each entry is measured against the closed box's edit field, where the chosen entry shows,
    // not against the popup list.
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QFontMetrics metrics(combo.font());
    for (int entry = 0; entry < combo.count(); ++entry) {
        const QString text = combo.itemText(entry);
        if (text.isEmpty())
            continue;
        int needed = metrics.horizontalAdvance(text);
        if (!combo.itemIcon(entry).isNull())
            needed += combo.iconSize().width() + 4;
        Report(faults, {combo, QStringLiteral("entry"), text, needed, field.width()});
    }
}

// Where the caret of the edit stands at that position, with the text scrolled as the edit shows it then.
int CaretX(QLineEdit& edit, int position) {
    edit.setCursorPosition(position);
    edit.grab(); // the edit scrolls its text while it paints
    // The caret's x comes from the input-method cursor rectangle, in the edit's own coordinates.
    return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// The text an edit shows as it comes up. The edit scrolls a text it cannot show whole, so the caret at the end
// then stands nearer to the caret at the start than the text is wide.
void CheckEditText(QLineEdit& edit, QStringList& faults) {
    const QString text = edit.displayText();
    if (text.isEmpty())
        return;
    // The caret is moved to the start and to the end to measure, then put back where it stood.
    const int keep = edit.cursorPosition();
    const int start = CaretX(edit, 0);
    // shown is how far the caret travels from the first character to the end; a text needing 150
    // px in an edit that scrolls it within 120 px gives about 120, and the fault reads needs 150
    // px, has 120.
    const int shown = CaretX(edit, int(text.size())) - start;
    CaretX(edit, keep);
    const int needed = qRound(QFontMetricsF(edit.font()).horizontalAdvance(text));
    Report(faults, {edit, QStringLiteral("edit text"), text, needed, shown});
}

// A drop-down list's entries; the text of an editable one's edit (what the user types there scrolls in it).
void CheckCombo(QComboBox& combo, QStringList& faults) {
    // An editable box is judged by its edit's text only; its list entries are not checked.
    if (combo.isEditable()) {
        if (QLineEdit* edit = combo.lineEdit())
            CheckEditText(*edit, faults);
        return;
    }
    CheckListEntries(combo, faults);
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
    // The style places the title label for a flat or framed, checkable or plain box; its right
    // edge plus one is the width needed, so a label from x 8 and 100 px wide ends at 107 and needs
    // 108 of the box's width.
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    Report(faults, {box, QStringLiteral("group title"), box.title(), label.right() + 1, box.width()});
}

void CheckTabs(QTabBar& bar, QStringList& faults) {
    const QFontMetrics metrics(bar.font());
    // Each visible tab needs its text without mnemonic markers plus the style's horizontal tab
    // padding, plus the icon and a 4 px gap when it has one, and gets the rectangle the bar gave
    // it.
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
    // A section needs its text plus the header margin on both sides; the sorted section also needs
    // the sort mark and one more margin.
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
        // A horizontal header's section gets its own size; in a vertical header every section gets
        // the header's width.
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
    // Without a valid icon size on the view, the style's small icon size is used for decorations
    // in the size hint.
    option.decorationSize = view.iconSize().isValid()
                                ? view.iconSize()
                                : QSize(view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view),
                                        view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view));
    option.features = QStyleOptionViewItem::HasDisplay;
    const QRect viewport = view.viewport()->rect();
    // What lies beyond the viewport of a view that cannot scroll sideways is never seen.
    const bool scrolls = view.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    // walk visits every row and column under parent, skips cells without a visual rectangle or
    // outside the viewport, and measures the rest with the cell's delegate.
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
                // The available width is the whole cell when the view can scroll sideways,
                // otherwise only its part inside the viewport.
                Report(faults, {view, QStringLiteral("item"), text, needed,
                                scrolls ? rect.width() : rect.intersected(viewport).width()});
            }
            // Recursion follows column 0 of a row, and only into tree rows that are expanded, so
            // children of collapsed rows are not checked.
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
    // The title's need comes from WindowTitleWidth::Needed and is compared with the window's whole
    // width.
    Report(faults, {window, QStringLiteral("title"), title, WindowTitleWidth::Needed(title), window.width()});
}

// The controls a user fills in or sets.
bool IsInput(QWidget& widget) {
    // A line edit inside a combo or spin box is not an input of its own; its box counts instead. A
    // slider counts only when it can take the focus.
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
    // Buttons named c1 and c2 close the dialog; otherwise the role in a parent button box decides,
    // and the Yes and No roles count as closing too.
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
    // The focus policy must include the Tab bit, the widget must be visible within the window and
    // enabled, and it must not hand its focus to a proxy.
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.isVisibleTo(&window) && widget.isEnabled() &&
           !widget.focusProxy();
}

// The next control of the window's focus chain that takes Tab, after `from`.
QWidget* NextInChain(QWidget& from, QWidget& window) {
    // Walks the circular focus chain until it comes back to from, taking only widgets inside the
    // window, never the window itself; null when none takes Tab.
    for (QWidget* next = from.nextInFocusChain(); next && next != &from; next = next->nextInFocusChain())
        if (next != &window && window.isAncestorOf(next) && TakesTab(*next, window))
            return next;
    return nullptr;
}

// Where the focus stands: the control, and in a grid or list the current item, to which Tab moves on inside it.
struct FocusSpot {
    QWidget* control = nullptr;
    QPersistentModelIndex item;
    // Two spots are equal only when both the control and the current item match, so moving between
    // a grid's cells counts as the focus moving.
    bool operator==(const FocusSpot&) const = default;
};

FocusSpot FocusNow() {
    // The item is set only when the focus widget is an item view; otherwise it stays invalid.
    QWidget* control = QApplication::focusWidget();
    auto* view = qobject_cast<QAbstractItemView*>(control);
    return {control, view ? QPersistentModelIndex(view->currentIndex()) : QPersistentModelIndex()};
}

// What the user has put into a control: its text, choice, check or value.
QString ContentOf(const QWidget& widget) {
    // Only compared before and after a Tab press, so it just has to change when the content does:
    // a combo gives index and text, such as "2|Word", a button "checked" or nothing, other widgets
    // nothing.
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(&widget))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<const QTextEdit*>(&widget))
        return edit->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        return QString::number(combo->currentIndex()) + u'|' + combo->currentText();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->isChecked() ? QStringLiteral("checked") : QString();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return spin->text();
    if (auto* slider = qobject_cast<const QAbstractSlider*>(&widget))
        return QString::number(slider->value());
    return {};
}

// The size of what the control's parents, up to the dialog, show of it.
QSize ShownSize(const QWidget& widget, const QWidget& dialog) {
    QRect shown = widget.rect();
    // The rectangle is moved into each parent's coordinates and clipped to that parent, up to the
    // dialog. An edit 200 px wide at x 150 in a 300 px parent keeps 150 px.
    for (const QWidget* w = &widget; w != &dialog && w->parentWidget(); w = w->parentWidget())
        shown = shown.translated(w->pos()).intersected(w->parentWidget()->rect());
    return shown.size();
}

} // namespace

QString PathOf(const QWidget& widget) {
    QStringList names;
    // Names run from the window down to the widget, with the class name for a widget without an
    // object name, as in "QDialog/QGroupBox/c1001".
    for (const QWidget* w = &widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(u'/');
}

QStringList CutTexts(QWidget& window) {
    // As shown: texts set since the last turn of the event loop are laid out first.
    QApplication::processEvents();
    QStringList faults;
    // The window itself is checked first, then its descendants in findChildren order.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        if (!Shown(*widget))
            continue;
        // Dialogs and main windows get a title check on top of the check for their type.
        if (qobject_cast<QDialog*>(widget) || qobject_cast<QMainWindow*>(widget))
            CheckTitle(*widget, faults);
        // The first matching type decides the check; QHeaderView is tested before
        // QAbstractItemView because a header is an item view too.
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
    // The press limit bounds the walk, so a chain that never returns to its start ends in a fault
    // rather than looping.
    constexpr int kMostPresses = 1000;
    QStringList faults;
    // From the first control, as the dialog comes up.
    QWidget* start = NextInChain(dialog, dialog);
    if (!start)
        return faults;
    start->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached{start};
    // firstCloser is the first OK, Cancel or closing button-box button reached; an input reached
    // after it is a fault.
    QWidget* firstCloser = ClosesDialog(*start) ? start : nullptr;
    int presses = 0;
    for (; presses < kMostPresses; ++presses) {
        const FocusSpot before = FocusNow();
        if (!before.control) {
            faults << QStringLiteral("no control has the focus after %1 presses of Tab").arg(presses);
            break;
        }
        QWidget& current = *before.control;
        // Content is read before the press so a Tab the control takes as typing shows up as a
        // change.
        const QString content = ContentOf(current);
        UserInput::Key(Qt::Key_Tab);
        FocusSpot after = FocusNow();
        // Focus lost, or moved outside the dialog, ends the walk.
        if (!after.control || !dialog.isAncestorOf(after.control)) {
            faults << QStringLiteral("Tab takes the focus out of the dialog from %1").arg(PathOf(current));
            break;
        }
        if (ContentOf(current) != content)
            faults << QStringLiteral("Tab types into %1").arg(PathOf(current));
        if (after == before) {
            // The only control of the dialog keeps the focus.
            QWidget* next = NextInChain(current, dialog);
            // With no other control that takes Tab, the focus staying put is right and the walk
            // ends.
            if (!next)
                break;
            faults << QStringLiteral("Tab leaves the focus on %1").arg(PathOf(current));
            // Walked on as if the key had moved on, to find what else is wrong.
            next->setFocus(Qt::TabFocusReason);
            after = FocusNow();
        }
        QWidget* focus = after.control;
        // Same control but a different current item: Tab moved inside a grid or list, so the walk
        // goes on without recording the control again.
        if (focus == &current)
            continue; // the next item of a grid or list
        // Coming back to start closes the cycle and ends the walk without a fault; coming back to
        // another reached control is a loop that would never reach the rest.
        if (reached.contains(focus)) {
            if (focus != start)
                faults
                    << QStringLiteral("Tab comes back to %1 before it reaches %2").arg(PathOf(*focus), PathOf(*start));
            break;
        }
        reached << focus;
        // A control partly hidden by its parents, such as 150x20 shown of 200x20, is reported.
        if (const QSize shown = ShownSize(*focus, dialog); shown != focus->size())
            faults << QStringLiteral("%1 takes the focus where the dialog does not show it: %2x%3 of %4x%5 shown")
                          .arg(PathOf(*focus))
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(focus->width())
                          .arg(focus->height());
        if (!firstCloser && ClosesDialog(*focus))
            firstCloser = focus;
        else if (firstCloser && IsInput(*focus))
            faults << QStringLiteral("%1 is reached only after %2").arg(PathOf(*focus), PathOf(*firstCloser));
    }
    // Hitting the press limit means the cycle never closed.
    if (presses == kMostPresses)
        faults << QStringLiteral("Tab does not come back to %1 in %2 presses").arg(PathOf(*start)).arg(kMostPresses);
    // Afterwards each input that takes Tab but was not reached in the cycle is reported.
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        if (IsInput(*widget) && TakesTab(*widget, dialog) && !reached.contains(widget))
            faults << QStringLiteral("%1 takes Tab but is never reached").arg(PathOf(*widget));
    return faults;
}

} // namespace WholeTexts
