#pragma once
#include <QStyledItemDelegate>
#include <QTableView>

class ElementGridModel;
class RegistryKey;

// Draws one cell of the element grid (the grid item of the usage window): a data cell is filled, 2 pixels in
// from its border, green for an unused element, yellow for one that only a symbol names and red for a used
// one, and framed while selected; a row header shows its text 2 pixels from the left and 4 from the top.
class CMyBCGGridItem : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row header's width is its text's after the left margin.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int kTextLeft = 2;
    static constexpr int kTextTop = 4;
};

// The element grid of the usage window: white background and lines, rows 4 pixels taller than the
// platform's, a header column of 35 pixels (wider where a row header's text needs more, so no number shows
// cut) and 22-pixel cells of fixed width. Presses on the row headers or outside the cells are ignored. Its header
// layout is written under "VirtualGrid" in the registry key when it goes.
class CVirtualGridCtrl : public QTableView {
    Q_OBJECT
public:
    static constexpr int kHeaderColumnWidth = 35;
    static constexpr int kCellWidth = 22;

    CVirtualGridCtrl(ElementGridModel& model, RegistryKey* registry, QWidget* parent = nullptr);
    ~CVirtualGridCtrl() override;

    // The columns of the model's layout, each of its fixed width; the header column as wide as its widest
    // row header.
    void LayOutColumns();

signals:
    // A click or double click on a data cell.
    void CellClicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // False (the press taken) on the row headers, outside the cells and on the blank cells.
    bool AcceptsPress(QMouseEvent* event) const;
    int HeaderColumnWidth() const;
    void ReportClick(QMouseEvent* event);

    RegistryKey* m_registry;
};
