/*
 * Edits one CAN port's settings held in m_port. OnInitDialog fills the combos, shows the stored
 * code and mask as hex text, and selects the stored rate and mode. After that, each user edit of
 * the code or mask is parsed by ParseHexText and either stored in m_port at once or undone.
 * Collect reads the combos only after OnInitDialog has run, so a tab never shown returns what
 * SetPort gave it.
 */
#include "config/CCanConfigInfoPage.h"

#include "platform/Crt32.h"
#include "platform/widgets/ResourceLibrary.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kBaudId = 1050;
constexpr int kFilterId = 1054;
constexpr int kCodeId = 1301;
constexpr int kMaskId = 1250;
constexpr int kFilterTexts[] = {453, 454};
// Item data is the rate in kbit/s, which Collect stores; a stored rate missing from this list
// leaves 80K selected.
constexpr int kBaudRatesKbps[] = {20, 40, 50, 80, 100, 150, 200, 250, 300, 400, 500, 600, 800, 1000};
constexpr int kDefaultBaudItem = 3; // 80K
// Eight hex digits fill 32 bits; the length check counts a "0x" prefix too, which leaves six
// digits after it.
constexpr int kMaxHexDigits = 8;

// Keeps Enter inside the embedded page from reaching the dialog around it.
class EnterKeySink : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

CCanConfigInfoPage::CCanConfigInfoPage(ResourceLibrary& resources) : CBCGPPropertyPage(resources, kTemplateId) {}

std::optional<uint32_t> CCanConfigInfoPage::ParseHexText(QStringView text) {
    if (text.isEmpty())
        return 0;
    if (text.size() > kMaxHexDigits)
        return std::nullopt;
    qsizetype end = 0;
    const uint32_t value = Crt32::StrToUL(text, 16, &end);
    // Trailing text, such as the G in "12G", stops the parse short and rejects the whole text.
    if (end != text.size())
        return std::nullopt;
    return value;
}

void CCanConfigInfoPage::OnInitDialog() {
    QWidget* page = GetWidget();
    page->installEventFilter(new EnterKeySink(page));
    m_baud = Control<QComboBox>(kBaudId);
    m_filter = Control<QComboBox>(kFilterId);
    auto* code = Control<QLineEdit>(kCodeId);
    auto* mask = Control<QLineEdit>(kMaskId);

    for (int rate : kBaudRatesKbps)
        m_baud->addItem(QStringLiteral("%1K").arg(rate), rate);
    m_baud->setCurrentIndex(kDefaultBaudItem);
    for (int text : kFilterTexts)
        m_filter->addItem(Resources().LoadString(text));
    m_filter->setCurrentIndex(0);

    // Zero-padded upper case, e.g. 0x1A shows as 0000001A.
    m_lastCode = Crt32::Format("%08X", m_port.acceptanceCode);
    m_lastMask = Crt32::Format("%08X", m_port.acceptanceMask);
    code->setText(m_lastCode);
    mask->setText(m_lastMask);

    if (const int baud = m_baud->findData(m_port.baudKbps); baud >= 0)
        m_baud->setCurrentIndex(baud);
    // A stored mode the list lacks shows no selection and is kept.
    m_filter->setCurrentIndex(m_port.filterMode < m_filter->count() ? m_port.filterMode : -1);
    m_initialised = true;

    // textEdited fires only on user edits, so the setText that undoes a bad edit does not call the
    // handler again.
    QObject::connect(code, &QLineEdit::textEdited, page,
                     [this, code] { OnHexEdited(code, m_port.acceptanceCode, m_lastCode); });
    QObject::connect(mask, &QLineEdit::textEdited, page,
                     [this, mask] { OnHexEdited(mask, m_port.acceptanceMask, m_lastMask); });
}

void CCanConfigInfoPage::OnHexEdited(QLineEdit* edit, uint32_t& value, QString& lastAccepted) {
    const std::optional<uint32_t> number = ParseHexText(edit->text());
    if (!number) {
        edit->setText(lastAccepted);
        return;
    }
    value = *number;
    // Empty text is accepted as 0 and becomes the text a later bad edit is undone to.
    lastAccepted = edit->text();
}

CanPort CCanConfigInfoPage::Collect() {
    UpdateData(true);
    if (m_initialised) {
        m_port.baudKbps = static_cast<uint16_t>(m_baud->currentData().toInt());
        if (m_filter->currentIndex() >= 0)
            m_port.filterMode = static_cast<uint8_t>(m_filter->currentIndex());
    }
    return m_port;
}
