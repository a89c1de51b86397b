/*
 * Shows a GridModel in a QTableView whose horizontal header is a GridHeader, which paints the
 * markers kept in m_markers, and adds a GridFooter under the view that paints footer texts at the
 * header's section positions. Header, scroll bar and model signals repaint the footer and refit
 * the last visible column. fitLastColumn narrows that column to spare a horizontal scroll bar but
 * remembers its own width, which columns() reports instead; m_fitting keeps its own resizes from
 * re-entering it. Title clicks cycle markers and sort the model, and an event filter handles
 * copying and Enter.
 */
#include "app/ui/DataGrid.h"

#include "app/ui/WindowKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// The title row, with a sort marker drawn on every column that has one.
class GridHeader : public QHeaderView
{
public:
    explicit GridHeader(DataGrid *grid) : QHeaderView(Qt::Horizontal), m_grid(grid) {}

    // The width the style asks for this title; fitLastColumn never narrows the last column below
    // it.
    int titleWidth(int logicalIndex) const { return sectionSizeFromContents(logicalIndex).width(); }

protected:
    // The standard section is drawn inside save and restore so its painter changes do not reach
    // the marker. With size 4 and centre (92, 10), Ascending gives (88, 12), (96, 12), (92, 7),
    // apex up; Descending gives (88, 8), (96, 8), (92, 13), apex down.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const DataGrid::Marker marker = m_grid->marker(logicalIndex);
        if (marker == DataGrid::Marker::None)
            return;
        const int size = 4;
        const QPoint c(rect.right() - 8, rect.center().y());
        QPolygon triangle;
        if (marker == DataGrid::Marker::Ascending)
            triangle << QPoint(c.x() - size, c.y() + size / 2) << QPoint(c.x() + size, c.y() + size / 2)
                     << QPoint(c.x(), c.y() - size / 2 - 1);
        else
            triangle << QPoint(c.x() - size, c.y() - size / 2) << QPoint(c.x() + size, c.y() - size / 2)
                     << QPoint(c.x(), c.y() + size / 2 + 1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::Dark));
        painter->drawPolygon(triangle);
        painter->restore();
    }

private:
    DataGrid *m_grid;
};

// The footer row: each column's footer drawn exactly under its column,
// following resizes, moves, hiding and horizontal scrolling.
class GridFooter : public QWidget
{
public:
    // One default row plus 4 px, read once here, so the grid sets its row height before creating
    // the footer.
    GridFooter(QTableView *view, GridModel *model, QWidget *parent) : QWidget(parent), m_view(view), m_model(model)
    {
        setFixedHeight(m_view->verticalHeader()->defaultSectionSize() + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().topLeft(), rect().topRight());
        const QHeaderView *header = m_view->horizontalHeader();
        // Section positions are relative to the viewport, which sits inside the view's frame, so
        // its x is added; the clip keeps scrolled-off sections out of the frame.
        const int offset = m_view->viewport()->x();
        p.setClipRect(QRect(offset, 0, m_view->viewport()->width(), height()));
        // Logical order, but each cell takes its x from the header, so moved columns land under
        // their titles.
        for (int c = 0; c < m_model->columnCount(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QRect cell(offset + header->sectionViewportPosition(c), 1, header->sectionSize(c), height() - 1);
            p.setPen(palette().color(QPalette::Midlight));
            p.drawLine(cell.topRight(), cell.bottomRight());
            const QString text = m_model->footerText(c);
            if (text.isEmpty())
                continue;
            // Right and Centre map to their Qt flags, any other value to left; the text is inset 4
            // px each side.
            const int alignment = m_model->column(c).alignment;
            const Qt::Alignment flags = Qt::AlignVCenter
                | (alignment == GridColumn::Right ? Qt::AlignRight
                                                  : alignment == GridColumn::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(cell.adjusted(4, 0, -4, 0), flags, text);
        }
    }

private:
    QTableView *m_view;
    GridModel *m_model;
};

DataGrid::DataGrid(QWidget *parent) : QWidget(parent), m_model(new GridModel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_view = new QTableView(this);
    m_header = new GridHeader(this);
    m_view->setHorizontalHeader(m_header);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting goes through clickTitle and the model's sortBy, not the view's own header sort.
    m_view->setSortingEnabled(false);
    m_view->setWordWrap(false);
    m_view->setAlternatingRowColors(false);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->verticalHeader()->setVisible(false);
    m_header->setSectionsClickable(true);
    m_header->setSectionsMovable(true);
    m_header->setHighlightSections(false);
    m_header->setDefaultAlignment(Qt::AlignCenter);
    m_header->setMinimumSectionSize(16);
    // The current row stands out in aqua, as the office knows it.
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Highlight, QColor(0, 255, 255));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    // The inactive group gets the same colours, so the current row keeps them when the grid loses
    // focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 255, 255));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    m_view->setPalette(palette);
    layout->addWidget(m_view);

    m_footer = new GridFooter(m_view, m_model, this);
    m_footer->setVisible(false);
    layout->addWidget(m_footer);

    auto repaintFooter = [this] { m_footer->update(); };
    connect(m_header, &QHeaderView::sectionResized, this, repaintFooter);
    connect(m_header, &QHeaderView::sectionMoved, this, repaintFooter);
    // Resizes made by setColumns or fitLastColumn are skipped. A user resize of the fitted column
    // becomes its own width: own 120 shown at 90, dragged to 150, m_fittedWidth becomes 150 and
    // the refit may narrow it again.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (m_fitting)
            return;
        if (logical == m_fitted)
            m_fittedWidth = size;
        fitLastColumn();
    });
    connect(m_header, &QHeaderView::sectionMoved, this, &DataGrid::fitLastColumn);
    connect(m_header, &QHeaderView::geometriesChanged, this, repaintFooter);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
    connect(m_model, &GridModel::footersChanged, this, repaintFooter);
    connect(m_model, &GridModel::layoutChanged, this, repaintFooter);
    connect(m_header, &QHeaderView::sectionClicked, this, &DataGrid::clickTitle);
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT rowDoubleClicked(index.row());
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { Q_EMIT currentRowChanged(current.isValid() ? current.row() : -1); });
    // Enter in a cell editor stores the value and goes on to the next cell.
    connect(m_view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // SubmitModelCache is the hint given when Enter commits an edit; queued, the move
                // runs after the view has finished closing the editor.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    QMetaObject::invokeMethod(this, &DataGrid::moveToNextColumn, Qt::QueuedConnection);
            });
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    setFocusProxy(m_view);
}

