/*
 * Maps the single company row of SysInfo to CompanyInfo and back. fields(), values() and
 * fromValues() share one positional order of nine entries, and load, save and the company window
 * all index by that order, so the three must change together. save trims every text, refuses it
 * when any is longer than its column, and otherwise updates the table. The static helpers turn the
 * home page and e-mail boxes into URLs to open, or into an empty URL.
 */
#include "misc/CompanyInfoStore.h"

#include "app/FieldSizes.h"
#include "app/Prompter.h"
#include "app/RowSet.h"
#include "app/TdmData.h"

namespace {
const QString table = QStringLiteral("SysInfo");
} // namespace

const QList<CompanyInfoStore::Field> &CompanyInfoStore::fields()
{
    // Built once on the first call; each maxLength is looked up from FieldSizes at that moment and
    // kept.
    static const QList<Field> list = [] {
        QList<Field> fields{
            {QStringLiteral("F_Code"), QStringLiteral("公司名称"), 0},
            {QStringLiteral("F_Name"), QStringLiteral("联系地址"), 0},
            {QStringLiteral("F_Manager"), QStringLiteral("负责人"), 0},
            {QStringLiteral("F_Phone"), QStringLiteral("联系电话"), 0},
            {QStringLiteral("F_HandPhone"), QStringLiteral("手机"), 0},
            {QStringLiteral("F_Homepage"), QStringLiteral("主页"), 0},
            {QStringLiteral("F_Email"), QStringLiteral("电子邮箱"), 0},
            {QStringLiteral("F_Enroler"), QStringLiteral("注册法人"), 0},
            {QStringLiteral("F_Mem"), QStringLiteral("公司简介"), 0},
        };
        for (Field &f : fields)
            f.maxLength = FieldSizes::maxLength(table, f.name);
        return fields;
    }();
    return list;
}

CompanyInfoStore::CompanyInfoStore(TdmData &dm) : m_dm(dm) {}

QStringList CompanyInfoStore::values(const CompanyInfo &i)
{
    return {i.company, i.address, i.manager, i.phone, i.mobile, i.homepage, i.email, i.enroler, i.profile};
}

CompanyInfo CompanyInfoStore::fromValues(const QStringList &v)
{
    // QStringList::value gives an empty string past the end, so a short list yields empty trailing
    // fields.
    auto at = [&v](int i) { return v.value(i); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8)};
}

CompanyInfo CompanyInfoStore::load()
{
    RowSet rows;
    // A failed query or an empty table gives a CompanyInfo with every field empty.
    if (!m_dm.OpenQuery(QStringLiteral("select * from SysInfo order by F_ID"), rows) || rows.isEmpty())
        return {};
    QStringList v;
    // Only row 0 is read, in fields() order, which is the order fromValues expects.
    for (const Field &f : fields())
        v.append(rows.text(0, f.name));
    return fromValues(v);
}

bool CompanyInfoStore::save(const CompanyInfo &info)
{
    const QStringList v = values(info);
    QVariantMap params;
    QStringList assignments;
    QList<FieldSizes::Text> texts;
    // v comes from values(), which has one entry per field, so v.at(i) matches fields().at(i).
    for (int i = 0; i < fields().size(); ++i) {
        const Field &f = fields().at(i);
        const QString text = v.at(i).trimmed();
        texts.append({f.name, f.label, text});
        assignments.append(f.name + QStringLiteral(" = :") + f.name);
        params.insert(f.name, text);
    }
    // A non-negative result means a text was refused, and nothing is written.
    if (FieldSizes::refuseTooLong(table, texts) >= 0)
        return false;
    // Every row: the table holds the one row of the company.
    return m_dm.ExecSql(QStringLiteral("update SysInfo set ") + assignments.join(QStringLiteral(", ")), params);
}

QUrl CompanyInfoStore::homepageUrl(const QString &typed)
{
    QString address = typed.trimmed();
    if (address.isEmpty())
        return {};
    if (!address.contains(QLatin1String("http:"), Qt::CaseInsensitive)
        && !address.contains(QLatin1String("https:"), Qt::CaseInsensitive))
        address.prepend(QStringLiteral("http://"));
    return QUrl(address);
}

bool CompanyInfoStore::isEmailAddress(const QString &text)
{
    // An empty text passes this loop and then fails on the missing at sign.
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-'
            || u == '.' || u == '_' || u == '@';
        if (!allowed)
            return false;
    }
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0 || text.contains(QLatin1String("..")))
        return false;
    const QString domain = text.mid(at + 1);
    if (at == 0 || domain.size() < 4)
        return false;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    return dot >= 0 && domain.size() - dot - 1 >= 3;
}

QUrl CompanyInfoStore::mailUrl(const QString &typed)
{
    const QString address = typed.trimmed();
    if (!isEmailAddress(address))
        return {};
    // The address is checked on its trimmed text, and "?subject" is appended after it.
    return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject"));
}
