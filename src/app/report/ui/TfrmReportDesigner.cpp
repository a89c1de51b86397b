/*
 * Builds the designer dialog and ties its widgets to the design session. Buttons and shortcuts
 * drive the session's edits and its undo stack, and every change of the stack's index runs
 * templateChanged, which refreshes the page and the property panel and marks the preview stale.
 * The preview is rebuilt only while its tab is showing, or when that tab is selected. The dialog
 * owns the built document and the view that paints it, and always deletes the view before the
 * document. Closing goes through done, which lets the session refuse.
 */
#include "app/report/ui/TfrmReportDesigner.h"

#include "app/report/PrintDocument.h"
#include "app/report/ReportDesignSession.h"
#include "app/report/ui/DesignerDataTree.h"
#include "app/report/ui/DesignerPage.h"
#include "app/report/ui/DesignerProperties.h"
#include "app/report/ui/ReportPageView.h"
#include "app/ui/DataGrid.h"
#include "app/ui/GridServices.h"
#include "masterdata/EmployeeStore.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The window's column titles of the fields, from the grids of the window
// that opened the designer, so that a clerk finds 银行帐号 and not F_Bank;
// the employee's own fields, which most lists carry without showing them,
// by their usual names.
QHash<QString, QString> fieldTitles(const QWidget *owner, const QList<ReportDesignSession::Category> &categories)
{
    // Keyed by the lower-cased field name. Names that end with no title are left out, and a null
    // owner means no grids are asked.
    QHash<QString, QString> titles;
    const QList<DataGrid *> grids = owner ? owner->findChildren<DataGrid *>() : QList<DataGrid *>();
    for (const ReportDesignSession::Category &category : categories)
        for (const ReportDesignSession::Name &name : category.names) {
            QString title;
            // Every grid is visited, but only while the title is still empty, so the first grid
            // with a caption wins.
            for (const DataGrid *grid : grids)
                if (title.isEmpty())
                    title = ColumnCaption(grid, name.name);
            // fieldLabel returning the name itself is taken to mean no label is known for it.
            if (title.isEmpty() && EmployeeStore::fieldLabel(name.name) != name.name)
                title = EmployeeStore::fieldLabel(name.name);
            if (!title.isEmpty())
                titles.insert(name.name.toLower(), title);
        }
    return titles;
}

