/*
 * Paints value cells with a "..." push button on rows that have one, and edits rows that have
 * options through a combo box, leaving other rows to the base delegate's editor. The usual editor
 * cycle runs createEditor, setEditorData, then setModelData. The combo also commits itself by
 * emitting commitData and closeEditor, so a list choice or the end of typing writes the value
 * without waiting for the view.
 */
#include "platform/widgets/PropListDelegate.h"

#include "platform/widgets/CBCGPProp.h"
#include "platform/widgets/PropListModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

// For a 20-pixel-high cell whose right edge is x = 99, side is 20 and the square starts at 99 - 20
// + 1 = 80, covering x 80..99 flush with the right edge.
QRect PropListDelegate::ButtonRect(const QRect& cell) {
    const int side = cell.height();
    return {cell.right() - side + 1, cell.top(), side, side};
}

void PropListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The normal text and selection are drawn first so the button lies on top of them.
    QStyledItemDelegate::paint(painter, option, index);
    const CBCGPProp* prop = PropListModel::PropAt(index);
    if (!prop || index.column() != 1 || !prop->HasButton())
        return;
    QStyleOptionButton button;
    button.rect = ButtonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* widget = option.widget;
    // An option without a widget falls back to the application style.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

QWidget* PropListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const CBCGPProp* prop = PropListModel::PropAt(index);
    // Rows without options get the base delegate's editor.
    if (!prop || prop->GetOptions().isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    // NoInsert keeps typed text out of the item list, so the options stay exactly as the row gave
    // them.
    combo->setEditable(prop->IsAllowEdit());
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(prop->GetOptions());
    // A choice from the list takes effect at once, typed text on Enter or when the field loses the focus.
    auto* self = const_cast<PropListDelegate*>(this);
    auto finish = [self, combo] {
        // The "finished" flag makes the commit happen once per editor: activated and
        // editingFinished may both fire for one edit, and the editor may lose focus while it
        // closes.
        if (combo->property("finished").toBool())
            return;
        combo->setProperty("finished", true);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    };
    QObject::connect(combo, &QComboBox::activated, self, finish);
    // lineEdit() exists only for an editable combo, so a list-only row commits through activated
    // alone.
    if (QLineEdit* field = combo->lineEdit())
        QObject::connect(field, &QLineEdit::editingFinished, self, finish);
    return combo;
}

void PropListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString value = index.data(Qt::EditRole).toString();
    // Signals stay blocked while the model's value is loaded, so loading emits none of the combo's
    // change signals.
    const QSignalBlocker quiet(combo);
    // findText gives -1 for a value that is none of the options, leaving no item chosen; for value
    // "7" with options "1" and "2" the index is -1.
    combo->setCurrentIndex(combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The editable field shows the exact stored value even when it matches no option.
    if (combo->isEditable())
        combo->setEditText(value);
}

void PropListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const auto* combo = qobject_cast<const QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // A list without a choice (a shown value that is none of the options) changes nothing.
    if (combo->isEditable() || combo->currentIndex() >= 0)
        model->setData(index, combo->currentText(), Qt::EditRole);
}
