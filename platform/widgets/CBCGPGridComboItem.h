#pragma once
#include <QStringList>
#include <QStyledItemDelegate>

// A grid cell whose value is picked from a drop-down list of options; its field takes no typing. The options
// are the delegate's, or those a cell carries itself as a QStringList in OptionsRole.
class CBCGPGridComboItem : public QStyledItemDelegate {
public:
    static constexpr int OptionsRole = Qt::UserRole + 0x4243;

    using QStyledItemDelegate::QStyledItemDelegate;

    void AddOption(const QString& option) { m_options << option; }
    const QStringList& Options() const { return m_options; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QStringList m_options;
};
