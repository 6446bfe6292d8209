#pragma once

#include "resources/CommandId.h"

#include <QIcon>
#include <QPixmap>

namespace korva {

// The toolbar images and the window icon. Each is an SVG file of icons/ compiled into the
// program and drawn by Qt's SVG renderer, so it stays sharp at every toolbar size and carries
// the thread colours the editor draws with (lines green, arcs pink, steps blue). Where the
// desktop's icon theme has an image for the same action (open, save, undo, zoom in ...) the
// toolbar shows the theme's, so the program looks at home; our own image stands in wherever
// the theme has none. Which command sits on which bar comes from the resource tables.

// The icon of a toolbar command: the theme's image for a standard action when the theme has
// one, else ours at every size; a null icon for a command that has no image.
QIcon commandIcon(CommandId command);

// Our own image of one command at size x size pixels, whatever the theme; a null pixmap for a
// command that has no image or a size below 1.
QPixmap commandPixmap(CommandId command, int size);

// The window icon: a needle sewing a wave of stitches into a square of fabric.
QIcon programIcon();

} // namespace korva
