/*
 * Turns symbol names into icons and tinted pixmaps through a fixed table. `icon()` finds the
 * entry, and `resolve()` tries its theme icon through Qt's lookup, then in the Adwaita files
 * indexed from disk, then the bundled SVG named after the symbol. `pixmap()` paints what `icon()`
 * gives and recolours it. The search paths are prepared and the bundled resources registered on
 * first need, each once; the preparation has to come before the Adwaita index is built, since the
 * index reads those paths.
 */
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <iterator>

// The bundled symbols live in a static library, whose resources must be registered by hand.
static void registerBundledSymbols()
{
    // The macro declares a function, which would get the wrong name inside a namespace, so this
    // helper stays at global scope.
    Q_INIT_RESOURCE(RedozuSymbols);
}

namespace ZireviDU::RedozuSymbols {

namespace {

// `find()` takes the first entry with the name, so a name belongs here once, and the order is
// otherwise free. Several symbols may share one theme icon: "folder" and "folder.fill" both give
// "folder". An empty theme icon sends `resolve()` straight to the bundled drawing, so "cpu" needs
// `:/redozu/symbols/cpu.svg`.
constexpr Entry table[] = {
    {"app.badge", "view-app-grid"},
    {"arrow.clockwise", "view-refresh"},
    {"arrow.down.circle", "folder-download"},
    {"arrow.down.circle.fill", "folder-download"},
    {"arrow.left.arrow.right.circle.fill", "object-flip-horizontal"},
    {"arrow.left", "go-previous"},
    {"arrow.right", "go-next"},
    {"arrow.up", "go-up"},
    {"arrow.uturn.backward", "edit-undo"},
    {"arrow.uturn.backward.circle.fill", "edit-undo"},
    {"bookmark.fill", "user-bookmarks"},
    {"calendar.badge.clock", "x-office-calendar"},
    {"chart.pie.fill", ""},
    {"checklist", "view-list-bullet"},
    {"checklist.checked", "view-list-bullet"},
    {"checkmark", "object-select"},
    {"checkmark.circle", "emblem-ok"},
    {"checkmark.circle.fill", "emblem-ok"},
    {"checkmark.seal", "emblem-default"},
    {"checkmark.shield", "security-high"},
    {"checkmark.shield.fill", "security-high"},
    {"chevron.down", "pan-down"},
    {"chevron.left", "pan-start"},
    {"chevron.up", "pan-up"},
    {"circle", ""},
    {"circle.lefthalf.filled", ""},  // Adwaita's appearance icon is drawn with masks Qt cannot read
    {"clock", "document-open-recent"},
    {"clock.arrow.circlepath", "document-open-recent"},
    {"clock.badge", "document-open-recent"},
    {"clock.badge.exclamationmark", "document-open-recent"},
    {"clock.fill", "document-open-recent"},
    {"cpu", ""},
    {"cpu.fill", ""},
    {"cross.fill", "list-add"},
    {"curlybraces.square", "text-x-generic"},
    {"doc.badge.gearshape", "system-software-install"},
    {"doc.on.doc", "edit-copy"},
    {"doc.on.doc.fill", "edit-copy"},
    {"doc.text.fill", "text-x-generic"},
    {"doc.text.magnifyingglass", "edit-find"},
    {"exclamationmark.bubble", "dialog-warning"},
    {"exclamationmark.triangle", "dialog-warning"},
    {"exclamationmark.triangle.fill", "dialog-warning"},
    {"externaldrive.badge.gearshape", "drive-removable-media"},
    {"externaldrive.fill", "drive-removable-media"},
    {"eye", "view-reveal"},
    {"eye.slash", "view-conceal"},
    {"folder", "folder"},
    {"folder.badge.gearshape", "folder"},
    {"folder.badge.plus", "folder-new"},
    {"folder.badge.questionmark", "folder-saved-search"},
    {"folder.fill", "folder"},
    {"forward.end.fill", "media-skip-forward"},
    {"gauge.with.dots.needle.67percent", ""},
    {"speedometer", ""},
    {"gearshape", "emblem-system"},
    {"globe", "web-browser"},
    {"hammer.fill", "applications-engineering"},
    {"info.circle", "dialog-information"},
    {"internaldrive", "drive-harddisk"},
    {"internaldrive.fill", "drive-harddisk"},
    {"iphone", "phone-apple-iphone"},
    {"iphone.and.arrow.forward", "phone"},
    {"iphone.gen3", "phone-apple-iphone"},
    {"line.3.horizontal.decrease.circle", "view-sort-descending"},
    {"list.bullet", "view-list"},
    {"list.bullet.clipboard", "view-list-bullet"},
    {"list.bullet.rectangle", "view-list-bullet"},
    {"list.bullet.rectangle.fill", "view-list-bullet"},
    {"lock.fill", "changes-prevent"},
    {"message", "mail-unread"},
    {"lock.open", "changes-allow"},
    {"macwindow", "video-display"},
    {"magnifyingglass", "edit-find"},
    {"magnifyingglass.circle.fill", "system-search"},
    {"memorychip", ""},
    {"memorychip.fill", ""},
    {"minus.circle", "list-remove"},
    {"minus.circle.fill", "list-remove"},
    {"person.crop.circle.fill", "avatar-default"},
    {"photo.on.rectangle.angled", "image-x-generic"},
    {"plus", "list-add"},
    {"power", "system-shutdown"},
    {"questionmark.folder", "folder-saved-search"},
    {"rectangle.grid.2x2", "view-grid"},
    {"rectangle.stack.badge.person.crop", "system-users"},
    {"safari", "web-browser"},
    {"shield", "security-medium"},
    {"shield.checkered", "security-high"},
    {"shippingbox.and.arrow.backward.fill", "package-x-generic"},
    {"shippingbox.fill", "package-x-generic"},
    {"slider.horizontal.3", "preferences-system"},
    {"sparkles", ""},
    {"square.and.arrow.up", "document-send"},
    {"square.grid.2x2", "view-grid"},
    {"square.grid.3x3", "view-app-grid"},
    {"square.grid.3x3.fill", "view-app-grid"},
    {"stethoscope", ""},
    {"tablecells", "x-office-spreadsheet"},
    {"tablecells.badge.ellipsis", "x-office-spreadsheet"},
    {"target", "find-location"},
    {"textformat.size", "preferences-desktop-font"},
    {"thermometer.medium", ""},
    {"trash", "user-trash"},
    {"trash.circle.fill", "user-trash"},
    {"waveform.path.ecg", ""},
    {"waveform.path.ecg.rectangle", ""},
    {"xmark", "window-close"},
};

// Without a desktop (offscreen, bare X servers) Qt knows no theme, or names "hicolor", which holds
// application icons only, and searches no system folder; the freedesktop folders and Adwaita as
// the fallback theme make Qt's own lookups find what they can.
void prepareThemeLookup()
{
    QStringList paths = QIcon::themeSearchPaths();
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // The freedesktop base directory standard gives these two folders for an unset or empty
    // variable.
    if (dataDirs.isEmpty()) {
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    }
    // Skipping empty parts keeps a value such as "/a::/b" from adding a bare "/icons".
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString icons = dir + QStringLiteral("/icons");
        if (!paths.contains(icons)) {
            paths.append(icons);
        }
    }
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty()) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    const QString fallback = QIcon::fallbackThemeName();
    if (fallback.isEmpty() || fallback == QStringLiteral("hicolor")) {
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    }
}