QPushButton *button(QWidget *parent, const QString &text, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps these buttons from becoming the dialog's default button, so Enter in an editor does
    // not press one.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmReportDesigner::TfrmReportDesigner(ReportDesignSession &session, QWidget *parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmReportDesigner"));
    setWindowTitle(QStringLiteral("报表设计 - ") + session.templateName());
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto *file = new QLabel(QStringLiteral("模板文件：") + QDir::toNativeSeparators(session.filePath()), this);
    file->setObjectName(QStringLiteral("lblFile"));
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_data = new DesignerDataTree(this);
    // The titles come from the grids of the window that opened the designer.
    m_data->fill(session.categories(), fieldTitles(parent, session.categories()));

    m_page = new DesignerPage(session, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scPage"));
    m_scroll->setWidget(m_page);
    m_scroll->setBackgroundRole(QPalette::Dark);

    // The preview's pages are shown by a view made for each new printout.
    m_previewTab = new QWidget(this);
    m_previewTab->setObjectName(QStringLiteral("tsPreview"));
    auto *previewLayout = new QVBoxLayout(m_previewTab);
    previewLayout->setContentsMargins(0, 0, 0, 0);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabDesigner"));
    m_tabs->addTab(m_scroll, QStringLiteral("设计"));
    m_tabs->addTab(m_previewTab, QStringLiteral("预览"));

    m_properties = new DesignerProperties(session, this);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("splDesigner"));
    split->addWidget(m_data);
    split->addWidget(m_tabs);
    split->addWidget(m_properties);
    // The middle column, holding the page and the preview, takes any extra width.
    split->setStretchFactor(1, 1);
    split->setSizes({270, 640, 240});

    m_undo = button(this, QStringLiteral("撤销"), "btnUndo");
    m_redo = button(this, QStringLiteral("重做"), "btnRedo");
    auto *addBand = button(this, QStringLiteral("添加区域"), "btnAddBand");
    auto *bandMenu = new QMenu(addBand);
    bandMenu->setObjectName(QStringLiteral("mnuAddBand"));
    for (const ReportBand::Kind kind : ReportBand::allKinds())
        bandMenu->addAction(ReportBand::kindTitle(kind), this, [this, kind] {
            const int band = m_session.addBand(kind, m_page->selection().band);
            templateChanged();
            m_page->select({band, -1});
        });
    addBand->setMenu(bandMenu);
    auto *addObject = button(this, QStringLiteral("添加对象"), "btnAddObject");
    auto *objectMenu = new QMenu(addObject);
    objectMenu->setObjectName(QStringLiteral("mnuAddObject"));
    const std::pair<ReportObject::Kind, QString> kinds[] = {{ReportObject::Kind::Text, QStringLiteral("文本")},
                                                            {ReportObject::Kind::Line, QStringLiteral("线条")},
                                                            {ReportObject::Kind::Rectangle, QStringLiteral("矩形")},
                                                            {ReportObject::Kind::Picture, QStringLiteral("图片")}};
    for (const auto &[kind, title] : kinds)
        objectMenu->addAction(title, this, [this, kind = kind] {
            // Into the selected band, else the first; at its top left corner.
            const int band = std::max(0, m_page->selection().band);
            // A negative result means no object was added, and the selection is left as it was.
            const int object = m_session.addObject(band, QPointF(0, 0), kind);
            if (object >= 0)
                m_page->select({band, object});
        });
    addObject->setMenu(objectMenu);
    auto *remove = button(this, QStringLiteral("删除"), "btnDelete");
    auto *zoomIn = button(this, QStringLiteral("放大"), "btnZoomIn");
    auto *zoomOut = button(this, QStringLiteral("缩小"), "btnZoomOut");
    auto *restore = button(this, QStringLiteral("恢复默认模板"), "btnRestore");
    auto *saveButton = button(this, QStringLiteral("保存"), "btnSave");
    auto *close = button(this, QStringLiteral("关闭"), "btnClose");

    auto *tools = new QHBoxLayout;
    for (QPushButton *b : {m_undo, m_redo, addBand, addObject, remove, zoomIn, zoomOut})
        tools->addWidget(b);
    tools->addStretch(1);
    tools->addWidget(file);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(restore);
    bottom->addSpacing(16);
    bottom->addWidget(saveButton);
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);

    QUndoStack *stack = session.undoStack();
    // indexChanged fires for undo, redo and each new command alike, so every edit reaches
    // templateChanged along one path.
    connect(m_undo, &QPushButton::clicked, stack, &QUndoStack::undo);
    connect(m_redo, &QPushButton::clicked, stack, &QUndoStack::redo);
    connect(stack, &QUndoStack::canUndoChanged, m_undo, &QPushButton::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, m_redo, &QPushButton::setEnabled);
    connect(stack, &QUndoStack::indexChanged, this, &TfrmReportDesigner::templateChanged);
    // The can-undo and can-redo signals fire only on changes, so the buttons get their starting
    // state here.
    m_undo->setEnabled(stack->canUndo());
    m_redo->setEnabled(stack->canRedo());
    new QShortcut(QKeySequence::Undo, this, stack, &QUndoStack::undo);
    new QShortcut(QKeySequence::Redo, this, stack, &QUndoStack::redo);
    new QShortcut(QKeySequence::Save, this, this, &TfrmReportDesigner::save);

    connect(m_page, &DesignerPage::selectionChanged, this, &TfrmReportDesigner::selectionChanged);
    connect(m_properties, &DesignerProperties::edited, m_page, &DesignerPage::refresh);
    connect(remove, &QPushButton::clicked, this, &TfrmReportDesigner::removeSelected);
    // These zoom only the design page; the preview view has its own zoom.
    connect(zoomIn, &QPushButton::clicked, m_page, [this] { m_page->setZoom(m_page->zoom() * 1.25); });
    connect(zoomOut, &QPushButton::clicked, m_page, [this] { m_page->setZoom(m_page->zoom() / 1.25); });
    connect(restore, &QPushButton::clicked, this, &TfrmReportDesigner::restoreDelivered);
    connect(saveButton, &QPushButton::clicked, this, &TfrmReportDesigner::save);
    connect(close, &QPushButton::clicked, this, &TfrmReportDesigner::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // Tab 1 is the preview. Building it only when it is shown keeps edits on the design tab
        // from building previews.
        if (tab == 1 && m_previewStale)
            refreshPreview();
    });

    if (!session.loadNote().isEmpty())
        setStatus(session.loadNote(), QStringLiteral("#b06000"));
}

