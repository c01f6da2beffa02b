#include "platform/widgets/DialogTemplateLoader.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

DialogTemplateLoader::DialogTemplateLoader(QObject* parent) : QUiLoader(parent) {
    // Texts come from the library in the user's language, not from translators.
    setTranslationEnabled(false);
}

void DialogTemplateLoader::RegisterWidgetClass(const QString& className, WidgetFactory factory) {
    m_factories.insert(className, std::move(factory));
}

QWidget* DialogTemplateLoader::createWidget(const QString& className, QWidget* parent, const QString& name) {
    if (const auto factory = m_factories.constFind(className); factory != m_factories.cend()) {
        if (QWidget* widget = (*factory)(parent)) {
            widget->setObjectName(name);
            return widget;
        }
    }
    return QUiLoader::createWidget(className, parent, name);
}

QWidget* DialogTemplateLoader::CreateFromTemplate(const QByteArray& ui, QWidget* parent) {
    QBuffer buffer;
    buffer.setData(ui);
    buffer.open(QIODevice::ReadOnly);
    QWidget* root = load(&buffer, parent);
    if (!root) {
        qWarning("Dialog template not loaded: %s", qPrintable(errorString()));
        return nullptr;
    }
    ApplyStyles(root);
    return root;
}

void DialogTemplateLoader::ApplyStyles(QWidget* root) const {
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        if (edit->property("digitsOnly").toBool())
            edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const QVariant iconId = label->property("iconId");
        if (iconId.isValid() && m_icons)
            label->setPixmap(m_icons(iconId.toInt()).pixmap(32, 32));
    }
}
