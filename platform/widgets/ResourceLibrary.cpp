/*
 * Loads a language library and reads its content through the Qt resource system, at
 * ":/<name>/<folder>/<id><suffix>". Load checks the name, loads the shared object, checks that its
 * resource root exists, and then reads every string table at once. Every other getter reads its
 * file on demand through ReadResource, which yields nothing while no name is set, so calls before
 * Load or after Unload give empty results. Menus, accelerator tables and toolbars are parsed from
 * XML, images from PNG and dialogs through the template loader. The editor settings may be
 * replaced by a file in the program folder.
 */
#include "platform/widgets/ResourceLibrary.h"

#include "platform/ImageStripResource.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// The editor's colouring settings take a few kilobytes.
constexpr qint64 kLargestEditorSettings = qint64(1) << 20;

QString FolderOf(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::String:
        return QStringLiteral("strings");
    case ResourceKind::Dialog:
        return QStringLiteral("dialogs");
    case ResourceKind::Menu:
        return QStringLiteral("menus");
    case ResourceKind::Accelerators:
        return QStringLiteral("accelerators");
    case ResourceKind::Toolbar:
        return QStringLiteral("toolbars");
    case ResourceKind::Bitmap:
        return QStringLiteral("bitmaps");
    case ResourceKind::Icon:
        return QStringLiteral("icons");
    case ResourceKind::Cursor:
        return QStringLiteral("cursors");
    case ResourceKind::EditorSettings:
        return QStringLiteral("editor");
    }
    // A value outside the enum gives an empty folder name.
    return {};
}

QString SuffixOf(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Dialog:
        return QStringLiteral(".ui");
    case ResourceKind::Bitmap:
    case ResourceKind::Icon:
    case ResourceKind::Cursor:
        return QStringLiteral(".png");
    default:
        return QStringLiteral(".xml");
    }
}

// XML text as stored: UTF-8, or UTF-16/32 announced by a byte-order mark (which is dropped).
QString DecodeXmlText(const QByteArray& data) {
    // encodingForData recognises a byte-order mark; without one the text is read as UTF-8.
    const auto encoding = QStringConverter::encodingForData(data);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(data);
}

bool IsWellFormedXml(const QString& text) {
    QXmlStreamReader reader(text);
    // The whole text is read, because an error can show up anywhere, even at the last end tag.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

} // namespace

ResourceLibrary::ResourceLibrary() {
    // The dialog loader looks up icon ids through this library, so dialogs show the images of
    // whichever library is loaded.
    m_dialogs.SetIconLookup([this](int id) { return Icon(id); });
}

ResourceLibrary::~ResourceLibrary() {
    Unload();
}

QString ResourceLibrary::LibraryPath(const QString& name) {
    return ProgramFolder::File(QStringLiteral("res/lib%1.so").arg(name));
}

bool ResourceLibrary::Load(const QString& name) {
    // Unload clears the strings and the name first, so every early return below leaves nothing
    // loaded.
    Unload();
    m_error.clear();
    // The name becomes a file name and the resource root: a plain word only.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    // An empty name, or one holding "/" or ".", fails the pattern before it is used in any path.
    if (!plainName.match(name).hasMatch()) {
        m_error = QStringLiteral("\"%1\" is no resource library name").arg(name);
        return false;
    }
    m_library.setFileName(LibraryPath(name));
    if (!m_library.load()) {
        m_error = m_library.errorString();
        return false;
    }
    // The library's resources appear under ":/<name>" only once it is loaded; a library without
    // that root is unloaded again.
    if (!QDir(QStringLiteral(":/%1").arg(name)).exists()) {
        m_error = QStringLiteral("%1 holds no resources named %2").arg(m_library.fileName(), name);
        m_library.unload();
        return false;
    }
    m_name = name;
    const QDir strings(QStringLiteral(":/%1/strings").arg(name));
    // Files are taken in name order, so the tables are added in the same order on every load.
    for (const QString& file : strings.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile table(strings.filePath(file));
        table.open(QIODevice::ReadOnly);
        // A problem in a table is logged, and loading goes on.
        for (const QString& problem : m_strings.AddFile(table.readAll(), file))
            qWarning("%s: %s", qPrintable(name), qPrintable(problem));
    }
    return true;
}

void ResourceLibrary::Unload() {
    m_strings.Clear();
    m_name.clear();
    if (m_library.isLoaded())
        m_library.unload();
}

QString ResourceLibrary::ResourcePath(const QString& folder, int id, const QString& suffix) const {
    // The two-string arg fills %1 and %2, and each later arg fills the lowest marker left: library
    // "Lang", folder "menus", id 128 and ".xml" give ":/Lang/menus/128.xml".
    return QStringLiteral(":/%1/%2/%3%4").arg(m_name, folder).arg(id).arg(suffix);
}

