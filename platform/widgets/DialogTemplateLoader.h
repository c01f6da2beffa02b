#pragma once
#include <QHash>
#include <QIcon>
#include <QUiLoader>
#include <functional>

// Builds dialogs from the resource library's .ui templates. Layers above the platform register their own
// widget classes by the class name a template uses; an unregistered custom class falls back to the Qt
// class it extends. Styles our templates mark with dynamic properties:
//   digitsOnly (bool, line edits): only the digits 0-9 can be typed;
//   iconId (int, labels): shows that icon of the resource library;
//   wantsTab (bool, multi-line edits): Tab types a tab into the edit. Without it Tab moves on to the next control,
//   as in every dialog of the platform (the text editors of the windows keep their keys).
// The platform's own controls (CIPAddressCtrl, CBCGPColorButton, CTextProgressCtrl) and QTabBar are registered
// from the start.
class DialogTemplateLoader : public QUiLoader {
    Q_OBJECT
public:
    using WidgetFactory = std::function<QWidget*(QWidget* parent)>;
    using IconLookup = std::function<QIcon(int id)>;

    explicit DialogTemplateLoader(QObject* parent = nullptr);

    void RegisterWidgetClass(const QString& className, WidgetFactory factory);
    void SetIconLookup(IconLookup lookup) { m_icons = std::move(lookup); }

    // The template's root widget with its children, or nullptr (with a warning) for a malformed template.
    QWidget* CreateFromTemplate(const QByteArray& ui, QWidget* parent);
    // The root widget's windowTitle, read without building the template; empty when it has none.
    static QString CaptionOf(const QByteArray& ui);

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override;

private:
    void ApplyStyles(QWidget* root) const;

    QHash<QString, WidgetFactory> m_factories;
    IconLookup m_icons;
};
