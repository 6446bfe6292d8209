/*
 * Maps command ids to SVG icon files compiled into the program and to optional theme names, and
 * turns them into icons and pixmaps. A lookup finds the command's entry in one fixed table. The
 * SVG is rendered once for each requested pixel size into a transparent image. For commands with a
 * theme name, the theme's icon is asked for first, with our rendered icon as the fallback. The
 * program icon uses the same rendering path with a fixed file and larger sizes.
 */
#include "shell/CommandIcons.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>
#include <array>

namespace korva {

namespace {

// One row of the table; the command is the key that entryOf searches on.
struct IconEntry {
    CommandId command;
    // The file under :/icons/, without its extension.
    const char* file;
    // The freedesktop name of the same action in an icon theme; null where the action is ours
    // alone (the drawing tools, the fills, the background image ...).
    const char* themeName;
};

// The order matters only if an id appears twice: entryOf returns the first match.
constexpr std::array kIcons{
    // standard
    IconEntry{CommandId::FileNew, "file-new", "document-new"},
    IconEntry{CommandId::FileOpen, "file-open", "document-open"},
    IconEntry{CommandId::FileSave, "file-save", "document-save"},
    IconEntry{CommandId::FilePrint, "file-print", "document-print"},
    IconEntry{CommandId::EditDelete, "edit-delete", "edit-delete"},
    IconEntry{CommandId::EditCut, "edit-cut", "edit-cut"},
    IconEntry{CommandId::EditCopy, "edit-copy", "edit-copy"},
    IconEntry{CommandId::EditPaste, "edit-paste", "edit-paste"},
    IconEntry{CommandId::EditUndo, "edit-undo", "edit-undo"},
    IconEntry{CommandId::EditRedo, "edit-redo", "edit-redo"},
    IconEntry{CommandId::AppAbout, "about", "help-about"},
    // drawing
    IconEntry{CommandId::Select, "select", nullptr},
    IconEntry{CommandId::Line, "line", nullptr},
    IconEntry{CommandId::Step, "step", nullptr},
    IconEntry{CommandId::CStep, "crosshead-step", nullptr},
    IconEntry{CommandId::Arc, "arc", nullptr},
    IconEntry{CommandId::Arch, "arch", nullptr},
    IconEntry{CommandId::SLine, "wave-line", nullptr},
    IconEntry{CommandId::WLine, "arch-line", nullptr},
    IconEntry{CommandId::SCurve, "wave-curve", nullptr},
    IconEntry{CommandId::WCurve, "arch-curve", nullptr},
    IconEntry{CommandId::CloseStitch, "close-stitch", nullptr},
    IconEntry{CommandId::Tatami, "tatami", nullptr},
    IconEntry{CommandId::CloseTatami, "close-tatami", nullptr},
    IconEntry{CommandId::FillParameters, "fill-parameters", nullptr},
    // modify
    IconEntry{CommandId::Move, "move", nullptr},
    IconEntry{CommandId::Rotate, "rotate", nullptr},
    IconEntry{CommandId::MirrorHorizontal, "mirror-horizontal", "object-flip-horizontal"},
    IconEntry{CommandId::MirrorVertical, "mirror-vertical", "object-flip-vertical"},
    IconEntry{CommandId::MirrorCentre, "mirror-centre", nullptr},
    IconEntry{CommandId::Zero, "zero", nullptr},
    IconEntry{CommandId::NeedleRows, "needle-rows", nullptr},
    IconEntry{CommandId::QuiltingPreview, "quilting-preview", nullptr},
    IconEntry{CommandId::ShowGrid, "show-grid", nullptr},
    IconEntry{CommandId::SnapToGrid, "snap-to-grid", nullptr},
    IconEntry{CommandId::Modify, "modify", nullptr},
    // view
    IconEntry{CommandId::RectangleZoom, "rectangle-zoom", nullptr},
    IconEntry{CommandId::ZoomIn, "zoom-in", "zoom-in"},
    IconEntry{CommandId::ZoomOut, "zoom-out", "zoom-out"},
    IconEntry{CommandId::ShowAll, "show-all", "zoom-fit-best"},
    IconEntry{CommandId::ViewDrag, "view-drag", nullptr},
    IconEntry{CommandId::OriginalSize, "original-size", "zoom-original"},
    IconEntry{CommandId::ImageLeft, "image-left", nullptr},
    IconEntry{CommandId::ImageRight, "image-right", nullptr},
    IconEntry{CommandId::ImageUp, "image-up", nullptr},
    IconEntry{CommandId::ImageDown, "image-down", nullptr},
    IconEntry{CommandId::ImageHome, "image-home", nullptr},
};

// A linear search over a few dozen entries; null for a command with no image, which callers pass
// on as a null icon or pixmap.
const IconEntry* entryOf(CommandId command) {
    const auto entry = std::find_if(kIcons.begin(), kIcons.end(),
                                    [command](const IconEntry& e) { return e.command == command; });
    return entry == kIcons.end() ? nullptr : &*entry;
}

// For example, "zoom-in" becomes ":/icons/zoom-in.svg".
QString resourcePath(const char* file) { return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(file)); }

QPixmap render(QSvgRenderer& renderer, int size) {
    // Premultiplied ARGB with a transparent fill leaves every pixel the drawing does not cover
    // see-through on any toolbar background.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // Painting has to finish before the image is copied into the pixmap.
    painter.end();
    return QPixmap::fromImage(image);
}

// Each size rendered from the drawing itself rather than scaled from another size; the icon
// picks the one that fits a toolbar, a menu or a screen of twice the density.
QIcon renderedIcon(const QString& path, std::initializer_list<int> sizes) {
    QSvgRenderer renderer(path);
    // A missing or unreadable file gives a null icon, which commandIcon then hands on as its own
    // result or as the theme fallback.
    if (!renderer.isValid()) return {};
    QIcon icon;
    for (const int size : sizes) icon.addPixmap(render(renderer, size));
    return icon;
}

} // namespace

QPixmap commandPixmap(CommandId command, int size) {
    const IconEntry* entry = entryOf(command);
    // The size check comes before any file is opened, so a size of 0 or a negative size costs
    // nothing.
    if (entry == nullptr || size < 1) return {};
    // A fresh renderer on each call: nothing is cached between calls.
    QSvgRenderer renderer(resourcePath(entry->file));
    if (!renderer.isValid()) return {};
    return render(renderer, size);
}

QIcon commandIcon(CommandId command) {
    const IconEntry* entry = entryOf(command);
    if (entry == nullptr) return {};
    // Our icon is built even when the theme will supply one, because it is the fallback that
    // fromTheme returns when the theme has no such name.
    QIcon ours = renderedIcon(resourcePath(entry->file), {16, 24, 32, 48, 64});
    if (entry->themeName == nullptr) return ours;
    return QIcon::fromTheme(QLatin1String(entry->themeName), ours);
}

// It adds 128 and 256 to the toolbar sizes.
QIcon programIcon() { return renderedIcon(resourcePath("program"), {16, 24, 32, 48, 64, 128, 256}); }

} // namespace korva
