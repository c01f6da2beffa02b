/*
 * Lets the user pick a device model from the catalog and shows the picked model's description. The
 * constructor fills the combo box in catalog order, preselects the current model and only then
 * wires the handlers. OnSelectionChange and GetDeviceType both turn a combo index back into a
 * catalog record through ModelAt, which relies on items and records sharing one order.
 */
#include "project/dialogs/CDeviceTypeDlg.h"

#include "platform/PromptResponder.h"
#include "project/CDeviceTypeCollection.h"
#include "project/MultiLineText.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int kModelListId = 1067;
constexpr int kDescriptionId = 1250;
} // namespace

CDeviceTypeDlg::CDeviceTypeDlg(ResourceLibrary& resources, const CDeviceTypeCollection& catalog,
                               const CDeviceType* current, QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_catalog(catalog),
      m_models(m_template.Control<QComboBox>(kModelListId)),
      m_description(m_template.Control<QPlainTextEdit>(kDescriptionId)), m_ok(m_template.Control<QPushButton>(IDOK)) {
    QDialog& dialog = m_template.Dialog();
    int selected = 0;
    for (int i = 0; i < catalog.GetCount(); ++i) {
        m_models->addItem(catalog.GetAt(i)->Name);
        if (catalog.GetAt(i) == current)
            selected = i;
    }
    // When current is null or not in the catalog, selected stays 0 and the first model is chosen.
    // An empty catalog gets -1, which means no selection.
    m_models->setCurrentIndex(catalog.GetCount() > 0 ? selected : -1);
    // The handler is connected only after the box is filled, so this call sets the description and
    // the OK state for the starting selection.
    OnSelectionChange(m_models->currentIndex());

    QObject::connect(m_models, &QComboBox::currentIndexChanged, &dialog,
                     [this](int index) { OnSelectionChange(index); });
    QObject::connect(m_ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

CDeviceType* CDeviceTypeDlg::GetDeviceType() const {
    return ModelAt(m_models->currentIndex());
}

CDeviceType* CDeviceTypeDlg::ModelAt(int index) const {
    // Out-of-range indexes, including -1 from an empty combo box, give null, and OnSelectionChange
    // then leaves OK disabled.
    return index >= 0 && index < m_catalog.GetCount() ? m_catalog.GetAt(index) : nullptr;
}

void CDeviceTypeDlg::OnSelectionChange(int index) {
    const CDeviceType* type = ModelAt(index);
    m_description->setPlainText(type ? MultiLineText::ToEditLines(type->Description) : QString());
    m_ok->setEnabled(type != nullptr);
}
