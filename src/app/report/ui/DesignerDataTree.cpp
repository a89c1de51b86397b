/*
 * Fills a two-level tree with one heading per category and one child per name. Each child stores,
 * in its first column, the bare name and the bracketed expression under private roles. On a drag,
 * mimeData puts that expression into its own mime type and plain text; DesignerPage accepts the
 * mime type and makes a text from it. itemFor finds a child again by name or by its shown title.
 */
#include "app/report/ui/DesignerDataTree.h"

#include <QHeaderView>
#include <QMimeData>

namespace {
// Private roles above Qt::UserRole, read only through column 0.
constexpr int expressionRole = Qt::UserRole + 1;
constexpr int nameRole = Qt::UserRole + 2;
}

DesignerDataTree::DesignerDataTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvData"));
    setHeaderLabels({QStringLiteral("数据（拖到报表上）"), QStringLiteral("名称 / 当前值")});
    header()->resizeSection(0, 150);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void DesignerDataTree::fill(const QList<ReportDesignSession::Category> &categories, const QHash<QString, QString> &titles)
{
    clear();
    for (const ReportDesignSession::Category &category : categories) {
        auto *top = new QTreeWidgetItem(this, {category.title});
        // Headings cannot be dragged, and they hold no expression either.
        top->setFlags(top->flags() & ~Qt::ItemIsDragEnabled);
        // Categories whose title starts with "frx" are data sets; only their fields are shown
        // under the column titles, which are looked up by the lower-cased field name.
        const bool dataSet = category.title.startsWith(QLatin1String("frx"));
        for (const ReportDesignSession::Name &name : category.names) {
            const QString title = dataSet ? titles.value(name.name.toLower()) : QString();
            QString detail = name.name;
            if (!name.value.isEmpty())
                detail = title.isEmpty() && !dataSet ? name.value : name.name + QStringLiteral(" = ") + name.value;
            auto *item = new QTreeWidgetItem(top, {title.isEmpty() ? name.name : title, detail});
            item->setToolTip(1, detail);
            item->setData(0, nameRole, name.name);
            // A data set's field is written with its data set when it is the
            // detail's, so a master field of the same name is not taken.
            const QString field = category.title == QLatin1String("frxDD") ? QStringLiteral("frxDD.") + name.name : name.name;
            item->setData(0, expressionRole, QStringLiteral("[%1]").arg(field));
        }
        top->setExpanded(true);
    }
}

QString DesignerDataTree::expressionOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, expressionRole).toString() : QString();
}

QTreeWidgetItem *DesignerDataTree::itemFor(const QString &name) const
{
    for (int t = 0; t < topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = topLevelItem(t);
        for (int c = 0; c < top->childCount(); ++c)
            if (top->child(c)->data(0, nameRole).toString().compare(name, Qt::CaseInsensitive) == 0
                || top->child(c)->text(0) == name)
                return top->child(c);
    }
    return nullptr;
}

// The plain-text type lets other widgets that take text accept the expression as well.
QStringList DesignerDataTree::mimeTypes() const { return {mimeType(), QStringLiteral("text/plain")}; }

QMimeData *DesignerDataTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Single selection means one item is dragged; only the first is used.
    const QString expression = items.isEmpty() ? QString() : expressionOf(items.first());
    // A heading gives an empty expression, and returning no mime data means no drag is made.
    if (expression.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(mimeType(), expression.toUtf8());
    // As plain text the expression arrives unchanged, for example "[frxDD.F_Name]".
    data->setText(expression);
    return data;
}
