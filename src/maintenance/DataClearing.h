#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TdmData;

// Empties chosen groups of tables, all in one transaction. Operators,
// permissions, the log, company data, grid layouts, the import mapping and
// the wage items (the month copies included) are never touched.
class DataClearing
{
public:
    struct Group
    {
        QString caption;
        QStringList statements; // run in this order
    };
    static const QList<Group> &groups(); // in the order of the window's boxes

    explicit DataClearing(TdmData &dm);

    // Asks first (also with nothing ticked), then empties the ticked groups
    // (indexes into groups()) or, on any failure, none. True when cleared.
    bool clear(const QList<int> &ticked);

private:
    TdmData &m_dm;
};
