/*
 * Reads and writes the daily additions or deductions of one kind in wg_EnterOut. The list, choice,
 * insert and update statements bind the kind's operFlag as :flag, and the item lookups keep to the
 * kind's group of master wage items in Sys_wgcols. The list window builds a DailyItemFilter and
 * gets its statement from listStatement. The entry dialog fills its boxes from itemNames and
 * types, resolves the wage column with itemCodeOf and hands a DailyItem to save. save trims the
 * texts, then checks them in a fixed order, and only after that writes inside one transaction.
 */
#include "production/DailyItemStore.h"

#include "app/AppInfo.h"
#include "app/Clock.h"
#include "app/FieldSizes.h"
#include "app/LikePattern.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "masterdata/EmployeeStore.h"

namespace {

// The table name for the length check and for the delete; the SQL texts spell it out themselves.
const QString table = QStringLiteral("wg_EnterOut");

// The map is taken by value, so the caller's map comes back with "flag" added; with no argument it
// holds only the flag.
QVariantMap withFlag(const DailyItemKind &kind, QVariantMap params = {})
{
    params.insert(QStringLiteral("flag"), kind.operFlag);
    return params;
}

} // namespace

DailyItem DailyItem::fromRow(const RowSet &rows, int row)
{
    DailyItem item;
    item.id = rows.value(row, QStringLiteral("F_ID")).toLongLong();
    // A date written with a time of day still names its day.
    item.makeDate = QDate::fromString(rows.text(row, QStringLiteral("F_MakeDate")).left(10), QStringLiteral("yyyy-MM-dd"));
    item.code = rows.text(row, QStringLiteral("F_Code"));
    item.name = rows.text(row, QStringLiteral("F_Name"));
    item.itemCode = rows.text(row, QStringLiteral("F_Itemcode"));
    item.itemName = rows.text(row, QStringLiteral("F_ItemName"));
    item.type = rows.text(row, QStringLiteral("F_Type"));
    // The price comes back as a double and is turned into Money here.
    item.price = Money::fromDouble(rows.value(row, QStringLiteral("F_Price")).toDouble());
    item.maker = rows.text(row, QStringLiteral("F_Maker"));
    item.mem = rows.text(row, QStringLiteral("F_Mem"));
    return item;
}

DailyItemStore::DailyItemStore(TdmData &dm, const DailyItemKind &kind) : m_dm(dm), m_kind(kind) {}

// Index i names the Type with value i (Code = 0 up to Mem = 5), so this list and the enum have to
// stay in the same order.
QStringList DailyItemStore::queryTypeNames()
{
    return {QStringLiteral("员工工号"), QStringLiteral("员工姓名"), QStringLiteral("项目名称"),
            QStringLiteral("项目类型"), QStringLiteral("负 责 人"), QStringLiteral("备  注")};
}

// None, and any value not listed here, gives an empty field, which listStatement and queryChoices
// read as "no value condition".
QString DailyItemStore::queryField(DailyItemFilter::Type type)
{
    using T = DailyItemFilter::Type;
    switch (type) {
    case T::Code: return QStringLiteral("F_Code");
    case T::Name: return QStringLiteral("F_Name");
    case T::ItemName: return QStringLiteral("F_ItemName");
    case T::ItemType: return QStringLiteral("F_Type");
    case T::Maker: return QStringLiteral("F_Maker");
    case T::Mem: return QStringLiteral("F_Mem");
    case T::None: break;
    }
    return {};
}

// Only item names and item types are chosen from a box; they are matched from their start, and the
// other types match anywhere.
bool DailyItemStore::choosesValue(DailyItemFilter::Type type)
{
    return type == DailyItemFilter::Type::ItemName || type == DailyItemFilter::Type::ItemType;
}

// The comparison ignores case, and an unknown field comes back as it was given. The memo label is
// the kind's memoLabel with its last character dropped.
QString DailyItemStore::fieldLabel(const QString &field) const
{
    const QString f = field.toLower();
    if (f == QLatin1String("f_code"))
        return QStringLiteral("员工工号");
    if (f == QLatin1String("f_name"))
        return QStringLiteral("员工姓名");
    if (f == QLatin1String("f_itemname"))
        return QStringLiteral("项目名称");
    if (f == QLatin1String("f_type"))
        return QStringLiteral("项目类型");
    if (f == QLatin1String("f_maker"))
        return QStringLiteral("负责人");
    if (f == QLatin1String("f_mem"))
        return m_kind.memoLabel.chopped(1); // without its colon
    return field;
}

