#pragma once

#include <QDialog>

#include "resources/Strings.h"

namespace morvalen {

// The modal About box: the program's icon and name, its version, and OK.
class CAboutBox : public QDialog {
    Q_OBJECT
  public:
    CAboutBox(Language language, QWidget* parent);
};

}  // namespace morvalen
