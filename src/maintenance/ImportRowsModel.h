#pragma once

#include "maintenance/EmployeeImport.h"

#include <QAbstractTableModel>

// Rows of a sheet or of the import preview in a grid, each row headed by its
// number in the sheet, so the rows a check names are easy to find.
class ImportRowsModel : public QAbstractTableModel
{
public:
    explicit ImportRowsModel(bool editable, QObject *parent = nullptr);

    void reset(const QStringList &headings, const QList<ImportRow> &rows);
    const QList<ImportRow> &importRows() const { return m_rows; }
    void setValue(int row, int column, const QString &value);
    // Removes the rows (model rows, any order).
    void removeRowsAt(QList<int> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool m_editable;
    QStringList m_headings;
    QList<ImportRow> m_rows;
};