// *params is replaced, not merged into, so a map passed in with other keys loses them.
QString DailyItemStore::listStatement(const DailyItemFilter &filter, QVariantMap *params) const
{
    *params = withFlag(m_kind);
    QString sql = QStringLiteral("select * from wg_EnterOut where F_OperFlag = :flag ");
    if (filter.from) {
        sql += QStringLiteral("and F_MakeDate >= :fromDate ");
        params->insert(QStringLiteral("fromDate"), *filter.from);
    }
    if (filter.to) {
        // Before the next day: the whole last day, also a date written with a time.
        sql += QStringLiteral("and F_MakeDate < :afterDate ");
        params->insert(QStringLiteral("afterDate"), filter.to->addDays(1));
    }
    // A blank value, or a type without a field, adds no text condition at all; only the period and
    // the flag then apply.
    const QString value = filter.value.trimmed();
    const QString field = queryField(filter.type);
    if (!field.isEmpty() && !value.isEmpty()) {
        // Example: ItemName with "餐" binds :value to the startsWith pattern of "餐", while Name
        // with the same text would use the contains pattern.
        sql += QStringLiteral("and ") + LikePattern::match(field, QStringLiteral("value"));
        params->insert(QStringLiteral("value"),
                       choosesValue(filter.type) ? LikePattern::startsWith(value) : LikePattern::contains(value));
    }
    // Every fragment ends with a space, so the fragments can be joined in any combination before
    // the order clause.
    return sql + QStringLiteral("order by F_MakeDate, F_Code");
}

bool DailyItemStore::list(const DailyItemFilter &filter, RowSet &rows)
{
    QVariantMap params;
    const QString sql = listStatement(filter, &params);
    // The result is OpenQuery's own success flag; rows holds the result set only when it is true.
    return m_dm.OpenQuery(sql, params, rows);
}

QStringList DailyItemStore::queryChoices(DailyItemFilter::Type type)
{
    // Typed query types run no query and give an empty list.
    if (!choosesValue(type))
        return {};
    const QString field = queryField(type);
    // The field name goes into the text through arg, but only from queryField's fixed names; blank
    // values are left out of the box.
    return m_dm.FillComboBox(QStringLiteral("select distinct %1 from wg_EnterOut where %1 <> '' and F_OperFlag = :flag "
                                            "order by %1")
                                 .arg(field),
                             withFlag(m_kind));
}

// The type box offers exactly the item-type choices of the query bar.
QStringList DailyItemStore::types() { return queryChoices(DailyItemFilter::Type::ItemType); }

// The master items of the kind, without those it does not offer: "and ..." with its parameters.
QString DailyItemStore::itemsOfTheKind(QVariantMap &params) const
{
    // The kind's master items are the 'sys' rows whose F_i is the kind's itemGroup.
    params.insert(QStringLiteral("group"), m_kind.itemGroup);
    QString condition = QStringLiteral("F_tblName = 'sys' and F_i = :group ");
    // Each excluded code gets its own placeholder: two excluded items add "and F_Code <> :x0 and
    // F_Code <> :x1 " and bind x0 and x1.
    for (int i = 0; i < m_kind.excludedItems.size(); ++i) {
        const QString name = QStringLiteral("x%1").arg(i);
        condition += QStringLiteral("and F_Code <> :") + name + QLatin1Char(' ');
        params.insert(name, m_kind.excludedItems.at(i));
    }
    return condition;
}

QStringList DailyItemStore::itemNames()
{
    QVariantMap params;
    const QString items = itemsOfTheKind(params);
    // F_Flag = 1 keeps the enabled items. Grouping by name lists a name shared by several columns
    // once, placed by its smallest F_Order.
    return m_dm.FillComboBox(QStringLiteral("select F_Name from Sys_wgcols where ") + items
                                 + QStringLiteral("and F_Flag = 1 and F_Name <> '' group by F_Name order by min(F_Order), F_Name"),
                             params);
}

QString DailyItemStore::itemCodeOf(const QString &itemName)
{
    // A blank name gives an empty code without a query, which save then treats as an amount no
    // wage column takes.
    const QString name = itemName.trimmed();
    if (name.isEmpty())
        return {};
    // :name is bound first, and itemsOfTheKind adds :group and the exclusion placeholders to the
    // same map.
    QVariantMap params{{QStringLiteral("name"), name}};
    const QString items = itemsOfTheKind(params);
    // Ordering by F_Code puts the lowest code first when a name occurs under several codes.
    return m_dm.QueryString(QStringLiteral("select F_Code from Sys_wgcols where ") + items
                                + QStringLiteral("and F_Name = :name order by F_Code"),
                            params);
}

std::optional<EmployeeRef> DailyItemStore::findEmployee(const QString &code)
{
    // The code is trimmed before the lookup, as save trims it before writing.
    return EmployeeStore(m_dm).findByCode(code.trimmed());
}

QString DailyItemStore::notPlacedQuestion(const QString &itemName) const
{
    const QString name = itemName.trimmed();
    // An empty name and a name outside the kind's items get different reasons, both followed by
    // the same question.
    const QString why = name.isEmpty() ? QStringLiteral("没有填写项目名称")
                                       : QStringLiteral("“") + name + QStringLiteral("”不是") + m_kind.itemTitle;
    return why + QStringLiteral("，这笔金额不会计入工资表。确定要保存吗？");
}

