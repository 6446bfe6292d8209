#pragma once

#include "resources/CommandId.h"

#include <QIcon>
#include <QPixmap>

namespace korva {

// The toolbar images and the window icon, painted by the program itself at run time so that
// they stay sharp at every size and carry the thread colours the editor draws with (lines
// green, arcs pink, steps blue). This file only draws; which command sits on which bar comes
// from the resource tables.

// All sizes (16, 24 and 32 pixels) of the image of a toolbar command; a null icon for a
// command that has no image.
QIcon commandIcon(CommandId command);

// The image of one command at size x size pixels; a null pixmap for a command that has no
// image or a size below 1.
QPixmap commandPixmap(CommandId command, int size);

// The window icon: a needle sewing a wave of stitches into a square of fabric.
QIcon programIcon();

} // namespace korva
