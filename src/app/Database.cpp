#include "app/Database.h"

#include "app/LaterObjects.h"
#include "app/SqlDialect.h"
#include "app/SqliteRows.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QUrl>

#include <atomic>
#include <sqlite3.h>

namespace {

std::atomic<Database::Failure> lastOfProcess{Database::Failure::None};

constexpr int connectTimeoutSeconds = 10;

std::atomic<Database::StatementObserver> serverStatementObserver{nullptr};

QStringList workTableStatements(const SqlDialect &dialect)
{
    QFile file(QStringLiteral(":/db/worktables.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return dialect.scriptStatements(QString::fromUtf8(file.readAll()));
}

// Objects that came after the first databases were delivered: a database
// without them gets them when it opens. Each may fail (existing duplicate
// operator names keep their unique index from being built); the database
// then works as it did.
struct LaterObject
{
    const char *name;
    const char *statement;
};
constexpr LaterObject laterObjects[] = {
    {"OperList_Name", "CREATE UNIQUE INDEX OperList_Name ON OperList(F_Name)"},
    // The piece-count list reads a period: without it every record is read.
    {"wg_ShengChanRec_Date", "CREATE INDEX wg_ShengChanRec_Date ON wg_ShengChanRec(F_DateTime)"},
    // The bank's payroll file set-up; an empty table means the default.
    {"cfg_bankfile", "CREATE TABLE cfg_bankfile (F_ID INTEGER PRIMARY KEY AUTOINCREMENT, F_Order INTEGER NOT NULL DEFAULT 0, "
                     "F_Source VARCHAR(50) COLLATE NOCASE CHECK (length(F_Source) <= 50), "
                     "F_Heading VARCHAR(50) COLLATE NOCASE CHECK (length(F_Heading) <= 50))"},
};

// Dates are stored as text, so every writer must write them in one form.
QVariant boundValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        // Yes/no fields hold 0 or 1 in both databases.
        return value.toBool() ? 1 : 0;
    case QMetaType::QString:
        // An empty text is text, not NULL: Qt would bind a null QString as NULL.
        return value.toString().isNull() ? QVariant(QString(QLatin1String(""))) : value;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return at.isValid() ? QVariant(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return time.isValid() ? QVariant(time.toString(QStringLiteral("hh:mm:ss"))) : QVariant();
    }
    default: return value;
    }
}

// The SQLite connection under Qt's driver; null for any other driver.
sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant driverHandle = db.driver() ? db.driver()->handle() : QVariant();
    if (qstrcmp(driverHandle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(driverHandle.constData());
}

} // namespace

Database::Database(QString connectionName)
    : m_name(std::move(connectionName)), m_dialect(&SqlDialect::sqlite())
{
}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

void Database::observeServerStatements(StatementObserver observer) { serverStatementObserver = observer; }

void Database::statementStarts() const
{
    if (const StatementObserver observer = serverStatementObserver; observer && isServer())
        observer();
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_name, false); }

QSqlRecord Database::tableFields(const QString &table) const
{
    QSqlRecord fields = handle().record(dialect().catalogName(table));
    if (!isServer())
        return fields;
    QStringList names;
    for (int i = 0; i < fields.count(); ++i)
        names.append(fields.fieldName(i));
    names = dialect().resultNames(names, QString());
    for (int i = 0; i < fields.count(); ++i) {
        QSqlField field = fields.field(i);
        field.setName(names.at(i));
        fields.replace(i, field);
    }
    return fields;
}

QStringList Database::columnNames(const QString &table) const
{
    const QSqlRecord fields = tableFields(table);
    QStringList names;
    for (int i = 0; i < fields.count(); ++i)
        names.append(fields.fieldName(i));
    return names;
}

bool Database::isOpen() const { return QSqlDatabase::contains(m_name) && handle().isOpen(); }

const SqlDialect &Database::dialect() const { return *m_dialect; }

bool Database::isServer() const { return m_dialect->isServer(); }

