#pragma once
// The About box: the program's icon, title, the version line built at start-up, the rights
// notice and the legal warning, in the language in force.

#include "resources/Resources.h"

#include <QDialog>

namespace korva {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const rc::Resources& resources, const QString& versionText, QWidget* parent);
};

} // namespace korva
