#include "app/report/ReportTemplates.h"

#include "app/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace ReportTemplates {

QString filePath(const QString &templateName)
{
    return AppPaths::reportFolder() + QLatin1Char('/') + templateName + QStringLiteral(".html");
}

LoadResult load(const QString &templateName, QString *text)
{
    QFile file(filePath(templateName));
    if (!file.exists())
        return LoadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::Unreadable;
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    *text = decoder(bytes);
    // A file saved by another editor in another encoding would print as
    // garbage; say so instead.
    if (decoder.hasError())
        return LoadResult::Unreadable;
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return LoadResult::Loaded;
}

bool save(const QString &templateName, const QString &text)
{
    if (!QDir().mkpath(AppPaths::reportFolder()))
        return false;
    QSaveFile file(filePath(templateName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

QString missingMessage(const QString &templateName)
{
    return QStringLiteral("报表模板文件不存在：") + QDir::toNativeSeparators(filePath(templateName));
}

QString unreadableMessage(const QString &templateName)
{
    return QStringLiteral("报表模板文件无法读取（须为UTF-8编码的文本文件）：") + QDir::toNativeSeparators(filePath(templateName));
}

QString brokenMessage(const QString &templateName, const QString &error)
{
    return QStringLiteral("报表模板文件有错误：") + QDir::toNativeSeparators(templatePath(templateName)) + QLatin1Char('\n') + error;
}

QStringList deliveredNames()
{
    return {QStringLiteral("frEmpMan"),      QStringLiteral("frGongXuLeiBiao"), QStringLiteral("frSCJJcountGL"),
            QStringLiteral("frEnterInMan"),  QStringLiteral("frEnterInMan1"),   QStringLiteral("frEnterOutMan"),
            QStringLiteral("frEnterOutMan1"), QStringLiteral("frGongzixiangmu"), QStringLiteral("frMonthWageGL1"),
            QStringLiteral("frGZHStotalTj"), QStringLiteral("frSCJJdetailTj"),  QStringLiteral("frSCJJtotalTJ"),
            QStringLiteral("frYGNBtotalTj"), QStringLiteral("frBMNBtotalTj")};
}

QString templatePath(const QString &templateName)
{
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
    const QString path = QStringLiteral(":/reports/") + templateName + QStringLiteral(".fr3");
    if (!QFile::exists(path))
        return std::nullopt;
    return ReportTemplate::fromFile(path, &error);
}

ReportTemplate starterTemplate()
{
    ReportTemplate t;
    t.title = QStringLiteral("报表标题");
    const double width = t.paper.contentMm().width();

    ReportBand title;
    title.kind = ReportBand::Kind::ReportTitle;
    title.heightMm = 12;
    ReportObject heading;
    heading.rectMm = QRectF(0, 0, width, 10);
    heading.text = QStringLiteral("报表标题");
    heading.font.pointSize = 16;
    heading.font.bold = true;
    heading.alignment = Qt::AlignCenter;
    title.objects << heading;

    ReportBand columns;
    columns.kind = ReportBand::Kind::ColumnHeader;
    columns.heightMm = 7;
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
    ReportObject row = number;
    row.rectMm.setHeight(6);
    row.text = QStringLiteral("[RowNo]");
    row.font.bold = false;
    master.objects << row;

    ReportBand footer;
    footer.kind = ReportBand::Kind::PageFooter;
    footer.heightMm = 8;
    ReportObject page;
    page.rectMm = QRectF(0, 1, width, 6);
    page.text = QStringLiteral("第 [Page] 页  共 [TotalPages] 页");
    page.alignment = Qt::AlignCenter;
    footer.objects << page;

    t.bands << title << columns << master << footer;
    return t;
}

} // namespace ReportTemplates
