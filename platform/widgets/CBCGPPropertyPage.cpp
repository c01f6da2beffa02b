#include "platform/widgets/CBCGPPropertyPage.h"

#include "platform/widgets/ResourceLibrary.h"

CBCGPPropertyPage::CBCGPPropertyPage(ResourceLibrary& resources, int templateId)
    : m_resources(resources), m_templateId(templateId) {}

CBCGPPropertyPage::~CBCGPPropertyPage() {
    // The widget's handlers refer to this page.
    delete m_widget.data();
}

QString CBCGPPropertyPage::GetTitle() const {
    return m_resources.DialogCaption(m_templateId);
}

void CBCGPPropertyPage::Create(QWidget* parent) {
    if (m_widget)
        return;
    m_widget = m_resources.LoadDialog(m_templateId, parent);
    if (!m_widget) {
        WarnMissing(QStringLiteral("its template"));
        m_widget = new QWidget(parent);
    }
    // A template may be a dialog; a page is always a child.
    m_widget->setWindowFlags(Qt::Widget);
    m_widget->setParent(parent);
    OnInitDialog();
}

void CBCGPPropertyPage::WarnMissing(const QString& what) const {
    qWarning("Property page %d: the resource library lacks %s", m_templateId, qPrintable(what));
}
