#pragma once
#include "platform/AcceleratorResource.h"
#include "platform/StringTableResource.h"
#include "platform/ToolbarResource.h"
#include "platform/widgets/DialogTemplateLoader.h"
#include "platform/widgets/MenuResource.h"

#include <QCursor>
#include <QIcon>
#include <QLibrary>
#include <QList>
#include <QPixmap>
#include <QString>
#include <optional>

enum class ResourceKind { String, Dialog, Menu, Accelerators, Toolbar, Bitmap, Icon, Cursor, EditorSettings };

// The language resource library res/lib<Name>.so of the program folder ("Pelmira", "Dovatel"): loading it
// registers its Qt resources under ":/<Name>/", and every dialog, menu, accelerator table, toolbar, string,
// image and the C editor settings are then found by numeric id. A missing id gives an empty text, no dialog,
// no menu. The string table is read once at load; it may then be read from any thread. Loading, unloading
// and everything else belong to the GUI thread.
class ResourceLibrary {
public:
    enum class ToolbarImageSet { Normal, Hot, HotLowColour };

    static constexpr int kEditorSettingsId = 183;

    ResourceLibrary();
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    // Loads the library of that name, replacing one loaded before. False leaves nothing loaded and
    // ErrorString() saying why.
    bool Load(const QString& name);
    // Frees the library and everything read from it. Widgets, menus and images made from it stay usable.
    void Unload();
    bool IsLoaded() const { return m_library.isLoaded(); }
    QString Name() const { return m_name; }
    QString ErrorString() const { return m_error; }
    // res/lib<name>.so in the program folder.
    static QString LibraryPath(const QString& name);

    QString LoadString(int id) const { return m_strings.Text(id); }
    // The ids present, ascending.
    QList<int> Ids(ResourceKind kind) const;

    // A new dialog (or child form) built from the template, owned by the parent or, without one, by the
    // caller; nullptr when the library has no such template.
    QWidget* LoadDialog(int id, QWidget* parent = nullptr);
    // The template's caption without building it; empty when the library has no such template.
    QString DialogCaption(int id) const;
    void RegisterWidgetClass(const QString& className, DialogTemplateLoader::WidgetFactory factory);

    std::optional<MenuResource> Menu(int id) const;
    std::optional<AcceleratorResource> Accelerators(int id) const;
    std::optional<ToolbarResource> Toolbar(int id) const;
    // The toolbar's button images cut from its strip, one per button; empty when the set is missing.
    QList<QPixmap> ToolbarImages(const ToolbarResource& toolbar, ToolbarImageSet set) const;

    // Null or empty results when the library lacks the id.
    QPixmap Bitmap(int id) const;
    QList<QPixmap> ImageStrip(int bitmapId, int glyphWidth, const QColor& colourKey) const;
    QIcon Icon(int id) const;
    std::optional<QCursor> Cursor(int id) const;

    // The C editor's colouring settings when the library has resource 183 (type EDITOR_XML_SETTINGS): the
    // file "c-edit.xml" of the program folder when it can be read as XML, otherwise the resource's text. Empty
    // without the resource.
    QString EditorSettings() const;
    // The text of a settings file such as "c-edit.xml": none when it cannot be read, is larger than 1 MiB or is
    // no well-formed XML.
    static std::optional<QString> ReadEditorSettingsFile(const QString& path);

private:
    QString ResourcePath(const QString& folder, int id, const QString& suffix) const;
    std::optional<QByteArray> ReadResource(const QString& folder, int id, const QString& suffix) const;
    QImage Image(const QString& folder, int id) const;
    template <typename T> std::optional<T> ParseXml(const QString& folder, int id) const;

    QLibrary m_library;
    QString m_name;
    QString m_error;
    StringTableResource m_strings;
    DialogTemplateLoader m_dialogs;
};