bool Database::openFile(QSqlDatabase &db, const QString &filePath)
{
    // SQLite would create a missing file; we only ever open one that is there.
    if (!QFileInfo(filePath).isFile()) {
        m_error = QStringLiteral("文件不存在：") + filePath;
        return false;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    // Extended result codes tell a unique key apart from the other constraints.
    if (sqlite3 *handle = sqliteHandle(db))
        sqlite3_extended_result_codes(handle, 1);
    return true;
}

bool Database::openServer(QSqlDatabase &db, const QString &address)
{
    const ServerAddress server = ServerAddress::parse(address);
    if (!server.isValid()) {
        m_error = QStringLiteral("服务器地址有误：") + address;
        return false;
    }
    // The password comes from the client library's password file, or was
    // typed for this run; a server that cannot be reached answers within
    // seconds. The driver cannot say why it was refused: the client
    // library's own attempt can, at the cost of one short connection.
    const ServerAddress::Attempt attempt = server.attempt(connectTimeoutSeconds);
    if (!attempt.connected) {
        m_error = attempt.error;
        m_needsPassword = attempt.needsPassword;
        return false;
    }
    server.applyTo(db);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=varnel").arg(connectTimeoutSeconds));
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    // Money and quantities are numeric: read as text, never through double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return true;
}

bool Database::open(const QString &location)
{
    close();
    m_filePath = location;
    m_error.clear();
    m_needsPassword = false;
    setFailure(Failure::Other); // until it is open
    m_dialect = ServerAddress::isServerAddress(location) ? &SqlDialect::postgres() : &SqlDialect::sqlite();
    if (QSqlDatabase::contains(m_name) && handle().driverName() != m_dialect->driverName())
        QSqlDatabase::removeDatabase(m_name);
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(m_dialect->driverName(), m_name);
    if (!(m_dialect->isServer() ? openServer(db, location) : openFile(db, location)))
        return false;
    // A database that is not ours is refused without touching it.
    int ourTables = 0;
    for (const QString &table : {QStringLiteral("SysInfo"), QStringLiteral("OperList")}) {
        QSqlQuery probe(db);
        probe.prepare(m_dialect->tableNamedSql());
        probe.bindValue(QStringLiteral(":t"), table);
        if (!probe.exec()) {
            m_error = probe.lastError().text();
            break;
        }
        ourTables += probe.next() ? 1 : 0;
    }
    if (ourTables != 2) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("不是本软件的数据库：") + location;
        db.close();
        return false;
    }
    for (const QString &statement : m_dialect->sessionSetup(busyTimeoutMs))
        if (QSqlQuery setup(db); !setup.exec(statement))
            qWarning("%s: %s", qPrintable(statement), qPrintable(setup.lastError().text()));
    if (!m_dialect->isServer())
        addLaterObjects(); // a server database is made whole
    for (const QString &statement : workTableStatements(*m_dialect)) {
        QSqlQuery create(db);
        if (!create.exec(statement)) {
            m_error = create.lastError().text();
            db.close();
            return false;
        }
    }
    setFailure(Failure::None);
    return true;
}

QStringList laterTables()
{
    QStringList tables;
    for (const LaterObject &object : laterObjects)
        if (QLatin1StringView(object.statement).startsWith(QLatin1StringView("CREATE TABLE")))
            tables.append(QString::fromLatin1(object.name));
    return tables;
}

void Database::addLaterObjects()
{
    QSqlDatabase db = handle();
    for (const LaterObject &object : laterObjects) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select count(*) from sqlite_master where name = :name collate nocase"));
        query.bindValue(QStringLiteral(":name"), QString::fromLatin1(object.name));
        if (!query.exec() || !query.next() || query.value(0).toInt() > 0)
            continue;
        query.finish();
        if (!query.exec(QString::fromLatin1(object.statement)))
            qWarning("cannot add %s to the database: %s", object.name, qPrintable(query.lastError().text()));
    }
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = handle();
    if (db.isOpen()) {
        if (m_depth > 0)
            db.rollback();
        db.close();
    }
    m_depth = 0;
    m_rollbackOnly = false;
}

bool Database::ensureOpen()
{
    if (isOpen())
        return true;
    if (m_filePath.isEmpty()) {
        m_error = QStringLiteral("数据库没有连接");
        setFailure(Failure::Other);
        return false;
    }
    return open(m_filePath);
}

Database::Failure Database::lastFailure() { return lastOfProcess; }

void Database::setFailure(Failure failure)
{
    m_failure = failure;
    lastOfProcess = failure;
}

void Database::fail(const QSqlError &error)
{
    m_error = error.text();
    setFailure(dialect().failureOf(error));
    // The server refuses every later statement of a transaction in which
    // one failed, and turns its COMMIT into a rollback without an error:
    // the commit must not report a success.
    if (isServer() && m_depth > 0)
        m_rollbackOnly = true;
}

bool Database::prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantMap &params)
{
    m_error.clear();
    setFailure(Failure::None);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        fail(query.lastError());
        return false;
    }
    return bindAndRun(query, params);
}

bool Database::run(QSqlQuery &query, const QString &sql, const QVariantMap &params)
{
    if (!params.isEmpty())
        return prepareAndRun(query, sql, params);
    // A statement without values runs as it stands: the server prepares
    // only queries and data changes, not a statement that alters the schema.
    m_error.clear();
    m_failure = Failure::None;
    query.setForwardOnly(true);
    statementStarts();
    if (!query.exec(sql)) {
        fail(query.lastError());
        return false;
    }
    return true;
}