// Walks visual positions, so a column moved to the front comes first. A visible column reports its
// header width, except the fitted last one, which reports its own width rather than the narrowed
// one; a hidden column keeps the model's width.
GridColumns DataGrid::columns() const
{
    GridColumns ordered;
    for (int visual = 0; visual < m_model->columnCount(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        GridColumn c = m_model->column(logical);
        c.visible = !m_header->isSectionHidden(logical);
        if (c.visible)
            c.width = logical == m_fitted ? m_fittedWidth : m_header->sectionSize(logical);
        ordered.append(c);
    }
    return ordered;
}

// Markers are dropped as the columns may differ, and m_fitted is reset so no earlier width is
// written onto the new columns; m_fitting holds through the loop so fitLastColumn runs once at the
// end.
void DataGrid::setColumns(const GridColumns &columns)
{
    m_markers.clear();
    m_model->setColumns(columns);
    m_fitted = -1;
    m_fitting = true;
    for (int c = 0; c < columns.size(); ++c) {
        // Sections come back in designed order after a rebuild.
        const int visual = m_header->visualIndex(c);
        // As c rises, sections 0 to c-1 already sit at their own places and a move only shifts
        // sections beyond c, so afterwards each visual index equals its logical one.
        if (visual != c)
            m_header->moveSection(visual, c);
        m_header->resizeSection(c, columns.at(c).width);
        m_header->setSectionHidden(c, !columns.at(c).visible);
    }
    m_fitting = false;
    fitLastColumn();
    m_footer->update();
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    m_header->setSectionHidden(column, !visible);
    // A column shown with a width under the 16 px minimum takes the model's designed width.
    if (visible && m_header->sectionSize(column) < m_header->minimumSectionSize())
        m_header->resizeSection(column, m_model->column(column).width);
    fitLastColumn();
    m_footer->update();
}

void DataGrid::fitLastColumn()
{
    // A window that lets Qt stretch its last column has chosen otherwise.
    if (m_fitting || m_header->stretchLastSection())
        return;
    // Scans visual positions from the right for the first shown section; with none, last stays -1.
    int last = -1;
    for (int visual = m_header->count() - 1; visual >= 0 && last < 0; --visual)
        if (!m_header->isSectionHidden(m_header->logicalIndex(visual)))
            last = m_header->logicalIndex(visual);
    // Keeps m_fitting true until return, so the resizes below do not come back through the
    // sectionResized slot.
    QScopedValueRollback<bool> fitting(m_fitting, true);
    if (last != m_fitted) {
        // The column that was last gets its own width back, for when it shows again if hidden.
        if (m_fitted >= 0 && m_fitted < m_header->count())
            m_header->resizeSection(m_fitted, m_fittedWidth);
        m_fitted = last;
        // The new last column's current width is recorded as its own before any narrowing.
        m_fittedWidth = last >= 0 ? m_header->sectionSize(last) : 0;
    }
    if (last < 0)
        return;
    // The last column gives up the few pixels that would otherwise need a
    // scroll bar, down to the width of its title; where even that is too
    // wide, it keeps its own width and the grid scrolls.
    const int room = m_view->viewport()->width() - (m_header->length() - m_header->sectionSize(last));
    const int narrowest = std::min(m_fittedWidth, m_header->titleWidth(last));
    const int width = room >= narrowest ? std::min(room, m_fittedWidth) : m_fittedWidth;
    if (width != m_header->sectionSize(last))
        m_header->resizeSection(last, width);
}

bool DataGrid::isColumnVisible(int column) const { return !m_header->isSectionHidden(column); }

int DataGrid::columnOf(const QString &field) const { return columnOfField(m_model->columns(), field); }

void DataGrid::setRows(RowSet rows)
{
    // Keeps the row number, not the record: row 7 with a new 5-row set falls back to row 0; with
    // no rows none is made current.
    const int keep = currentRow();
    m_model->setRows(std::move(rows));
    if (m_model->rowCount() > 0)
        setCurrentRow(keep >= 0 && keep < m_model->rowCount() ? keep : 0);
}

int DataGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // A hidden current column gives way to the next shown model column in logical order, or to
    // column 0 when none after it is shown.
    int column = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : 0;
    while (column < m_model->columnCount() && m_header->isSectionHidden(column))
        ++column;
    if (column >= m_model->columnCount())
        column = 0;
    const QModelIndex index = m_model->index(row, column);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    // selectedRows lists only rows selected in every column, so with cell selection the current
    // row usually stands in; the list is empty only with no current row.
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() && currentRow() >= 0)
        rows.append(currentRow());
    return rows;
}