// Every icon file of the installed Adwaita theme by icon name, scalable drawings first. A theme
// that inherits only from hicolor never reaches Adwaita through Qt's fallback, so a symbol the
// desktop's theme lacks is looked up here directly, whatever theme Qt reports.
const QHash<QString, QStringList>& adwaitaFiles()
{
    // Built on the first call and kept for the rest of the run, so `prepareThemeLookup()` must
    // have run by then, and a theme installed later is not seen.
    static const QHash<QString, QStringList> files = [] {
        QHash<QString, QStringList> found;
        for (const QString& base : QIcon::themeSearchPaths()) {
            const QDir theme(base + QStringLiteral("/Adwaita"));
            // A base without an Adwaita index yields an empty list and adds nothing; QSettings
            // splits the comma-separated value into the directory names.
            const QSettings index(theme.filePath(QStringLiteral("index.theme")), QSettings::IniFormat);
            QStringList directories = index.value(QStringLiteral("Icon Theme/Directories")).toStringList();
            // Scalable folders move to the front and both groups keep their index order:
            // "16x16/actions, scalable/actions, symbolic/actions" becomes "scalable/actions,
            // 16x16/actions, symbolic/actions". `adwaitaIcon()` relies on this when it looks at
            // the first file only.
            std::stable_partition(directories.begin(), directories.end(),
                                  [](const QString& directory) { return directory.startsWith(QStringLiteral("scalable")); });
            for (const QString& directory : directories) {
                if (directory.isEmpty()) {
                    continue;
                }
                const QDir folder(theme.filePath(directory));
                const auto entries = folder.entryInfoList({QStringLiteral("*.svg"), QStringLiteral("*.png")}, QDir::Files);
                for (const QFileInfo& file : entries) {
                    // Only the last suffix is dropped, so a name with dots in it stays whole.
                    // Files of one name pile up across folders and search paths, in the order they
                    // are visited.
                    found[file.completeBaseName()].append(file.filePath());
                }
            }
        }
        return found;
    }();
    return files;
}

