/*
 * Builds the delivered database, as a new SQLite file or on an empty server database, from schema
 * and seed scripts held as Qt resources, and checks an existing one against that schema. The check
 * builds the schema alone in a scratch file and reads its tables, views, indexes and triggers
 * through objectsOf. It then compares them with the objects read the same way from the file under
 * test or, for a server address, probes the server through Database. The public functions answer
 * with text: an empty string or empty list means success; otherwise they give messages ready to
 * show.
 */
#include "app/DeliveredDatabase.h"

#include "app/Database.h"
#include "app/SqlDialect.h"
#include "app/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// An empty text when the resource cannot be opened, so callers test for emptiness rather than for
// an error.
QString resourceText(const QString &name)
{
    QFile file(QStringLiteral(":/db/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

struct Column
{
    QString name;
    QString type;
};

// A table, view, index or trigger of a database file.
struct Object
{
    QString name;
    QString type;          // table, view, index or trigger
    QString table;         // what an index or trigger belongs to
    QList<Column> columns; // of a table or view; of an index its columns (no type)
    bool unique = false;   // an index
};

// The objects of a database file; the indexes SQLite makes for itself are left out.
QList<Object> objectsOf(const QString &path, QString *error)
{
    QList<Object> objects;
    // A fresh name for each call keeps this read-only connection apart from the program's own
    // connection and from any other check running at the same time.
    const QString connection = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // db lives only in this block, so it is destroyed before removeDatabase below, which
        // should find no copy of the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QSqlQuery list(db);
            // Indexes that SQLite makes itself have no sql, and its internal tables start with
            // sqlite_. Both are left out, so only objects a script created are compared.
            list.exec(QStringLiteral("select name, type, tbl_name from sqlite_master "
                                     "where type in ('table', 'view', 'index', 'trigger') and sql is not null "
                                     "and name not like 'sqlite\\_%' escape '\\' order by name"));
            while (list.next())
                objects.append({list.value(0).toString(), list.value(1).toString(), list.value(2).toString(), {}});
            for (Object &object : objects) {
                QSqlQuery info(db);
                if (object.type == QLatin1String("index")) {
                    // index_info gives one row per indexed column, in key order, with the name in
                    // its third field. The order matters because the names are later joined and
                    // compared as one text.
                    info.exec(QStringLiteral("pragma index_info(\"%1\")").arg(object.name));
                    while (info.next())
                        object.columns.append({info.value(2).toString(), {}});
                    QSqlQuery flags(db);
                    // index_list is read for the owning table and scanned for this index's row,
                    // whose third field is its unique flag.
                    flags.exec(QStringLiteral("pragma index_list(\"%1\")").arg(object.table));
                    while (flags.next())
                        if (flags.value(1).toString() == object.name)
                            object.unique = flags.value(2).toBool();
                } else if (object.type != QLatin1String("trigger")) {
                    // For a table or view, table_info gives each column's name and declared type.
                    // The type is upper-cased so that integer and INTEGER compare equal. A trigger
                    // keeps an empty column list.
                    info.exec(QStringLiteral("pragma table_info(\"%1\")").arg(object.name));
                    while (info.next())
                        object.columns.append({info.value(1).toString(), info.value(2).toString().toUpper()});
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return objects;
}

// Names match without case; null means the object is missing.
const Object *findObject(const QList<Object> &objects, const QString &name)
{
    for (const Object &o : objects)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

// Any type other than view, index or trigger is labelled as a table.
QString kindName(const QString &type)
{
    if (type == QLatin1String("view"))
        return QStringLiteral("查询");
    if (type == QLatin1String("index"))
        return QStringLiteral("索引");
    if (type == QLatin1String("trigger"))
        return QStringLiteral("触发器");
    return QStringLiteral("表");
}

QString columnNames(const QList<Column> &columns)
{
    QStringList names;
    for (const Column &c : columns)
        names.append(c.name);
    return names.join(QLatin1Char(','));
}

// What differs between an object of the delivered schema and the one found.
QStringList differences(const Object &want, const Object &have)
{
    const QString what = kindName(want.type);
    QStringList problems;
    // When the kind differs, nothing else is compared: a view found where a table is wanted yields
    // this one message only.
    if (have.type != want.type) {
        problems.append(QStringLiteral("%1 %2 不是%3").arg(kindName(have.type), want.name, what));
        return problems;
    }
    if (want.type == QLatin1String("index")) {
        // Only missing uniqueness is reported; an index that is unique where the schema's is not
        // passes.
        if (want.unique && !have.unique)
            problems.append(QStringLiteral("索引 %1 应为唯一索引").arg(want.name));
        // Columns are compared as one comma-joined text, so the same columns in another order
        // differ: "F_A,F_B" against "F_B,F_A".
        if (have.table.compare(want.table, Qt::CaseInsensitive) != 0
            || columnNames(have.columns).compare(columnNames(want.columns), Qt::CaseInsensitive) != 0)
            problems.append(QStringLiteral("索引 %1 应建在 %2(%3) 上").arg(want.name, want.table, columnNames(want.columns)));
        return problems;
    }
    if (want.type == QLatin1String("trigger")) {
        if (have.table.compare(want.table, Qt::CaseInsensitive) != 0)
            problems.append(QStringLiteral("触发器 %1 应属于 %2").arg(want.name, want.table));
        return problems;
    }
    // Only the wanted columns are looked for, so extra columns in the found table pass. Each
    // wanted column yields at most one message: missing, or of another type.
    for (const Column &column : want.columns) {
        const auto found = std::find_if(have.columns.cbegin(), have.columns.cend(), [&](const Column &c) {
            return c.name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (found == have.columns.cend())
            problems.append(QStringLiteral("%1 %2 缺少字段 %3").arg(what, want.name, column.name));
        else if (found->type != column.type)
            problems.append(QStringLiteral("%1 %2 的字段 %3 类型为 %4，应为 %5")
                                .arg(what, want.name, column.name, found->type, column.type));
    }
    return problems;
}

// A server database against the delivered schema: its tables and views
// with their fields, and its indexes by name. Types are the server's own
// and are not compared; the view's writable columns are a rule there.
QStringList serverProblems(const QString &address, const QList<Object> &expected)
{
    // The destructor of this Database closes and removes the uniquely named connection when the
    // function returns. open already refuses a database without SysInfo and OperList.
    Database db(QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::Id128));
    if (!db.open(address))
        return {QStringLiteral("无法连接数据库或不是本软件的数据库：") + db.errorText()};
    QStringList problems;
    for (const Object &want : expected) {
        if (want.type == QLatin1String("trigger"))
            continue;
        if (want.type == QLatin1String("index")) {
            // The server keeps unquoted index names in lower case, so the wanted name is lowered
            // before it is looked up in the current schema.
            if (db.firstValue(QStringLiteral("select count(*) from pg_indexes where schemaname = current_schema() "
                                             "and indexname = lower(:n)"),
                              {{QStringLiteral("n"), want.name}})
                    .toInt()
                == 0)
                problems.append(QStringLiteral("缺少索引 %1").arg(want.name));
            continue;
        }
        RowSet found;
        // A select that matches no row still returns the field names. A failing select is taken to
        // mean the table or view is absent.
        if (!db.select(QStringLiteral("select * from %1 where 1 = 0").arg(want.name), {}, &found)) {
            problems.append(QStringLiteral("缺少%1 %2").arg(kindName(want.type), want.name));
            continue;
        }
        for (const Column &column : want.columns)
            if (found.fieldIndex(column.name) < 0)
                problems.append(QStringLiteral("%1 %2 缺少字段 %3").arg(kindName(want.type), want.name, column.name));
    }
    return problems;
}

} // namespace

namespace DeliveredDatabase {

QString fileName() { return QStringLiteral("salary.mdb"); }

QString schemaScript() { return resourceText(QStringLiteral("schema.sql")); }

// The three seed scripts run in this order, joined by newlines so that one script's last statement
// never runs into the next one's first.
QString seedScript()
{
    return resourceText(QStringLiteral("seed.sql")) + QLatin1Char('\n') + resourceText(QStringLiteral("seed_grid.sql"))
        + QLatin1Char('\n') + resourceText(QStringLiteral("seed_import.sql"));
}

QString create(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法创建文件夹：") + folder;
    return createFile(QDir(folder).filePath(fileName()));
}

QString createFile(const QString &target)
{
    if (QFileInfo::exists(target))
        return QStringLiteral("数据库文件已存在，不会覆盖：") + target;
    const QString schema = schemaScript();
    if (schema.isEmpty())
        return QStringLiteral("缺少数据库结构脚本");
    // Built under another name and renamed when complete.
    const QString partial = target + QStringLiteral(".new");
    // Any partial file left by an earlier failed attempt is removed first, so the script always
    // starts from no file.
    QFile::remove(partial);
    QString error;
    // BEGIN and COMMIT wrap schema and seed, so they are applied as one transaction.
    const bool ok = SqliteFile::runScript(partial, QStringLiteral("BEGIN;\n") + schema + QLatin1Char('\n')
                                              + seedScript() + QStringLiteral("\nCOMMIT;\n"),
                                          &error);
    // On any failure the partial file is removed and target is never created. An ok that is still
    // true here means only the rename failed, and that picks the message.
    if (!ok || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        return ok ? QStringLiteral("无法写入：") + target : QStringLiteral("创建数据库失败：") + error;
    }
    return {};
}

QString createOnServer(const QString &address)
{
    const ServerAddress server = ServerAddress::parse(address);
    if (!server.isValid())
        return QStringLiteral("服务器地址有误：") + address;
    const SqlDialect &dialect = SqlDialect::postgres();
    const QString connection = QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::Id128);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), connection);
        server.applyTo(db);
        if (!db.open()) {
            error = QStringLiteral("无法连接服务器：") + db.lastError().text();
        } else {
            QSqlQuery query(db);
            query.prepare(dialect.tableNamedSql());
            query.bindValue(QStringLiteral(":t"), QStringLiteral("SysInfo"));
            // A failing probe, or a SysInfo table already there, stops creation. The lastError
            // test tells the two apart for the message.
            if (!query.exec() || query.next()) {
                error = query.lastError().isValid() ? query.lastError().text()
                                                    : QStringLiteral("服务器上的数据库已有数据，不会覆盖：") + address;
            } else {
                // citext: text that compares without case, `like` included.
                const QStringList statements = QStringList{QStringLiteral("BEGIN"),
                                                           QStringLiteral("SET LOCAL client_min_messages = warning"),
                                                           QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")}
                    + dialect.scriptStatements(schemaScript() + QLatin1Char('\n') + seedScript())
                    + QStringList{QStringLiteral("COMMIT")};
                // Every statement runs on one connection inside the BEGIN at the head of the list,
                // and SET LOCAL lasts only for that transaction. At the first failure the rest are
                // skipped and the transaction is rolled back.
                for (const QString &statement : statements) {
                    if (!query.exec(statement)) {
                        error = QStringLiteral("创建数据库失败：") + query.lastError().text();
                        query.exec(QStringLiteral("ROLLBACK"));
                        break;
                    }
                }
            }
        }
    }
    // Runs after the block has destroyed db and query, so nothing still uses the connection when
    // it is removed.
    QSqlDatabase::removeDatabase(connection);
    return error;
}

QStringList check(const QString &path)
{
    const bool server = ServerAddress::isServerAddress(path);
    // A server has no file to test. For a file, integrity problems end the check before its schema
    // is read.
    QStringList problems = server ? QStringList() : SqliteFile::integrityProblems(path);
    if (!problems.isEmpty()) {
        for (QString &p : problems)
            p = QStringLiteral("数据库文件损坏或不是数据库：") + p;
        return problems;
    }
    // The reference: the delivered schema, built in a scratch file.
    QTemporaryDir scratch;
    const QString referencePath = scratch.filePath(fileName());
    QString error;
    // Only the schema script runs, not the seed, because only structure is compared. The scratch
    // directory and its file go away with scratch.
    if (!SqliteFile::runScript(referencePath, schemaScript(), &error))
        return {QStringLiteral("数据库结构脚本有误：") + error};
    const QList<Object> expected = objectsOf(referencePath, &error);
    if (server)
        return error.isEmpty() ? serverProblems(path, expected) : QStringList{QStringLiteral("无法读取数据库结构：") + error};
    const QList<Object> actual = objectsOf(path, &error);
    if (!error.isEmpty())
        return {QStringLiteral("无法读取数据库结构：") + error};
    // Each object of the delivered schema must be found; objects beyond these in the checked
    // database are not reported.
    for (const Object &want : expected) {
        if (const Object *have = findObject(actual, want.name))
            problems.append(differences(want, *have));
        else
            problems.append(QStringLiteral("缺少%1 %2").arg(kindName(want.type), want.name));
    }
    return problems;
}

} // namespace DeliveredDatabase