void DataGrid::setMultiSelect(bool multi)
{
    m_view->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void DataGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    // Editable grids select single cells and edit on double click, the edit key, typing or a click
    // on a selected cell; read-only grids select whole rows and never edit.
    m_view->setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    m_view->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                     : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setShowFooter(bool show) { m_footer->setVisible(show); }

void DataGrid::clickTitle(int column)
{
    // Clicks before the model is loaded or outside its columns do nothing.
    if (!m_model->isLoaded() || column < 0 || column >= m_model->columnCount())
        return;
    const Marker now = marker(column);
    Marker next;
    // With m_descendingFirst the sequence is None, Descending, Ascending, Descending; otherwise
    // Ascending first. Other columns keep their markers until setColumns.
    if (m_descendingFirst)
        next = now == Marker::Descending ? Marker::Ascending : Marker::Descending;
    else
        next = now == Marker::Ascending ? Marker::Descending : Marker::Ascending;
    m_markers.insert(column, next);
    // The marker changes and repaints even where no sort follows.
    m_header->viewport()->update();
    // Remarks and memos do not sort.
    if (m_model->column(column).field.toLower().contains(QStringLiteral("mem")))
        return;
    // The cursor stays on its row, wherever the row goes.
    m_model->sortBy(column, next == Marker::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

QString DataGrid::selectionText() const
{
    QStringList lines;
    const QList<int> rows = selectedRows();
    // Rows in ascending order, visible columns in visual order as display text; no trailing
    // newline.
    for (int r : rows) {
        QStringList cells;
        for (int visual = 0; visual < m_model->columnCount(); ++visual) {
            const int c = m_header->logicalIndex(visual);
            if (!m_header->isSectionHidden(c))
                cells.append(m_model->data(m_model->index(r, c), Qt::DisplayRole).toString());
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

void DataGrid::copySelection() const { QApplication::clipboard()->setText(selectionText()); }

void DataGrid::moveToNextColumn()
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    const int columns = m_model->columnCount();
    int row = current.row();
    // Passing the last visual position wraps to the first and the next row, or stays on the last
    // row. At most one round, so with every column hidden nothing moves. Columns A, B, C with C
    // hidden, cursor on B of row 4: C is skipped and A of row 5 becomes current.
    int visual = m_header->visualIndex(current.column());
    for (int step = 0; step < columns; ++step) {
        if (++visual == columns) {
            visual = 0;
            if (row + 1 < m_model->rowCount())
                ++row;
        }
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical)) {
            m_view->setCurrentIndex(m_model->index(row, logical));
            return;
        }
    }
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A resized viewport changes the room the last column may fill.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        fitLastColumn();
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            copySelection();
            return true;
        }
        // Enter is always consumed: a read-only grid passes focus on, an editable one moves here
        // only when focus is outside a cell editor.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!m_model->isEditable())
                focusNextChild();
            // A cell editor lets Enter through to the view after its delegate
            // has queued the commit; the close that follows moves on, once.
            else if (!isCellEditor(QApplication::focusWidget()))
                moveToNextColumn();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
