/*
 * Gives each cell a non-editable QComboBox as its editor, filled from the cell's own OptionsRole
 * list when it has one and from the delegate's options otherwise, and writes the picked text back
 * as the cell's edit value.
 */
#include "platform/widgets/CBCGPGridComboItem.h"

#include <QComboBox>
#include <QKeyEvent>

QWidget* CBCGPGridComboItem::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    const QVariant own = index.data(OptionsRole);
    combo->addItems(own.isValid() ? own.toStringList() : m_options);
    return combo;
}

void CBCGPGridComboItem::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // A value that is not among the options makes findText return -1, so the combo starts with no
    // current item.
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
}

void CBCGPGridComboItem::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const auto* combo = static_cast<const QComboBox*>(editor);
    // With no current item nothing is written, so such a cell keeps its value.
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentText(), Qt::EditRole);
}

bool CBCGPGridComboItem::eventFilter(QObject* object, QEvent* event) {
    // Typed characters would pick an option by its first letters; only the list and the arrow keys choose.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Keys without printable text, such as the arrows, Enter and Escape, go on to the base
        // filter.
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