QIcon adwaitaIcon(const QString& name)
{
    const auto found = adwaitaFiles().constFind(name);
    if (found == adwaitaFiles().constEnd()) {
        return {};
    }
    // A list exists only once a file was appended to it, so `front()` has an element. An SVG
    // scales to any size, so that one file is enough.
    if (found->front().endsWith(QStringLiteral(".svg"))) {
        return QIcon(found->front());
    }
    QIcon icon;
    // Without a drawing in front, every file found is added, so QIcon can pick among the bitmap
    // sizes.
    for (const QString& path : *found) {
        icon.addFile(path);
    }
    return icon;
}

// The symbolic form before the full-colour one: from the desktop's theme, else from Adwaita.
QIcon desktopOrAdwaitaIcon(const QString& name)
{
    // A static's initialiser runs once, so the first lookup prepares the paths before either
    // `fromTheme()` or `adwaitaFiles()` reads them.
    static const bool prepared = (prepareThemeLookup(), true);
    (void)prepared;
    const QString names[] = {name + QStringLiteral("-symbolic"), name};
    for (const QString& candidate : names) {
        // Both names go through Qt's lookup before the Adwaita index, so a full-colour icon found
        // by Qt wins over a symbolic one known only to the index.
        if (QIcon themed = QIcon::fromTheme(candidate); !themed.isNull()) {
            return themed;
        }
    }
    for (const QString& candidate : names) {
        if (QIcon fallback = adwaitaIcon(candidate); !fallback.isNull()) {
            return fallback;
        }
    }
    return {};
}

// The pointer leads into the static table, so it stays valid for the whole run; null means the
// name is not listed.
const Entry* find(std::string_view symbol)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const Entry& entry) { return entry.symbol == symbol; });
    return found == std::end(table) ? nullptr : found;
}

QIcon resolve(const Entry& entry)
{
    if (!entry.themeIcon.empty()) {
        QIcon themed =
            desktopOrAdwaitaIcon(QString::fromUtf8(entry.themeIcon.data(), static_cast<qsizetype>(entry.themeIcon.size())));
        if (!themed.isNull()) {
            return themed;
        }
    }
    // Registered before the first look at a bundled path, which would otherwise find nothing when
    // the resources come from a static library.
    static const bool registered = (registerBundledSymbols(), true);
    (void)registered;
    const QString bundled = QStringLiteral(":/redozu/symbols/") +
                            QString::fromUtf8(entry.symbol.data(), static_cast<qsizetype>(entry.symbol.size())) +
                            QStringLiteral(".svg");
    // QIcon loads its file on demand, so the existence check is what turns a missing drawing into
    // a null icon.
    return QFile::exists(bundled) ? QIcon(bundled) : QIcon();
}

}  // namespace

std::span<const Entry> entries() { return table; }

// True says only that the table lists the name; its icon can still come out null.
bool isKnown(std::string_view symbol) { return find(symbol) != nullptr; }

QIcon icon(std::string_view symbol)
{
    // Null icons are cached too, so an unknown or unresolved name costs the full lookup once. The
    // map has no lock: like QPixmap, it belongs to the GUI thread.
    static QHash<QString, QIcon> cache;
    const QString key = QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
    if (const auto cached = cache.constFind(key); cached != cache.constEnd()) {
        return *cached;
    }
    const Entry* entry = find(symbol);
    QIcon result = entry != nullptr ? resolve(*entry) : QIcon();
    cache.insert(key, result);
    return result;
}

QPixmap pixmap(std::string_view symbol, int pixelSize, const QColor& tint, qreal devicePixelRatio)
{
    // Everything passed in that changes the pixels is in the key: "trash" at 16 in opaque blue at
    // a ratio of 2 gives `redozu-symbol:trash:16:ff0000ff:2`.
    const QString key = QStringLiteral("redozu-symbol:%1:%2:%3:%4")
                            .arg(QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size())))
                            .arg(pixelSize)
                            .arg(tint.rgba(), 0, 16)
                            .arg(devicePixelRatio);
    QPixmap result;
    if (QPixmapCache::find(key, &result)) {
        return result;
    }
    const QIcon source = icon(symbol);
    if (source.isNull() || pixelSize <= 0) {
        return {};
    }
    // The image is made in device pixels, so the symbol is drawn at the screen's full resolution:
    // 16 at a ratio of 1.5 gives 24.
    const int devicePixels = qRound(pixelSize * devicePixelRatio);
    QImage image(devicePixels, devicePixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is moved out below.
        QPainter painter(&image);
        source.paint(&painter, QRect(0, 0, devicePixels, devicePixels));
        // SourceIn replaces the colour and keeps the drawn shape's alpha, multiplied by the
        // tint's: a pixel at half coverage stays at half under an opaque tint. A full-colour icon
        // therefore becomes a one-colour silhouette.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    result = QPixmap::fromImage(std::move(image));
    // With the ratio set, 24 device pixels at 1.5 take up 16 logical ones again.
    result.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, result);
    return result;
}

}  // namespace ZireviDU::RedozuSymbols
