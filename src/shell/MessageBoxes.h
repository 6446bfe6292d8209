#pragma once
// Message boxes in the interface language: Qt names its standard buttons in English whatever
// the program shows around them, so every box of ours takes its button texts from the
// resource set in force.

#include "resources/Resources.h"

#include <QMessageBox>

namespace korva {

// Names the Yes, No, Cancel and OK buttons `box` has.
void nameMessageButtons(QMessageBox& box, const rc::Resources& resources);

// A warning with an OK button over `parent`, titled as `parent` is.
void showWarning(QWidget* parent, const QString& text, const rc::Resources& resources);

} // namespace korva
