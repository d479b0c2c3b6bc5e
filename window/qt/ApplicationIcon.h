#pragma once

#include <QIcon>

namespace veldra {

// The program's icon for the window system and task bar, in the small sizes
// a task bar shows (the window system receives every size the icon holds).
QIcon ApplicationIcon();

} // namespace veldra
