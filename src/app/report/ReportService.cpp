/*
 * Connects the data module's public printing calls to the report machinery. Each public function
 * forwards to an anonymous-namespace worker that gathers a ReportInput, loads and builds the
 * template, and hands the result to the current ReportViewer for preview or design.
 * currentReportInput is the one place where the rows are joined with the current variable scope,
 * the company row and today's date, so printing, building and designing all see the same kind of
 * input. PeriodCaption only formats a date range for titles.
 */
#include "app/report/ReportService.h"

#include "app/Clock.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/report/BandedReport.h"
#include "app/report/GridPrintDocument.h"
#include "app/report/ReportDesignSession.h"
#include "app/report/ReportTemplates.h"
#include "app/report/ReportVariableScope.h"
#include "app/report/ReportViewer.h"

namespace {

// Returns the SysInfo row as column name to value. The map is empty when there is no data module,
// no connection, a failed query or no rows, so reports still build without company fields.
QVariantMap companyInfo()
{
    QVariantMap info;
    if (!TdmData::exists() || !TdmData::instance().connected())
        return info;
    RowSet rows;
    if (!TdmData::instance().OpenQuery(QStringLiteral("select * from SysInfo"), rows) || rows.isEmpty())
        return info;
    // Only row 0 is read; any further SysInfo rows are ignored.
    for (int c = 0; c < rows.columnCount(); ++c)
        info.insert(rows.fields().at(c), rows.value(0, c));
    return info;
}

// Returns null with *error set on either failure. loadTemplate writes *error itself, while a build
// failure is wrapped by brokenMessage so the message names the template. error is dereferenced
// unconditionally, so it must not be null.
std::unique_ptr<BandedReport> buildReport(const QString &templateName, const RowSet &frxDM,
                                          const std::optional<ReportDetail> &frxDD, QString *error)
{
    std::optional<ReportTemplate> loaded = ReportTemplates::loadTemplate(templateName, error);
    if (!loaded)
        return nullptr;
    BandedReport::BuildResult built = BandedReport::build(std::move(*loaded), currentReportInput(frxDM, frxDD));
    if (!built.document) {
        *error = ReportTemplates::brokenMessage(templateName, built.error);
        return nullptr;
    }
    // A template without its own title takes the template name as its title.
    if (built.document->title().isEmpty())
        built.document->setTitle(templateName);
    return std::move(built.document);
}

// Returns false without any message when there are no master rows, before the template is even
// loaded. A load or build failure is shown as an error message and also gives false.
bool printReport(const QString &templateName, const RowSet &frxDM, const std::optional<ReportDetail> &frxDD)
{
    if (frxDM.isEmpty())
        return false;
    QString error;
    const std::unique_ptr<BandedReport> report = buildReport(templateName, frxDM, frxDD, &error);
    if (!report) {
        ShowMsg(error, MsgError);
        return false;
    }
    ReportViewer::current().preview(*report);
    return true;
}

void designReport(const QString &templateName, const RowSet &frxDM, const std::optional<ReportDetail> &frxDD)
{
    // There is no empty-rows check here, so the designer opens even over an empty frxDM.
    ReportDesignSession session(templateName, currentReportInput(frxDM, frxDD));
    ReportViewer::current().design(session);
}

} // namespace

// Reads the answerer and variables at call time, so the caller must be inside the
// ReportVariableScope whose values the report should see. The company information is queried again
// on every call.
ReportInput currentReportInput(const RowSet &frxDM, const std::optional<ReportDetail> &frxDD)
{
    ReportInput input;
    input.master = frxDM;
    input.detail = frxDD;
    input.answerer = ReportVariableScope::currentAnswerer();
    input.variables = ReportVariableScope::currentVariables();
    input.company = companyInfo();
    input.today = Clock::current().today();
    return input;
}

std::unique_ptr<PrintDocument> BuildReport(const QString &templateName, const RowSet &frxDM,
                                           const std::optional<ReportDetail> &frxDD, QString *error)
{
    return buildReport(templateName, frxDM, frxDD, error);
}

// The overloads without frxDD pass std::nullopt, so the report gets no detail rows.
bool PrintReport(const QString &templateName, const RowSet &frxDM) { return printReport(templateName, frxDM, std::nullopt); }

bool PrintReport(const QString &templateName, const RowSet &frxDM, const ReportDetail &frxDD)
{
    return printReport(templateName, frxDM, frxDD);
}

void DesignReport(const QString &templateName, const RowSet &frxDM) { designReport(templateName, frxDM, std::nullopt); }

void DesignReport(const QString &templateName, const RowSet &frxDM, const ReportDetail &frxDD)
{
    designReport(templateName, frxDM, frxDD);
}

void PrintGrid(const GridPrintJob &job)
{
    // Grid printing uses no template; only today's date is added to the job.
    const GridPrintDocument document(job, Clock::current().today());
    ReportViewer::current().preview(document);
}

// A missing from or to date becomes a fixed phrase. A blank or whitespace-only title becomes a
// default heading, but a non-blank title is used as given, untrimmed.
QString PeriodCaption(const std::optional<QDate> &from, const std::optional<QDate> &to, const QString &title)
{
    const QString pattern = QStringLiteral("yyyy年MM月dd日");
    const QString head = title.trimmed().isEmpty() ? QStringLiteral("统计") : title;
    const QString fromPart = from ? from->toString(pattern) : QStringLiteral("启用系统");
    const QString toPart = to ? to->toString(pattern) : QStringLiteral("记帐最后一天");
    return head + QStringLiteral("日期：自 ") + fromPart + QStringLiteral(" 至 ") + toPart;
}
