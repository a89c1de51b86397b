/*
 * Parses and evaluates the small expression language used in report templates: quoted texts,
 * numbers, dotted names, and calls to a fixed table of functions. Parser turns a text into a tree
 * of Node, checks each call's name and argument count against the table, and keeps only the first
 * error. ReportExpression keeps either the tree or that error. evaluate runs Evaluator over the
 * tree, looking up names and whole data-set columns in an ExpressionEnvironment. names walks the
 * same tree to list the value names an expression reads.
 */
#include "app/report/ReportExpression.h"

#include "app/ChineseCapitals.h"
#include "app/DisplayFormat.h"
#include "app/Money.h"

struct ReportExpression::Node
{
    // A Name is looked up in the environment, a Text or Number is a literal, and a Call holds its
    // arguments as child nodes.
    enum Kind { Name, Text, Number, Call };
    Kind kind = Text;
    QString text;   // the name, the text or the function name
    double number = 0;
    std::vector<std::unique_ptr<Node>> arguments;
};

namespace {

using Node = ReportExpression::Node;

// The functions a template can call and how many arguments each takes
// (maxArguments -1: any number).
struct FunctionSignature
{
    const char *name;
    int minArguments;
    int maxArguments;
};
// Parser checks calls against this table, matching names case-insensitively, and functionNames
// lists it in this order. Any new function also needs a branch in Evaluator::call.
constexpr FunctionSignature functions[] = {
    {"MoneyMinToBig", 1, 1}, {"Format", 2, 2}, {"Sum", 1, 1}, {"Count", 1, 1}, {"Any", 1, -1},
    {"PageBreakAfter", 1, 1}, {"If", 2, 3}, {"Concat", 1, -1}, {"WageItemTitle", 2, 2}, {"WageItemValue", 2, 2},
};

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

class Parser
{
public:
    explicit Parser(const QString &text) : m_text(text) {}

    // A parse either yields a whole tree or fails. Empty text fails with the missing-value error,
    // and anything left after a complete value fails with the leftover text in the message.
    std::unique_ptr<Node> parseAll(QString *error)
    {
        auto node = parseValue();
        skipBlanks();
        if (node && m_pos < m_text.size())
            fail(QStringLiteral("多余的字符“%1”").arg(m_text.mid(m_pos)));
        if (!m_error.isEmpty()) {
            *error = m_error;
            return nullptr;
        }
        return node;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // Only the first failure is kept, so the reported error is the earliest one found in the text.
    void fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

    // Digits, '-' and '.' are checked before name characters, so a name can never start with a
    // digit. isPlainName keeps the same rule.
    std::unique_ptr<Node> parseValue()
    {
        skipBlanks();
        if (m_pos >= m_text.size()) {
            fail(QStringLiteral("缺少数值或名称"));
            return nullptr;
        }
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            return parseText(c);
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.'))
            return parseNumber();
        if (isNameChar(c))
            return parseNameOrCall();
        fail(QStringLiteral("无法识别的字符“%1”").arg(c));
        return nullptr;
    }

    std::unique_ptr<Node> parseText(QChar quote)
    {
        auto node = std::make_unique<Node>();
        node->kind = Node::Text;
        ++m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c != quote) {
                node->text += c;
                continue;
            }
            // A doubled quote inside the text stands for one quote character, so 'it''s' reads as
            // it's.
            if (m_pos < m_text.size() && m_text.at(m_pos) == quote) {
                node->text += c;
                ++m_pos;
                continue;
            }
            return node;
        }
        fail(QStringLiteral("引号没有闭合"));
        return nullptr;
    }

