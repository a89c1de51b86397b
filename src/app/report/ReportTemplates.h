#pragma once

#include "app/report/ReportTemplate.h"

#include <QString>
#include <QStringList>
#include <optional>

// The template files in the folder Qr beside the executable, one per
// template name: <name>.fr3, the text of ReportTemplate::toJson.
namespace ReportTemplates {

// The message for a template that cannot be used, naming its file.
QString brokenMessage(const QString &templateName, const QString &error);

// The templates the program prints.
QStringList deliveredNames();

QString templatePath(const QString &templateName);
// nullopt and *error naming the file and the place when it cannot be used.
std::optional<ReportTemplate> loadTemplate(const QString &templateName, QString *error);
bool saveTemplate(const QString &templateName, const ReportTemplate &reportTemplate, QString *error);
// The template as the program delivers it (compiled in), to restore a
// changed one; nullopt for a name the program does not deliver.
std::optional<ReportTemplate> deliveredTemplate(const QString &templateName);
// What a new banded template starts with: a title, column headings, one
// master row, the page number at the bottom.
ReportTemplate starterTemplate();

} // namespace ReportTemplates