std::optional<QByteArray> ResourceLibrary::ReadResource(const QString& folder, int id, const QString& suffix) const {
    // No library loaded means no resource.
    if (m_name.isEmpty())
        return std::nullopt;
    QFile file(ResourcePath(folder, id, suffix));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QList<int> ResourceLibrary::Ids(ResourceKind kind) const {
    // String ids come from the table read at load, not from files.
    if (kind == ResourceKind::String)
        return m_strings.Ids();
    QList<int> ids;
    if (m_name.isEmpty())
        return ids;
    const QString suffix = SuffixOf(kind);
    const QDir folder(QStringLiteral(":/%1/%2").arg(m_name, FolderOf(kind)));
    for (const QString& file : folder.entryList({u'*' + suffix}, QDir::Files)) {
        bool numeric = false;
        // "128.xml" loses ".xml" and gives 128; "main.xml" is not a number and is skipped.
        const int id = file.chopped(suffix.size()).toInt(&numeric);
        if (numeric)
            ids << id;
    }
    // entryList was not asked to sort by name here, and name order would not be numeric order
    // either ("128" sorts before "20"), so the ids are sorted as numbers.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QWidget* ResourceLibrary::LoadDialog(int id, QWidget* parent) {
    const std::optional<QByteArray> ui = ReadResource(FolderOf(ResourceKind::Dialog), id, QStringLiteral(".ui"));
    return ui ? m_dialogs.CreateFromTemplate(*ui, parent) : nullptr;
}

QString ResourceLibrary::DialogCaption(int id) const {
    const std::optional<QByteArray> ui = ReadResource(FolderOf(ResourceKind::Dialog), id, QStringLiteral(".ui"));
    // Reads only the caption from the template, building no widgets.
    return ui ? DialogTemplateLoader::CaptionOf(*ui) : QString();
}

void ResourceLibrary::RegisterWidgetClass(const QString& className, DialogTemplateLoader::WidgetFactory factory) {
    m_dialogs.RegisterWidgetClass(className, std::move(factory));
}

template <typename T> std::optional<T> ResourceLibrary::ParseXml(const QString& folder, int id) const {
    const std::optional<QByteArray> xml = ReadResource(folder, id, QStringLiteral(".xml"));
    if (!xml)
        return std::nullopt;
    QString error;
    std::optional<T> resource = T::Parse(*xml, &error);
    if (!resource)
        qWarning("%s: %s %d: %s", qPrintable(m_name), qPrintable(folder), id, qPrintable(error));
    return resource;
}

std::optional<MenuResource> ResourceLibrary::Menu(int id) const {
    return ParseXml<MenuResource>(FolderOf(ResourceKind::Menu), id);
}

std::optional<AcceleratorResource> ResourceLibrary::Accelerators(int id) const {
    return ParseXml<AcceleratorResource>(FolderOf(ResourceKind::Accelerators), id);
}

std::optional<ToolbarResource> ResourceLibrary::Toolbar(int id) const {
    return ParseXml<ToolbarResource>(FolderOf(ResourceKind::Toolbar), id);
}

QList<QPixmap> ResourceLibrary::ToolbarImages(const ToolbarResource& toolbar, ToolbarImageSet set) const {
    // Picks the bitmap id for the chosen set; 0 means the toolbar has no strip for that set.
    const int bitmap = set == ToolbarImageSet::Normal ? toolbar.BitmapId()
                       : set == ToolbarImageSet::Hot  ? toolbar.HotBitmapId()
                                                      : toolbar.HotBitmapLowColourId();
    if (bitmap == 0)
        return {};
    // Each glyph is as wide as a toolbar button.
    return ImageStrip(bitmap, toolbar.ButtonSize().width(), toolbar.ColourKey());
}

QImage ResourceLibrary::Image(const QString& folder, int id) const {
    const std::optional<QByteArray> png = ReadResource(folder, id, QStringLiteral(".png"));
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

QPixmap ResourceLibrary::Bitmap(int id) const {
    return QPixmap::fromImage(Image(FolderOf(ResourceKind::Bitmap), id));
}

QList<QPixmap> ResourceLibrary::ImageStrip(int bitmapId, int glyphWidth, const QColor& colourKey) const {
    return ImageStripResource::Cut(Image(FolderOf(ResourceKind::Bitmap), bitmapId), glyphWidth, colourKey);
}

QIcon ResourceLibrary::Icon(int id) const {
    const QImage image = Image(FolderOf(ResourceKind::Icon), id);
    // A missing image gives a null icon rather than an icon made of an empty pixmap.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

std::optional<QCursor> ResourceLibrary::Cursor(int id) const {
    const QImage image = Image(FolderOf(ResourceKind::Cursor), id);
    if (image.isNull())
        return std::nullopt;
    // The hot spot is kept in the PNG's text chunk "hotspot" as "x,y"; without it the top left.
    const QStringList hotSpot = image.text(QStringLiteral("hotspot")).split(u',');
    // "5,12" gives the hot spot (5, 12); a missing text or a single number gives (0, 0), and a
    // part that is not a number counts as 0.
    const int x = hotSpot.size() == 2 ? hotSpot[0].toInt() : 0;
    const int y = hotSpot.size() == 2 ? hotSpot[1].toInt() : 0;
    return QCursor(QPixmap::fromImage(image), x, y);
}

QString ResourceLibrary::EditorSettings() const {
    const std::optional<QByteArray> resource =
        ReadResource(FolderOf(ResourceKind::EditorSettings), kEditorSettingsId, QStringLiteral(".xml"));
    // Without the resource there are no settings, even when c-edit.xml exists, because this check
    // comes before the file is read.
    if (!resource)
        return {};
    // The program folder's file wins over the resource whenever it is readable, well-formed XML.
    if (std::optional<QString> own = ReadEditorSettingsFile(ProgramFolder::File(QStringLiteral("c-edit.xml"))))
        return *std::move(own);
    return DecodeXmlText(*resource);
}

std::optional<QString> ResourceLibrary::ReadEditorSettingsFile(const QString& path) {
    const std::optional<QByteArray> bytes = RegularFile::Read(path, kLargestEditorSettings);
    if (!bytes)
        return std::nullopt;
    QString text = DecodeXmlText(*bytes);
    // Only well-formedness is checked, not which elements the file holds.
    if (IsWellFormedXml(text))
        return text;
    qWarning("%s is no well-formed XML; the library's editor settings are used", qPrintable(path));
    return std::nullopt;
}