    std::unique_ptr<Node> parseNumber()
    {
        const qsizetype start = m_pos;
        if (m_text.at(m_pos) == QLatin1Char('-'))
            ++m_pos;
        // Digits and dots are taken greedily and then the whole run is converted, so "1.2.3" or a
        // lone "-" fail as not being a number instead of stopping early.
        while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.')))
            ++m_pos;
        bool ok = false;
        auto node = std::make_unique<Node>();
        node->kind = Node::Number;
        node->number = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok) {
            fail(QStringLiteral("“%1”不是数字").arg(m_text.mid(start, m_pos - start)));
            return nullptr;
        }
        return node;
    }

    std::unique_ptr<Node> parseNameOrCall()
    {
        const qsizetype start = m_pos;
        // Dots are part of a name, so "frxDD.F_Price" is read as one Name, which dataSetField
        // splits later.
        while (m_pos < m_text.size() && (isNameChar(m_text.at(m_pos)) || m_text.at(m_pos) == QLatin1Char('.')))
            ++m_pos;
        auto node = std::make_unique<Node>();
        node->text = m_text.mid(start, m_pos - start);
        skipBlanks();
        // A name followed by '(' (spaces allowed between) is a call; otherwise it is a plain Name.
        if (m_pos >= m_text.size() || m_text.at(m_pos) != QLatin1Char('(')) {
            node->kind = Node::Name;
            return node;
        }
        node->kind = Node::Call;
        ++m_pos;
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(')')) {
            ++m_pos;
            return checkedCall(std::move(node));
        }
        for (;;) {
            auto argument = parseValue();
            if (!argument)
                return nullptr;
            node->arguments.push_back(std::move(argument));
            skipBlanks();
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(',')) {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(')')) {
                ++m_pos;
                return checkedCall(std::move(node));
            }
            // After an argument, only ',' or ')' may follow. Anything else, including the end of
            // the text, means the call is not closed.
            fail(QStringLiteral("函数 %1 的括号没有闭合").arg(node->text));
            return nullptr;
        }
    }

    // A misspelt function or a missing argument is a fault of the template,
    // refused when it is read: found only while printing, it would print
    // nothing in a cell and nobody would be told.
    std::unique_ptr<Node> checkedCall(std::unique_ptr<Node> node)
    {
        for (const FunctionSignature &function : functions) {
            if (node->text.compare(QLatin1String(function.name), Qt::CaseInsensitive) != 0)
                continue;
            const int count = int(node->arguments.size());
            // A count is accepted if it is at least minArguments and, unless maxArguments is -1,
            // no more than maxArguments. For example, If accepts 2 or 3 arguments and Concat any
            // number from 1.
            if (count >= function.minArguments && (function.maxArguments < 0 || count <= function.maxArguments))
                return node;
            if (function.minArguments == function.maxArguments)
                fail(QStringLiteral("函数 %1 需要 %2 个参数").arg(node->text).arg(function.minArguments));
            else if (function.maxArguments < 0)
                fail(QStringLiteral("函数 %1 至少需要 %2 个参数").arg(node->text).arg(function.minArguments));
            else
                fail(QStringLiteral("函数 %1 需要 %2 或 %3 个参数").arg(node->text).arg(function.minArguments).arg(function.maxArguments));
            return nullptr;
        }
        fail(QStringLiteral("未知的函数 %1").arg(node->text));
        return nullptr;
    }

    // Parser holds only a reference to the text, so the text has to outlive it; parse uses it
    // within one call.
    const QString &m_text;
    qsizetype m_pos = 0;
    QString m_error;
};

// This is the truth test used by Any, If and MoneyMinToBig. An invalid or null value is false, a
// bool is its own value, and anything else is true when its display text is not empty.
bool hasText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    return !DisplayFormat::plainText(value).isEmpty();
}

// "frxDD.F_Price" -> ("frxDD", "F_Price"); a bare field belongs to frxDM.
std::pair<QString, QString> dataSetField(const QString &name)
{
    // A dot at position 0 or a prefix other than frxDM or frxDD leaves the whole name as a field
    // of frxDM. For example, "x.y" gives ("frxDM", "x.y").
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString set = name.left(dot);
        if (set.compare(QLatin1String("frxDM"), Qt::CaseInsensitive) == 0
            || set.compare(QLatin1String("frxDD"), Qt::CaseInsensitive) == 0)
            return {set, name.mid(dot + 1)};
    }
    return {QStringLiteral("frxDM"), name};
}

class Evaluator
{
public:
    Evaluator(const ExpressionEnvironment &environment, QString *error) : m_env(environment), m_error(error) {}

    // Names are looked up in the environment at each evaluation, so the same tree gives
    // row-specific values.
    QVariant eval(const Node &node)
    {
        switch (node.kind) {
        case Node::Text: return node.text;
        case Node::Number: return node.number;
        case Node::Name: return m_env.value(node.text);
        case Node::Call: return call(node);
        }
        return {};
    }

private:
    QVariant fail(const QString &why)
    {
        if (m_error->isEmpty())
            *m_error = why;
        return {};
    }

