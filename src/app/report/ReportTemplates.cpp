/*
 * Maps template names to files in the report folder and passes them to ReportTemplate's file
 * reading and writing. It also offers the copies compiled into the program's resources and a small
 * starting layout for new templates. templatePath is the one place a name becomes a path, so
 * loading, saving and brokenMessage all name the same file.
 */
#include "app/report/ReportTemplates.h"

#include "app/AppPaths.h"

#include <QDir>
#include <QFile>

namespace ReportTemplates {

QString brokenMessage(const QString &templateName, const QString &error)
{
    // The message is the file's path with the platform's separators, a line break, then the error
    // text as fromFile produced it, which already says where in the file the fault is.
    return QStringLiteral("报表模板文件有错误：") + QDir::toNativeSeparators(templatePath(templateName)) + QLatin1Char('\n') + error;
}

QStringList deliveredNames()
{
    // deliveredTemplate does not consult this list: it checks the resources directly.
    return {QStringLiteral("frEmpMan"),      QStringLiteral("frGongXuLeiBiao"), QStringLiteral("frSCJJcountGL"),
            QStringLiteral("frEnterInMan"),  QStringLiteral("frEnterInMan1"),   QStringLiteral("frEnterOutMan"),
            QStringLiteral("frEnterOutMan1"), QStringLiteral("frGongzixiangmu"), QStringLiteral("frMonthWageGL1"),
            QStringLiteral("frGZHStotalTj"), QStringLiteral("frSCJJdetailTj"),  QStringLiteral("frSCJJtotalTJ"),
            QStringLiteral("frYGNBtotalTj"), QStringLiteral("frBMNBtotalTj")};
}

QString templatePath(const QString &templateName)
{
    // The extension is added here, so callers pass bare names: "frEmpMan" becomes the report
    // folder followed by "/frEmpMan.fr3".
    return AppPaths::reportFolder() + QLatin1Char('/') + templateName + QStringLiteral(".fr3");
}

std::optional<ReportTemplate> loadTemplate(const QString &templateName, QString *error)
{
    return ReportTemplate::fromFile(templatePath(templateName), error);
}

bool saveTemplate(const QString &templateName, const ReportTemplate &reportTemplate, QString *error)
{
    return reportTemplate.toFile(templatePath(templateName), error);
}

std::optional<ReportTemplate> deliveredTemplate(const QString &templateName)
{
    QString error;
    // The ":/" prefix reads from Qt's compiled-in resources, under the same name and extension as
    // the file on disk.
    const QString path = QStringLiteral(":/reports/") + templateName + QStringLiteral(".fr3");
    // A name without a compiled-in copy gives nullopt. A copy that cannot be parsed also gives
    // nullopt, because the error text is dropped.
    if (!QFile::exists(path))
        return std::nullopt;
    return ReportTemplate::fromFile(path, &error);
}

ReportTemplate starterTemplate()
{
    ReportTemplate t;
    t.title = QStringLiteral("报表标题");
    // The width of the paper's content area, so the heading and the page-number text span the
    // whole printable width.
    const double width = t.paper.contentMm().width();

    ReportBand title;
    title.kind = ReportBand::Kind::ReportTitle;
    title.heightMm = 12;
    ReportObject heading;
    // A 10 mm heading in the 12 mm band leaves 2 mm below it.
    heading.rectMm = QRectF(0, 0, width, 10);
    heading.text = QStringLiteral("报表标题");
    heading.font.pointSize = 16;
    heading.font.bold = true;
    heading.alignment = Qt::AlignCenter;
    title.objects << heading;

    ReportBand columns;
    columns.kind = ReportBand::Kind::ColumnHeader;
    columns.heightMm = 7;
    // The headings come again on every continued page, not only on the first.
    columns.repeatOnEveryPage = true;
    ReportObject number;
    number.rectMm = QRectF(0, 0, 15, 7);
    number.text = QStringLiteral("序号");
    number.font.bold = true;
    number.alignment = Qt::AlignCenter;
    number.frame = ReportObject::AllLines;
    columns.objects << number;

    ReportBand master;
    master.kind = ReportBand::Kind::MasterData;
    master.heightMm = 6;
    // A copy of the heading cell keeps its 15 mm width, frame and centring, so the number lines up
    // under its heading. Only the height, the text and bold change.
    ReportObject row = number;
    row.rectMm.setHeight(6);
    row.text = QStringLiteral("[RowNo]");
    row.font.bold = false;
    master.objects << row;

    ReportBand footer;
    footer.kind = ReportBand::Kind::PageFooter;
    footer.heightMm = 8;
    ReportObject page;
    // Placed at 1 mm with a height of 6 mm, the text leaves 1 mm free above and below in the 8 mm
    // band.
    page.rectMm = QRectF(0, 1, width, 6);
    page.text = QStringLiteral("第 [Page] 页  共 [TotalPages] 页");
    page.alignment = Qt::AlignCenter;
    footer.objects << page;

    // The bands are stored in template order: title, column headings, master row, page footer.
    t.bands << title << columns << master << footer;
    return t;
}

} // namespace ReportTemplates
