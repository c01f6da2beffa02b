#pragma once
#include <QString>
#include <cstdint>
#include <optional>

class CAddrType;

// How the element-usage grid lays out the elements of one address type: k cells per row (8 for an octal
// type, else 10) after the row header in column 0, element e in row e / k and column e % k + 1, and as many
// rows as hold element 0 to MaxValue, the last one included.
class ElementGridLayout {
public:
    ElementGridLayout() = default;
    explicit ElementGridLayout(const CAddrType& type);

    const QString& Prefix() const { return m_prefix; }
    bool IsOctal() const { return m_octal; }
    int CellsPerRow() const { return m_cellsPerRow; }
    int RowCount() const { return m_rows; }
    int ColumnCount() const { return m_cellsPerRow + 1; }
    int32_t MaxValue() const { return m_maxValue; }

    // The element of a data cell; none for column 0, cells outside the grid and cells past MaxValue.
    std::optional<int32_t> ElementAt(int row, int column) const;
    // The cell of an element: row and column; none past MaxValue or below 0.
    std::optional<std::pair<int, int>> CellOf(int32_t element) const;
    // The prefix and the row's first element, in octal or decimal, with leading zeros to the width of
    // MaxValue in the same notation (M0000, M0010, ...).
    QString RowHeader(int row) const;
    // The address text of an element: the prefix and the number in octal or decimal.
    QString AddressText(int32_t element) const;
    QString ColumnHeader(int column) const;

    // The number a locate text names in the number system: read up to the first character that is no digit
    // of that system; empty gives 0. Values beyond 32 bits stop growing.
    static int32_t ParseLocateNumber(const QString& text, int numberSystem);

private:
    QString Number(int32_t value) const;

    QString m_prefix;
    bool m_octal = false;
    int m_cellsPerRow = 10;
    int m_rows = 0;
    int32_t m_maxValue = -1;
    int m_digits = 1;
};
