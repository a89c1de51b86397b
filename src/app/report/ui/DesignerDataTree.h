#pragma once

#include "app/report/ReportDesignSession.h"

#include <QHash>
#include <QTreeWidget>

// The data a template can use, as a tree: the fields of "frxDM" and "frxDD"
// under the window's Chinese column titles, the report variables under
// " 自定义变量", the built-in values and the functions. An item is dragged
// onto a band as the expression it stands for ("[F_BankNo]").
class DesignerDataTree : public QTreeWidget
{
    Q_OBJECT

public:
    // The mime type a dragged item carries: the expression, in UTF-8.
    static QString mimeType() { return QStringLiteral("application/x-varnel-report-expression"); }

    explicit DesignerDataTree(QWidget *parent = nullptr);

    // titles: field name in lower case -> the window's column title.
    void fill(const QList<ReportDesignSession::Category> &categories, const QHash<QString, QString> &titles);
    // The expression an item stands for; empty for a heading.
    static QString expressionOf(const QTreeWidgetItem *item);
    // The item of a field or name (compared without case), nullptr if none.
    QTreeWidgetItem *itemFor(const QString &name) const;

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
};
