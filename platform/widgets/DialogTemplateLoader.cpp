#include "platform/widgets/DialogTemplateLoader.h"

#include "platform/widgets/CBCGPColorButton.h"
#include "platform/widgets/CIPAddressCtrl.h"
#include "platform/widgets/CTextProgressCtrl.h"
#include "platform/widgets/WindowTitleWidth.h"

#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTextEdit>
#include <QXmlStreamReader>

DialogTemplateLoader::DialogTemplateLoader(QObject* parent) : QUiLoader(parent) {
    // Texts come from the library in the user's language, not from translators.
    setTranslationEnabled(false);
    RegisterWidgetClass(QStringLiteral("CIPAddressCtrl"), [](QWidget* parent) { return new CIPAddressCtrl(parent); });
    RegisterWidgetClass(QStringLiteral("CBCGPColorButton"),
                        [](QWidget* parent) { return new CBCGPColorButton(parent); });
    RegisterWidgetClass(QStringLiteral("CTextProgressCtrl"),
                        [](QWidget* parent) { return new CTextProgressCtrl(parent); });
    // A tab control of a form; Qt's form loader knows only the tab widget.
    RegisterWidgetClass(QStringLiteral("QTabBar"), [](QWidget* parent) { return new QTabBar(parent); });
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
    // A dialog template is a window of its own; a child form's title names it elsewhere (a page, a tab).
    if (qobject_cast<QDialog*>(root))
        WindowTitleWidth::KeepTitleWhole(*root);
    return root;
}

QString DialogTemplateLoader::CaptionOf(const QByteArray& ui) {
    QXmlStreamReader reader(ui);
    int widgetDepth = 0; // 1 inside the root widget, more inside its children
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == u"widget" && --widgetDepth == 0)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"widget") {
            ++widgetDepth;
        } else if (widgetDepth == 1 && reader.name() == u"property" &&
                   reader.attributes().value(QStringLiteral("name")) == u"windowTitle") {
            if (reader.readNextStartElement() && reader.name() == u"string")
                return reader.readElementText();
            return {};
        } else if (widgetDepth == 1 && reader.name() == u"layout") {
            reader.skipCurrentElement(); // the children's properties
        }
    }
    return {};
}

void DialogTemplateLoader::ApplyStyles(QWidget* root) const {
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        if (edit->property("digitsOnly").toBool())
            edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }
    // A multi-line edit of a dialog passes Tab on to the next control, unless the template makes it want Tab.
    for (QPlainTextEdit* edit : root->findChildren<QPlainTextEdit*>())
        edit->setTabChangesFocus(!edit->property("wantsTab").toBool());
    for (QTextEdit* edit : root->findChildren<QTextEdit*>())
        edit->setTabChangesFocus(!edit->property("wantsTab").toBool());
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const QVariant iconId = label->property("iconId");
        if (iconId.isValid() && m_icons)
            label->setPixmap(m_icons(iconId.toInt()).pixmap(32, 32));
    }
}
