/*
 * Builds the go-to page from its template and turns the typed network number into a request the
 * owning find, replace and go-to dialog queues to the view. The constructor loads the page, sets
 * the prompt, hides the two radio buttons and wires Go to and Cancel. OnGoTo reads the number edit
 * each time and posts only a number that parses; Cancel queues the dialog's close.
 */
#include "ladder/dialogs/CDlgGo.h"

#include "ladder/FindStringIds.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "platform/widgets/TemplateControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int kCancel = 2;
constexpr int kGoTo = 1273;
constexpr int kNetworkNumber = 1274;
constexpr int kAddressNumber = 1275;
constexpr int kPrompt = 1294;
constexpr int kNumber = 1295;

// Finds a page control by its template id; the callback logs the control's name when the page has
// no such control.
template <class T> T* Control(QWidget& page, int id) {
    return TemplateControl::Find<T>(page, id, [](const QString& name) {
        qWarning("Go-to page control %s is missing", qPrintable(name));
    });
}
} // namespace

CDlgGo::CDlgGo(CDlgFindReplaceGo& dialog) : m_dialog(dialog), m_page(dialog.Resources().LoadDialog(kTemplateId)) {
    // A template that fails to load still leaves the page a widget of its own.
    if (!m_page)
        m_page = new QWidget;
    Control<QLabel>(*m_page, kPrompt)->setText(PromptPort::LoadString(FindStringId::EnterNetworkNumber));
    // Both mode buttons stay hidden: the page only goes by network number.
    Control<QRadioButton>(*m_page, kNetworkNumber)->hide();
    Control<QRadioButton>(*m_page, kAddressNumber)->hide();
    QObject::connect(Control<QPushButton>(*m_page, kGoTo), &QPushButton::clicked, m_page, [this] { OnGoTo(); });
    QObject::connect(Control<QPushButton>(*m_page, kCancel), &QPushButton::clicked, m_page,
                     [this] { m_dialog.PostClose(); });
}

QWidget* CDlgGo::NumberEdit() const {
    return Control<QLineEdit>(*m_page, kNumber);
}

void CDlgGo::OnGoTo() {
    bool ok = false;
    // toInt sets ok to false for empty or non-numeric text, so "12" posts 12 while "12a" or ""
    // posts nothing; "-3" parses and is posted as it is.
    const int number = static_cast<QLineEdit*>(NumberEdit())->text().toInt(&ok);
    if (ok)
        m_dialog.PostGotoNetwork(number);
}
