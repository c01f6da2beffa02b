/*
 * Maps between element numbers and grid cells for one address type, and formats the row headers
 * and address texts. All of this comes from the prefix, number system and MaxValue, which the
 * constructor takes once.
 */
#include "shell/usage/ElementGridLayout.h"

#include "project/CAddrType.h"

#include <limits>

ElementGridLayout::ElementGridLayout(const CAddrType& type)
    : m_prefix(type.Prefix), m_octal(type.MasterNumSys == 8), m_cellsPerRow(m_octal ? 8 : 10),
      m_maxValue(type.MasterMaxValue) {
    // A decimal MaxValue of 1023 gives 103 rows, the last holding 1020 to 1023; a negative
    // MaxValue gives none.
    m_rows = m_maxValue < 0 ? 0 : m_maxValue / m_cellsPerRow + 1;
    // An octal MaxValue of 255 prints as 377, so its row headers are 3 digits wide.
    m_digits = static_cast<int>(Number(std::max<int32_t>(m_maxValue, 0)).size());
}

QString ElementGridLayout::Number(int32_t value) const {
    return QString::number(value, m_octal ? 8 : 10);
}

std::optional<int32_t> ElementGridLayout::ElementAt(int row, int column) const {
    if (row < 0 || row >= m_rows || column < 1 || column > m_cellsPerRow)
        return std::nullopt;
    // In decimal, row 2 and column 4 give element 23, and CellOf(23) gives back (2, 4).
    const int64_t element = int64_t(row) * m_cellsPerRow + column - 1;
    if (element > m_maxValue)
        return std::nullopt;
    return static_cast<int32_t>(element);
}

std::optional<std::pair<int, int>> ElementGridLayout::CellOf(int32_t element) const {
    if (element < 0 || element > m_maxValue)
        return std::nullopt;
    return std::pair<int, int>(element / m_cellsPerRow, element % m_cellsPerRow + 1);
}

QString ElementGridLayout::RowHeader(int row) const {
    // In octal, row 2 starts at element 16, which prints as 20 and pads to M020 when MaxValue
    // needs 3 digits.
    return m_prefix + Number(row * m_cellsPerRow).rightJustified(m_digits, QLatin1Char('0'));
}

QString ElementGridLayout::AddressText(int32_t element) const {
    return m_prefix + Number(element);
}

QString ElementGridLayout::ColumnHeader(int column) const {
    return column == 0 ? QString() : QStringLiteral("+%1").arg(column - 1);
}

int32_t ElementGridLayout::ParseLocateNumber(const QString& text, int numberSystem) {
    const int base = numberSystem >= 2 && numberSystem <= 36 ? numberSystem : 10;
    int64_t value = 0;
    for (const QChar c : text) {
        const int digit = c.isDigit() ? c.digitValue() : (c.isLetter() && c.unicode() < 128 ? c.toLower().unicode() - 'a' + 10 : -1);
        if (digit < 0 || digit >= base)
            break;
        // The value is clamped at each step, so value * base + digit stays well inside 64 bits.
        value = std::min<int64_t>(value * base + digit, std::numeric_limits<int32_t>::max());
    }
    return static_cast<int32_t>(value);
}
