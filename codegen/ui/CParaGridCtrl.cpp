/*
 * Shows a user instruction's parameters as table rows and turns rows back into parameters.
 * SetUpColumns sets the four columns and fills the two combo delegates that later rows use.
 * CreateParaRow and SetParaCount add or drop rows, ShowPara writes a stored parameter into a row,
 * and ParaOfRow reads one out. Type and direction live in the cells as loaded display strings, so
 * both conversions go through PromptPort::LoadString and the kValueKinds table.
 */
#include "codegen/ui/CParaGridCtrl.h"

#include "codegen/CUserInstPara.h"
#include "platform/widgets/CBCGPGridComboItem.h"
#include "platform/PromptPort.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <array>

namespace {

constexpr int kColumnWidth = 60;
constexpr std::array kHeaders{767, 706, 450};

// Strings of the data types and directions.
constexpr int kBit = 444;
constexpr int kWord = 445;
constexpr int kDoubleWord = 446;
constexpr int kFloat = 447;
constexpr int kInput = 448;
constexpr int kOutput = 449;
constexpr int kInputOutput = 450;

// The four value kinds a parameter can have: type string, type code, width.
struct ValueKind {
    int text;
    qint32 typeCode;
    qint32 width;
};
// The order matters twice: SetUpColumns adds the type options in this order, and ParaOfRow keeps
// the last kind whose string matches the cell.
constexpr std::array kValueKinds{ValueKind{kBit, 5, 1}, ValueKind{kWord, 1, 16}, ValueKind{kDoubleWord, 1, 32},
                                 ValueKind{kFloat, 3, 32}};

// Width decides first, so width 1 is bit whatever the type code. Type code 1 gives double word at
// width 32 and word at any other width. Anything else shows as float; for example, type code 3 at
// width 32.
int ValueKindText(const CUserInstPara& para) {
    if (para.Width == 1)
        return kBit;
    if (para.TypeCode == 1)
        return para.Width == 32 ? kDoubleWord : kWord;
    return kFloat;
}

int DirectionText(qint32 direction) {
    switch (direction) {
    case CUserInstPara::Output:
        return kOutput;
    case CUserInstPara::InputOutput:
        return kInputOutput;
    default:
        return kInput;
    }
}

} // namespace

CParaGridCtrl::CParaGridCtrl(QWidget* parent, const VariantTraits& traits)
    : QTableWidget(parent), m_types(new CBCGPGridComboItem(this)), m_directions(new CBCGPGridComboItem(this)),
      m_commentHeaderText(traits.ParamGridHeaderText), m_commentHeaderStringId(traits.ParamGridHeaderStringId) {
    // The grid colour theme: banded rows on a light grid.
    setAlternatingRowColors(true);
    setGridStyle(Qt::SolidLine);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
}

void CParaGridCtrl::SetUpColumns() {
    QStringList headers;
    for (int id : kHeaders)
        headers << PromptPort::LoadString(id);
    // A non-empty header text from the build's traits takes precedence over its string id.
    headers << (m_commentHeaderText.isEmpty() ? PromptPort::LoadString(m_commentHeaderStringId) : m_commentHeaderText);
    setColumnCount(int(headers.size()));
    setHorizontalHeaderLabels(headers);
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, kColumnWidth);
    horizontalHeader()->setStretchLastSection(true);
    for (const ValueKind& kind : kValueKinds)
        m_types->AddOption(PromptPort::LoadString(kind.text));
    // Only input and output are offered. A stored input-output parameter keeps its text from
    // ShowPara until the user picks a new value.
    m_directions->AddOption(PromptPort::LoadString(kInput));
    m_directions->AddOption(PromptPort::LoadString(kOutput));
    setItemDelegateForColumn(TypeColumn, m_types);
    setItemDelegateForColumn(DirectionColumn, m_directions);
}

void CParaGridCtrl::CreateParaRow(int row) {
    insertRow(row);
    // The shown number is the 1-based index and cannot be edited; row 0, for example, shows 1.
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    number->setFlags(number->flags() & ~Qt::ItemIsEditable);
    setItem(row, NumberColumn, number);
    SetCellText(row, TypeColumn, PromptPort::LoadString(kWord));
    SetCellText(row, DirectionColumn, PromptPort::LoadString(kInput));
    SetCellText(row, CommentColumn, QString());
}

void CParaGridCtrl::SetParaCount(int count) {
    // Grows by appending at the end and shrinks by dropping the last rows. For example, going from
    // 3 to 1 removes row 2 and then row 1; a count of 0 empties the grid.
    while (rowCount() < count)
        CreateParaRow(rowCount());
    while (rowCount() > count)
        removeRow(rowCount() - 1);
}

std::unique_ptr<CUserInstPara> CParaGridCtrl::ParaOfRow(int row) const {
    auto para = std::make_unique<CUserInstPara>();
    // When the type text matches no kind, TypeCode and Width stay as a new CUserInstPara has them.
    para->Flag = true;
    const QString type = CellText(row, TypeColumn);
    for (const ValueKind& kind : kValueKinds) {
        if (type == PromptPort::LoadString(kind.text)) {
            para->TypeCode = kind.typeCode;
            para->Width = kind.width;
        }
    }
    const QString direction = CellText(row, DirectionColumn);
    // Compared against the loaded strings, so anything but output or input-output, an empty cell
    // included, reads as input.
    if (direction == PromptPort::LoadString(kOutput))
        para->Direction = CUserInstPara::Output;
    else if (direction == PromptPort::LoadString(kInputOutput))
        para->Direction = CUserInstPara::InputOutput;
    else
        para->Direction = CUserInstPara::Input;
    para->Comment = CellText(row, CommentColumn);
    return para;
}

void CParaGridCtrl::ShowPara(int row, const CUserInstPara& para) {
    SetCellText(row, TypeColumn, PromptPort::LoadString(ValueKindText(para)));
    SetCellText(row, DirectionColumn, PromptPort::LoadString(DirectionText(para.Direction)));
    SetCellText(row, CommentColumn, para.Comment);
}

void CParaGridCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the event stops it here; every other key gets the table's normal handling.
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

QString CParaGridCtrl::CellText(int row, int column) const {
    // A cell with no item reads as empty text.
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CParaGridCtrl::SetCellText(int row, int column, const QString& text) {
    // Reuses an existing item, so its flags stay, such as the read-only number cell; otherwise it
    // makes a new default item, which is editable.
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}
