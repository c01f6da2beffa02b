#pragma once
#include "variant/VariantTraits.h"

#include <QTableWidget>

class CBCGPGridComboItem;
class CUserInstPara;

// The parameter grid of the user-instruction dialog: a row per parameter with its number, data type, direction
// and comment. The Enter key typed in the grid is swallowed, so it neither edits nor ends the dialog.
class CParaGridCtrl : public QTableWidget {
    Q_OBJECT
public:
    enum Column { NumberColumn, TypeColumn, DirectionColumn, CommentColumn };

    explicit CParaGridCtrl(QWidget* parent = nullptr, const VariantTraits& traits = VariantTraits::Active());

    // The four columns, 60 wide, headed by strings 767, 706 and 450 and the build's comment header. Types pick
    // from 444-447, directions from 448 and 449: a stored input-output parameter shows 450 but new choices are
    // input or output.
    void SetUpColumns();
    // Appends the row of a new parameter at 0-based index `row`: its number, 445, 448 and no comment.
    void CreateParaRow(int row);
    // Appends rows for the next indexes or removes rows from the end; the rows that stay keep their contents.
    void SetParaCount(int count);

    // A row as a parameter: flag set, type code and width from the type, direction, comment.
    std::unique_ptr<CUserInstPara> ParaOfRow(int row) const;
    // Shows a stored parameter in a row.
    void ShowPara(int row, const CUserInstPara& para);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);

    CBCGPGridComboItem* m_types;
    CBCGPGridComboItem* m_directions;
    QString m_commentHeaderText;
    int m_commentHeaderStringId;
};
