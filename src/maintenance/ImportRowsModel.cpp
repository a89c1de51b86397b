/*
 * Presents headings and ImportRow values to a Qt view. reset replaces everything at once, setValue
 * and setData change one cell, and removeRowsAt drops rows. The vertical header shows each row's
 * number in the sheet rather than its position.
 */
#include "maintenance/ImportRowsModel.h"

#include <algorithm>

ImportRowsModel::ImportRowsModel(bool editable, QObject *parent) : QAbstractTableModel(parent), m_editable(editable) {}

void ImportRowsModel::reset(const QStringList &headings, const QList<ImportRow> &rows)
{
    beginResetModel();
    m_headings = headings;
    m_rows = rows;
    endResetModel();
}

void ImportRowsModel::setValue(int row, int column, const QString &value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_headings.size())
        return;
    QStringList &values = m_rows[row].values;
    // A row may hold fewer values than there are headings, so it is padded up to the column before
    // the cell is set.
    while (values.size() <= column)
        values.append(QString());
    values[column] = value;
    emit dataChanged(index(row, column), index(row, column));
}

void ImportRowsModel::removeRowsAt(QList<int> rows)
{
    // Removing from the highest index down keeps earlier removals from shifting rows still to be
    // removed, and the sort lets unique drop repeats. For example, {2, 5, 2} removes 5, then 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= m_rows.size())
            continue;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
}

int ImportRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int ImportRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_headings.size()); }

QVariant ImportRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // value() gives an empty cell for a missing value instead of reading past the list.
    return m_rows.at(index.row()).values.value(index.column());
}

bool ImportRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_editable || !index.isValid() || role != Qt::EditRole)
        return false;
    setValue(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags ImportRowsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editing is fixed at construction, and a read-only model refuses setData as well.
    return m_editable ? f | Qt::ItemIsEditable : f;
}

QVariant ImportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return m_headings.value(section);
    // The vertical header shows the sheet row number, so rows keep their sheet numbers after
    // others are deleted.
    return section < m_rows.size() ? QVariant(m_rows.at(section).sheetRow) : QVariant();
}
