/*
 * Runs the module choice dialog from a template. The constructor wires OK to OnClickedOK and
 * Cancel to reject. DoModal refills the combo from the table before each run, and OnClickedOK
 * accepts and keeps a pointer to the table's module at the chosen index.
 */
#include "config/CQuorraModuleDlg.h"

#include "config/model/CQuorraModuleTable.h"
#include "platform/PromptResponder.h"

#include <QComboBox>
#include <QPushButton>

namespace {
constexpr int kModuleComboId = 1054;
} // namespace

CQuorraModuleDlg::CQuorraModuleDlg(ResourceLibrary& resources, const CQuorraModuleTable& modules, QWidget* parent)
    : m_modules(modules), m_template(resources, kTemplateId, parent),
      m_combo(m_template.Control<QComboBox>(kModuleComboId)) {
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnClickedOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

int CQuorraModuleDlg::DoModal() {
    OnInitDialog();
    return m_template.DoModal();
}

void CQuorraModuleDlg::OnInitDialog() {
    m_combo->clear();
    for (const auto& module : m_modules.Modules())
        m_combo->addItem(module->Name);
    m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);
}

void CQuorraModuleDlg::OnClickedOK() {
    m_template.Dialog().accept();
    const int chosen = m_combo->currentIndex();
    // The pointer refers to the table's own entry; index -1 gives null.
    m_module = chosen >= 0 ? m_modules.Modules()[static_cast<std::size_t>(chosen)].get() : nullptr;
}