DailyItemStore::SaveResult DailyItemStore::save(DailyItem item, bool adding, qint64 *savedId)
{
    // mem is the only text left as typed; it is still checked for length below.
    item.code = item.code.trimmed();
    item.name = item.name.trimmed();
    item.itemName = item.itemName.trimmed();
    item.type = item.type.trimmed();
    item.maker = item.maker.trimmed();
    // The checks run in a fixed order, and each refusal shows its message and stops: empty code,
    // then zero amount, then too long, then the item-code question.
    if (item.code.isEmpty()) {
        ShowMsg(QStringLiteral("员工编码不能为空，请输入！"), MsgInformation);
        return SaveResult::EmptyCode;
    }
    if (item.price.isZero()) {
        ShowMsg(QStringLiteral("金额不能为0，请输入发生金额！"), MsgInformation);
        return SaveResult::ZeroAmount;
    }
    // Each text is paired with its field name and the label from fieldLabel, so the length message
    // can name the field as the dialog does.
    auto text = [this](const char *field, const QString &value) -> FieldSizes::Text {
        const QString name = QString::fromLatin1(field);
        return {name, fieldLabel(name), value};
    };
    // A non-negative result means a text was refused; its message has already been shown.
    if (FieldSizes::refuseTooLong(table, {text("F_Code", item.code), text("F_Name", item.name),
                                          text("F_ItemName", item.itemName), text("F_Type", item.type),
                                          text("F_Maker", item.maker), text("F_Mem", item.mem)})
        >= 0)
        return SaveResult::TooLong;
    // The question is asked only when the item code is blank, and any answer but MsgOk cancels the
    // save.
    if (item.itemCode.trimmed().isEmpty()
        && ShowMsg(notPlacedQuestion(item.itemName), MsgQuestion) != MsgOk)
        return SaveResult::ItemNotPlaced;

    // The edit date is today's date from Clock and the operator is the one logged in; the price is
    // written as a double.
    QVariantMap params = withFlag(m_kind, {{QStringLiteral("code"), item.code},
                                           {QStringLiteral("name"), item.name},
                                           {QStringLiteral("itemCode"), item.itemCode.trimmed()},
                                           {QStringLiteral("itemName"), item.itemName},
                                           {QStringLiteral("type"), item.type},
                                           {QStringLiteral("editDate"), Clock::current().today()},
                                           {QStringLiteral("makeDate"), item.makeDate},
                                           {QStringLiteral("maker"), item.maker},
                                           {QStringLiteral("operName"), CurrentOperator()},
                                           {QStringLiteral("price"), item.price.toDouble()},
                                           {QStringLiteral("mem"), item.mem}});
    // A change writes every field but the kind, and only into a row of the kind.
    const QString sql = adding
        ? QStringLiteral("insert into wg_EnterOut(F_Code, F_Name, F_Itemcode, F_ItemName, F_Type, F_EditDate, "
                         "F_MakeDate, F_Maker, F_OperName, F_OperFlag, F_Price, F_Mem) values(:code, :name, "
                         ":itemCode, :itemName, :type, :editDate, :makeDate, :maker, :operName, :flag, :price, :mem)")
        : QStringLiteral("update wg_EnterOut set F_Code = :code, F_Name = :name, F_Itemcode = :itemCode, "
                         "F_ItemName = :itemName, F_Type = :type, F_EditDate = :editDate, F_MakeDate = :makeDate, "
                         "F_Maker = :maker, F_OperName = :operName, F_Price = :price, F_Mem = :mem "
                         "where F_ID = :id and F_OperFlag = :flag");
    // Only the update names :id; the insert leaves the id to the database.
    if (!adding)
        params.insert(QStringLiteral("id"), item.id);
    Database &db = m_dm.ADOcnn();
    bool written = false;
    qint64 id = item.id;
    {
        Transaction transaction(db);
        // An update must touch exactly one row: an id that is gone, or that belongs to the other
        // kind, matches zero rows and counts as a failure.
        written = transaction.isActive() && db.exec(sql, params) && (adding || db.rowsAffected() == 1);
        // The new id is read inside the same transaction, right after the insert.
        if (written && adding)
            id = db.lastInsertId().toLongLong();
        // A failed commit also counts as not written.
        written = written && transaction.commit();
    } // the write lock is given back before anybody is told anything
    // The failure is reported only after the transaction's scope has closed.
    if (!written) {
        m_dm.ReportSaveFailure(false, QString());
        return SaveResult::Failed;
    }
    // savedId is set only on success; for a change it is the item's own id.
    if (savedId)
        *savedId = id;
    return SaveResult::Saved;
}

QString DailyItemStore::deleteQuestion(const QString &name)
{
    // The employee's name is quoted in the question as it is passed in.
    return QStringLiteral("真的要删除当前员工\"") + name + QStringLiteral("\"的项目记录吗？");
}

bool DailyItemStore::confirmAndDelete(qint64 id, const QString &name)
{
    // Any answer but MsgOk leaves the row. The delete itself goes by F_ID alone.
    if (ShowMsg(deleteQuestion(name), MsgQuestion) != MsgOk)
        return false;
    return m_dm.DeleteRecordById(table, id);
}
