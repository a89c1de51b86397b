#include "app/ui/ChineseLocale.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's Chinese catalogue has no names for the kinds of entry a file dialog
// lists in its type column; without these a folder would read "Folder"
// among Chinese texts.
class FileKindNames : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const QHash<QByteArray, QString> names{{"Folder", QStringLiteral("文件夹")},
                                                      {"Drive", QStringLiteral("驱动器")},
                                                      {"Shortcut", QStringLiteral("快捷方式")},
                                                      {"Unknown", QStringLiteral("未知")}};
        return qstrcmp(context, "QAbstractFileIconProvider") == 0 ? names.value(sourceText) : QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

void installChineseLocale()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // By its file name: a desktop in the C locale (or any other) must not
    // decide which catalogue Qt's own dialogs speak.
    auto *qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        qWarning("Qt's Chinese translations are missing: Qt's own dialogs stay in English");
    QCoreApplication::installTranslator(new FileKindNames(QCoreApplication::instance()));
}
