/*
 * Lists user instructions as checkable lines, taken from the project for export or from a library
 * file for import. On OK it hands the checked ones to the library writer or to the import. Each
 * line stores a raw pointer to its instruction, which is owned by the project on export and by
 * m_read on import. An import takes only the chosen instructions out of m_read; the others go with
 * the dialog.
 */
#include "codegen/ui/CUserInstLibDlg.h"

#include "codegen/CodeProjectExtension.h"
#include "codegen/ResourceText.h"
#include "codegen/UserInstImport.h"
#include "codegen/UserInstLibrary.h"
#include "codegen/ui/FileAccessError.h"
#include "platform/PromptPort.h"
#include "platform/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kList = 1048;
constexpr int kSelectAll = 1286;
constexpr int kSelectNone = 1287;
constexpr int kWrongFormat = 613;
constexpr int kNotARegularFile = 863;

// Reads back the pointer that AddLine stored as an integer in the item's user data.
CUserInst* InstOf(const QListWidgetItem& item) {
    return reinterpret_cast<CUserInst*>(item.data(Qt::UserRole).value<quintptr>());
}

} // namespace

CUserInstLibDlg::CUserInstLibDlg(ResourceLibrary& resources, Mode mode, QString path, CodeProjectExtension& code,
                                 QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_mode(mode), m_path(std::move(path)), m_code(code),
      m_list(m_template.Control<QListWidget>(kList)) {
    OnInitDialog();
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_template.Control<QPushButton>(kSelectAll), &QPushButton::clicked, &dialog,
                     [this] { CheckAll(true); });
    QObject::connect(m_template.Control<QPushButton>(kSelectNone), &QPushButton::clicked, &dialog,
                     [this] { CheckAll(false); });
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

void CUserInstLibDlg::OnInitDialog() {
    // Sorting is on before any line is added, so rows follow their text order. CheckedInOrder uses
    // that order, not the order of the project or the file.
    m_list->setSortingEnabled(true);
    if (m_mode == Export) {
        for (CUserInst* inst : m_code.GetUserCode().UserInsts().Insts())
            AddLine(inst);
        return;
    }
    ReadLibrary();
    for (CUserInst* inst : m_read)
        AddLine(inst);
}

void CUserInstLibDlg::ReadLibrary() {
    // Opening a pipe or device for reading could wait for ever.
    if (!QFileInfo(m_path).isFile()) {
        ShowFileAccessError(m_path, PromptPort::LoadString(kNotARegularFile));
        return;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowFileAccessError(file);
        return;
    }
    try {
        m_read = UserInstLibrary::Read(file);
    } catch (const CArchiveException&) {
        // The list stays empty when the file cannot be read as a library.
        m_read.RemoveAll();
        PromptPort::MessageBox(kWrongFormat);
    }
}

void CUserInstLibDlg::AddLine(CUserInst* inst) {
    auto* item = new QListWidgetItem(QStringLiteral("%1:%2").arg(inst->GetName(), inst->GetComment()));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // The pointer is stored as an integer inside the QVariant; InstOf casts it back.
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(inst)));
    m_list->addItem(item);
}

void CUserInstLibDlg::CheckAll(bool checked) {
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

std::vector<CUserInst*> CUserInstLibDlg::CheckedInOrder() const {
    std::vector<CUserInst*> checked;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            checked.push_back(InstOf(*m_list->item(row)));
    }
    return checked;
}

void CUserInstLibDlg::OnOK() {
    const std::vector<CUserInst*> chosen = CheckedInOrder();
    // A failed export or a refused import returns false, which leaves the dialog open so the
    // choice can be changed.
    if (m_mode == Export ? ExportChosen(chosen) : ImportChosen(chosen))
        m_template.Dialog().accept();
}

bool CUserInstLibDlg::ExportChosen(const std::vector<CUserInst*>& chosen) {
    // Written whole or not at all: a failure keeps an older file as it was, and the dialog stays open.
    QString error;
    // In Atomic mode, a writer that returns false on an archive error makes SaveFile give up and
    // fill in error, which is then shown with the path.
    const bool written = SaveFile::Write(
        m_path,
        [&chosen](QIODevice& file) {
            try {
                UserInstLibrary::Write(file, chosen);
            } catch (const CArchiveException&) {
                return false;
            }
            return true;
        },
        SaveFile::Mode::Atomic, &error);
    if (!written)
        ShowFileAccessError(m_path, error);
    return written;
}

bool CUserInstLibDlg::ImportChosen(const std::vector<CUserInst*>& chosen) {
    CUserInstCollection& project = m_code.GetUserCode().UserInsts();
    // The whole choice is checked before anything moves, so a refusal imports nothing. The message
    // puts the name from the refusal into its string, with the refusal's own style.
    if (const auto refusal = UserInstImport::Check(chosen, project, m_code.GetTypeTables().Catalogs())) {
        PromptPort::MessageBox(FormatResourceText(refusal->stringId, {refusal->name}), refusal->style);
        return false;
    }
    CObjectList<CUserInst> imported;
    for (CUserInst* inst : chosen)
        imported.AddTail(m_read.Take(inst));
    UserInstImport::Import(std::move(imported), project, m_code.GetTypeTables());
    return true;
}