    bool expectArguments(const Node &node, int count)
    {
        if (int(node.arguments.size()) == count)
            return true;
        fail(QStringLiteral("函数 %1 需要 %2 个参数").arg(node.text).arg(count));
        return false;
    }

    const Node *nameArgument(const Node &node)
    {
        if (!expectArguments(node, 1))
            return nullptr;
        const Node *argument = node.arguments.front().get();
        if (argument->kind != Node::Name) {
            fail(QStringLiteral("函数 %1 的参数必须是字段名").arg(node.text));
            return nullptr;
        }
        return argument;
    }

    QVariant call(const Node &node)
    {
        const QString name = node.text.toLower();
        if (name == QLatin1String("moneymintobig")) {
            if (!expectArguments(node, 1))
                return {};
            const QVariant value = eval(*node.arguments.front());
            // An empty or missing amount prints as the capitals for zero.
            if (!hasText(value))
                return MoneyToChineseCapitals(0);
            // A value that is no amount prints as it is, as Format prints
            // it: an empty cell would hide what is wrong with the data.
            const auto number = DisplayFormat::toNumber(value);
            if (!number)
                return DisplayFormat::plainText(value);
            return MoneyToChineseCapitals(*number);
        }
        if (name == QLatin1String("format")) {
            if (!expectArguments(node, 2))
                return {};
            const QVariant value = eval(*node.arguments.at(0));
            const QVariant pattern = eval(*node.arguments.at(1));
            return DisplayFormat::formatValue(value.isValid() ? value : QVariant(), pattern.toString());
        }
        if (name == QLatin1String("sum")) {
            const Node *argument = nameArgument(node);
            if (!argument)
                return {};
            const auto [set, field] = dataSetField(argument->text);
            // The values are added up as Money rather than double; values that are not numbers are
            // skipped.
            Money total;
            for (const QVariant &value : m_env.column(set, field))
                if (const auto number = DisplayFormat::toNumber(value))
                    total += Money::fromDouble(*number);
            return total.toDouble();
        }
        if (name == QLatin1String("count")) {
            const Node *argument = nameArgument(node);
            if (!argument)
                return {};
            // The argument is passed as written to rowCount, not looked up as a value.
            return double(m_env.rowCount(argument->text));
        }
        if (name == QLatin1String("any")) {
            for (const auto &argument : node.arguments)
                if (hasText(eval(*argument)))
                    return true;
            return false;
        }
        if (name == QLatin1String("pagebreakafter")) {
            if (!expectArguments(node, 1))
                return {};
            const int every = int(eval(*node.arguments.front()).toDouble());
            if (every <= 0)
                return fail(QStringLiteral("PageBreakAfter 的参数必须大于 0"));
            const int row = m_env.value(QStringLiteral("RowNo")).toInt();
            const bool last = m_env.value(QStringLiteral("IsLast")).toBool();
            // A break is due after every n-th row but never after the last one. With n = 3, RowNo
            // 6 gives true, and RowNo 6 on the last row gives false. A fractional n is truncated,
            // so 2.9 acts as 2.
            return row > 0 && row % every == 0 && !last;
        }
        if (name == QLatin1String("if")) {
            if (node.arguments.size() != 2 && node.arguments.size() != 3)
                return fail(QStringLiteral("函数 If 需要 2 或 3 个参数"));
            if (hasText(eval(*node.arguments.at(0))))
                return eval(*node.arguments.at(1));
            // An If without an else part yields an empty string when its condition has no text.
            return node.arguments.size() == 3 ? eval(*node.arguments.at(2)) : QVariant(QString());
        }
        if (name == QLatin1String("concat")) {
            QString joined;
            for (const auto &argument : node.arguments)
                joined += DisplayFormat::plainText(eval(*argument));
            return joined;
        }
        if (name == QLatin1String("wageitemtitle") || name == QLatin1String("wageitemvalue"))
            return wageItem(node, name == QLatin1String("wageitemtitle"));
        return fail(QStringLiteral("未知的函数 %1").arg(node.text));
    }