bool Database::bindAndRun(QSqlQuery &query, const QVariantMap &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString name = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
        query.bindValue(name, boundValue(it.value()));
    }
    statementStarts();
    if (!query.exec()) {
        fail(query.lastError());
        return false;
    }
    return true;
}

bool Database::exec(const QString &sql, const QVariantMap &params)
{
    if (!ensureOpen())
        return false;
    QSqlQuery query(handle());
    if (!run(query, sql, params))
        return false;
    m_rowsAffected = query.numRowsAffected();
    m_lastInsertId = insertedKey(query, sql);
    return true;
}

QVariant Database::insertedKey(QSqlQuery &query, const QString &sql)
{
    if (!isServer())
        return query.lastInsertId();
    // The server's answer is lastval(), which fails, and so spoils the
    // transaction, in a session that has not numbered a row yet (a key
    // written by the statement itself): asked after an insert only, and
    // inside a transaction under a savepoint.
    static const QRegularExpression insert(QStringLiteral("^\\s*insert\\b"), QRegularExpression::CaseInsensitiveOption);
    if (m_rowsAffected <= 0 || !insert.match(sql).hasMatch())
        return {};
    if (m_depth == 0)
        return query.lastInsertId();
    QSqlQuery guard(handle());
    guard.exec(QStringLiteral("SAVEPOINT inserted_key"));
    const QVariant key = query.lastInsertId();
    if (!key.isValid())
        guard.exec(QStringLiteral("ROLLBACK TO SAVEPOINT inserted_key"));
    guard.exec(QStringLiteral("RELEASE SAVEPOINT inserted_key"));
    return key;
}

bool Database::execEach(const QString &sql, const QList<QVariantMap> &values)
{
    m_rowsAffected = 0;
    if (values.isEmpty())
        return true;
    if (!ensureOpen())
        return false;
    QSqlQuery query(handle());
    if (!prepareAndRun(query, sql, values.first()))
        return false;
    int changed = query.numRowsAffected();
    for (qsizetype i = 1; i < values.size(); ++i) {
        if (!bindAndRun(query, values.at(i)))
            return false;
        changed += query.numRowsAffected();
    }
    m_rowsAffected = changed;
    return true;
}

bool Database::select(const QString &sql, const QVariantMap &params, RowSet *rows)
{
    if (!ensureOpen())
        return false;
    // SQLite's rows are read without the driver in between: a list of a
    // hundred thousand rows then opens in a fraction of the time.
    if (sqlite3 *native = sqliteHandle(handle())) {
        m_error.clear();
        m_failure = Failure::None;
        QVariantMap bound;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            bound.insert(it.key(), boundValue(it.value()));
        RowSet result;
        if (const SqliteRows::Failure failed = SqliteRows::read(native, sql, bound, result); failed.code != 0) {
            fail(QSqlError(QString(), failed.text, QSqlError::StatementError, QString::number(failed.code)));
            return false;
        }
        if (rows)
            *rows = std::move(result);
        return true;
    }
    QSqlQuery query(handle());
    if (!run(query, sql, params))
        return false;
    RowSet result = RowSet::fromQuery(query);
    if (query.lastError().isValid()) {
        fail(query.lastError());
        return false;
    }
    if (isServer())
        result = RowSet(dialect().resultNames(result.fields(), sql), std::move(result.rows()));
    if (rows)
        *rows = std::move(result);
    return true;
}

QVariant Database::firstValue(const QString &sql, const QVariantMap &params)
{
    RowSet rows;
    if (!select(sql, params, &rows) || rows.isEmpty())
        return {};
    return rows.value(0, 0);
}

bool Database::begin()
{
    if (m_depth > 0) {
        ++m_depth;
        return true;
    }
    if (!ensureOpen())
        return false;
    // Take the write lock at the start, so two workstations saving at once
    // wait for each other instead of failing half way.
    QSqlQuery query(handle());
    statementStarts();
    if (!query.exec(dialect().beginWrite())) {
        fail(query.lastError());
        return false;
    }
    m_depth = 1;
    m_rollbackOnly = false;
    return true;
}

bool Database::commit()
{
    if (m_depth == 0)
        return false;
    if (--m_depth > 0)
        return !m_rollbackOnly;
    QSqlQuery query(handle());
    if (!m_rollbackOnly)
        statementStarts();
    if (m_rollbackOnly || !query.exec(QStringLiteral("COMMIT"))) {
        if (!m_rollbackOnly)
            fail(query.lastError());
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        m_rollbackOnly = false;
        return false;
    }
    return true;
}

void Database::rollback()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
    m_rollbackOnly = false;
}

Transaction::Transaction(Database &db) : m_db(db) { m_active = m_db.begin(); }

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_db.commit();
}
