#pragma once

#include <QStringList>

// The tables that came after the first databases were delivered. A database
// without them gets them when it opens (Database::open), so a file or backup
// made before them is still a sound database of ours.
QStringList laterTables();