    // The n-th wage column of a series that the wage sheet shows (its title
    // variable is not empty): series 1, 2 and 3 are f_gz100 … f_gz319, "T"
    // the texts f_gzt00 … f_gzt09. A payslip lays its items out in cells
    // without gaps for the columns a factory does not use.
    QVariant wageItem(const Node &node, bool title)
    {
        if (!expectArguments(node, 2))
            return {};
        // The series argument is compared in upper case, so "t" works like "T".
        const QString series = DisplayFormat::plainText(eval(*node.arguments.at(0))).toUpper();
        const int wanted = int(eval(*node.arguments.at(1)).toDouble());
        const bool texts = series == QLatin1String("T");
        if (!texts && series != QLatin1String("1") && series != QLatin1String("2") && series != QLatin1String("3"))
            return fail(QStringLiteral("函数 %1 的系列须为 1、2、3 或 T").arg(node.text));
        const int count = texts ? 10 : 20;
        // Which column it is depends on the titles only: found once a report.
        const QString code = m_env.reportConstant(QStringLiteral("WageItem/%1/%2").arg(series).arg(wanted), [&]() -> QVariant {
            int found = 0;
            for (int k = 0; k < count; ++k) {
                // Candidate codes are the series followed by two digits: "100" to "119" for series
                // 1, and "T00" to "T09" for texts.
                const QString candidate = series + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
                // Only columns whose sGZ title has text are counted. If titles 101 and 103 have
                // text and the others are empty, position 2 gives code "103".
                if (hasText(m_env.value(QStringLiteral("sGZ") + candidate)) && ++found == wanted)
                    return candidate;
            }
            return QString();
        }).toString();
        if (code.isEmpty())
            return QString();
        // The title comes from "sGZ" plus the code and the value from "F_gz" plus the code. A
        // position beyond the used columns, or a missing value, gives an empty string.
        const QVariant value = m_env.value((title ? QStringLiteral("sGZ") : QStringLiteral("F_gz")) + code);
        return value.isValid() ? value : QVariant(QString());
    }

    const ExpressionEnvironment &m_env;
    QString *m_error;
};

} // namespace

ReportExpression::ReportExpression() = default;
ReportExpression::~ReportExpression() = default;
ReportExpression::ReportExpression(ReportExpression &&) noexcept = default;
ReportExpression &ReportExpression::operator=(ReportExpression &&) noexcept = default;

ReportExpression ReportExpression::parse(const QString &text)
{
    ReportExpression expression;
    Parser parser(text);
    // A failed parse leaves m_root null and keeps the message in m_error, and evaluate reports
    // that message.
    expression.m_root = parser.parseAll(&expression.m_error);
    return expression;
}

QVariant ReportExpression::evaluate(const ExpressionEnvironment &environment, QString *error) const
{
    // The error pointer is always written to, so callers must pass a valid one.
    if (!isValid()) {
        *error = m_error;
        return {};
    }
    Evaluator evaluator(environment, error);
    return evaluator.eval(*m_root);
}

namespace {
void collectNames(const Node &node, QStringList *names)
{
    if (node.kind == Node::Name) {
        names->append(node.text);
        return;
    }
    // The argument of Count is not collected because Count passes it to rowCount instead of
    // reading it as a value. Literals add nothing.
    if (node.kind != Node::Call || node.text.compare(QLatin1String("count"), Qt::CaseInsensitive) == 0)
        return;
    for (const auto &argument : node.arguments)
        collectNames(*argument, names);
}
} // namespace

QStringList ReportExpression::names() const
{
    QStringList names;
    if (m_root)
        collectNames(*m_root, &names);
    return names;
}

bool ReportExpression::isPlainName(const QString &text)
{
    // A plain name is made of letters, digits, '_' and '.', and does not start with a digit. So
    // "frxDD.F_Price" qualifies, while "Sum(x)" and "1a" do not.
    if (text.isEmpty() || text.at(0).isDigit())
        return false;
    for (const QChar c : text)
        if (!isNameChar(c) && c != QLatin1Char('.'))
            return false;
    return true;
}

QStringList ReportExpression::functionNames()
{
    QStringList names;
    for (const FunctionSignature &function : functions)
        names << QLatin1String(function.name);
    return names;
}