TfrmReportDesigner::~TfrmReportDesigner()
{
    // m_document would be destroyed with the members, but the view, a child widget, only later
    // when the base class deletes its children. It would then outlive the document it refers to,
    // so it is deleted here first.
    delete m_preview; // before the document it paints
}

void TfrmReportDesigner::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_fitted)
        return;
    // The whole width of the page in view at first.
    m_fitted = true;
    // The page's width at zoom 1. Example: hint 1600 at zoom 2 gives 800; with a view 600 wide the
    // zoom becomes 0.75, and it never goes above 1.0.
    const double pageWidth = m_page->sizeHint().width() / m_page->zoom();
    // If the viewport is 100 pixels or less, nothing is changed. m_fitted is already set, so later
    // shows do not try again.
    const int view = m_scroll->viewport()->width() - 4;
    if (view > 100)
        m_page->setZoom(std::min(1.0, view / pageWidth));
}

void TfrmReportDesigner::templateChanged()
{
    m_page->refresh();
    m_properties->showSelection(m_page->selection());
    // The preview is marked stale on every change but rebuilt now only when its tab is the current
    // one.
    m_previewStale = true;
    if (m_tabs->currentIndex() == 1)
        refreshPreview();
}

void TfrmReportDesigner::selectionChanged() { m_properties->showSelection(m_page->selection()); }

void TfrmReportDesigner::removeSelected()
{
    const ReportDesignSession::Selection selection = m_page->selection();
    // A selected object is removed rather than its band; with nothing selected, the selection is
    // not touched either.
    if (selection.object >= 0)
        m_session.removeObject(selection);
    else if (selection.band >= 0)
        m_session.removeBand(selection.band);
    else
        return;
    m_page->select({});
}

void TfrmReportDesigner::refreshPreview()
{
    // Cleared even when building fails, so switching tabs again does not retry until the next edit
    // marks it stale.
    m_previewStale = false;
    ReportDesignSession::Preview built = m_session.preview();
    if (!built.document) {
        // The last good preview stays while the template is being fixed.
        setStatus(QStringLiteral("模板有错误：") + built.error, QStringLiteral("#c00000"));
        return;
    }
    // The view paints from the document: it goes before the document does.
    delete m_preview;
    m_document = std::move(built.document);
    m_preview = new ReportPageView(*m_document, m_previewTab);
    m_preview->setObjectName(QStringLiteral("pvPreview"));
    m_previewTab->layout()->addWidget(m_preview);
    const int pages = m_document->pageCount();
    // Three cases: no pages at all; a partial build over the first previewRows rows; or the full
    // page count.
    QString status = pages == 0      ? QStringLiteral("预览：列表中没有数据，没有可打印的内容")
                     : built.partial ? QStringLiteral("预览：前 %1 条的 %2 页").arg(ReportDesignSession::previewRows()).arg(pages)
                                     : QStringLiteral("预览：共 %1 页").arg(pages);
    if (!built.unknownNames.isEmpty()) {
        // Unknown names do not stop the preview: they are listed, and the status turns amber.
        status += QStringLiteral("；未知的名称（打印为空）：") + built.unknownNames.join(QStringLiteral("、"));
        setStatus(status, QStringLiteral("#b06000"));
    } else {
        setStatus(status, QString());
    }
}

void TfrmReportDesigner::restoreDelivered()
{
    if (m_session.restoreDelivered()) {
        // The selection pointed into the template that was just replaced, so it is cleared.
        m_page->select({});
        setStatus(QStringLiteral("已恢复默认模板（保存后生效，可撤销）"), QStringLiteral("#006000"));
    }
}

void TfrmReportDesigner::save()
{
    // The saved path is shown only on success.
    if (m_session.save())
        setStatus(QStringLiteral("已保存：") + QDir::toNativeSeparators(m_session.filePath()), QStringLiteral("#006000"));
}

void TfrmReportDesigner::done(int result)
{
    // Every way of closing ends here, whether the close button, Esc or accept; a refusal keeps the
    // dialog open.
    if (!m_session.confirmClose())
        return; // 取消, or saving failed: back to designing
    QDialog::done(result);
}

void TfrmReportDesigner::setStatus(const QString &text, const QString &colour)
{
    m_status->setText(text);
    // An empty colour clears the style sheet, so the label goes back to the normal text colour.
    m_status->setStyleSheet(colour.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(colour));
}
