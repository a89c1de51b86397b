/*
 * Parses formula text into a flat node list by recursive descent. advance() produces one token at
 * a time, and each level (or, and, not, comparison, additive, term, unary, primary) returns the
 * index of the node it built, children before parents. Types are checked as nodes are built, so
 * the evaluator needs no checks of its own. Every fault throws a Fault holding a character
 * position and a reason; parse() catches it, formats the message, clears the half-built program
 * and reports failure. m_depth bounds nesting, and faults at a token first check whether an item's
 * name was typed where its code belongs.
 */
#include "payroll/FormulaProgram.h"

namespace {

// Shared messages: what may start an operand, and a bracket left open.
const QString operandExpected = QStringLiteral("数值、栏目、函数或左括号");
const QString unclosed = QStringLiteral("左括号“(”缺少对应的右括号“)”");

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

struct Builtin
{
    const char16_t *name;
    FormulaOp op;
    int minArgs;
    int maxArgs;
};

// Argument counts are checked in parseFunction; iif is entered as IifNumber and switched to
// IifText there when its branches are texts. Names match without case.
constexpr Builtin builtins[] = {
    {u"iif", FormulaOp::IifNumber, 3, 3}, {u"abs", FormulaOp::Abs, 1, 1}, {u"int", FormulaOp::Int, 1, 1},
    {u"fix", FormulaOp::Fix, 1, 1},       {u"round", FormulaOp::Round, 1, 2}, {u"sgn", FormulaOp::Sgn, 1, 1},
};

const Builtin *builtin(QStringView name)
{
    for (const Builtin &b : builtins)
        if (name.compare(QStringView(b.name), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// The lexer makes two-character symbol tokens only for <=, >= and <>, so these six are all it can
// pass here.
std::optional<FormulaCompare> comparison(QStringView symbol)
{
    if (symbol == u"=") return FormulaCompare::Equal;
    if (symbol == u"<>") return FormulaCompare::NotEqual;
    if (symbol == u"<") return FormulaCompare::Less;
    if (symbol == u">") return FormulaCompare::Greater;
    if (symbol == u"<=") return FormulaCompare::LessOrEqual;
    if (symbol == u">=") return FormulaCompare::GreaterOrEqual;
    return std::nullopt;
}

// Why a character is no part of a formula, with the one it was meant to be
// where that is clear: Chinese input gives full-width brackets and commas.
QString badCharacter(QStringView text, int at)
{
    const QChar c = text[at];
    // A high surrogate is shown together with the unit after it so the message displays the whole
    // character.
    const QString shown = c.isHighSurrogate() && at + 1 < text.size() ? text.mid(at, 2).toString() : QString(c);
    const QString head = QStringLiteral("不认识的符号“%1”").arg(shown);
    // Full-width forms U+FF01 to U+FF5E sit 0xFEE0 above their ASCII counterparts, so U+FF08, the
    // full-width left bracket, is suggested as '('.
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
        return head + QStringLiteral("，请改用半角的“%1”").arg(QChar(c.unicode() - 0xFEE0));
    if (c == u'"')
        return head + QStringLiteral("，文字请用单引号括起来");
    if (c == u'‘' || c == u'’' || c == u'“' || c == u'”')
        return head + QStringLiteral("，文字请用半角单引号括起来");
    // != is no operator here; the hint points to <>.
    if (c == u'!' && at + 1 < text.size() && text[at + 1] == u'=')
        return head + QStringLiteral("，不等于请写“<>”");
    return head;
}

} // namespace

FormulaParser::FormulaParser(const QString &text, const Formula::Environment &environment)
    : m_text(text), m_environment(environment)
{
}

QString FormulaParser::placed(int position, const QString &why)
{
    // Positions are counted from 0 internally and from 1 in messages: position 4 is reported as
    // character 5.
    return QStringLiteral("第 %1 个字符处：%2").arg(position + 1).arg(why);
}

bool FormulaParser::parse(Formula::Program &program, QString &error, int &position)
{
    m_program = &program;
    try {
        // The token is reset before the first advance(), which scans on from the current token's
        // end.
        m_token = Token();
        advance();
        // An End token at once means a blank or all-space text; the empty reason makes the catch
        // give the blank-formula message.
        if (m_token.kind == Token::End)
            throw Fault{0, QString()};
        const int root = parseOr();
        // parseOr reads as far as it can, so any leftover token is a fault; a stray ')' gets its
        // own message.
        if (m_token.kind != Token::End) {
            if (isSymbol(u")"))
                faultAtToken(m_token, QStringLiteral("多余的右括号“)”"));
            unexpected(QStringLiteral("运算符"));
        }
        // A bare condition has no place in a Value, which holds only numbers and texts.
        if (node(root).type == Formula::Type::Condition)
            fault(0, QStringLiteral("整个公式是一个条件（成立或不成立），公式的结果应为数值或文字"));
        program.root = root;
    } catch (const Fault &f) {
        // A blank formula has no place to point at.
        error = f.why.isEmpty() ? QStringLiteral("计算工式为空") : placed(f.position, f.why);
        // errorPosition counts from 1, matching the placed message.
        position = f.position + 1;
        program = Formula::Program();
        return false;
    }
    return true;
}

// Skips spaces after the previous token and classifies one token by its first character; the token
// spans [start, end). At the end of the text it yields an End token at the text's size, which
// parse relies on.
void FormulaParser::advance()
{
    const int size = int(m_text.size());
    int at = m_token.end;
    while (at < size && m_text[at].isSpace())
        ++at;
    Token t;
    t.start = at;
    t.end = at;
    if (at >= size) {
        m_token = t;
        return;
    }
    const QChar c = m_text[at];
    int end = at + 1;
    // A number starts with a digit, or with a point followed by a digit, so ".03" is a number
    // while a lone "." is a bad character. Only one point is taken: "1.2.3" lexes as "1.2" then
    // ".3".
    if (isDigit(c) || (c == u'.' && end < size && isDigit(m_text[end]))) {
        t.kind = Token::Number;
        end = at;
        while (end < size && isDigit(m_text[end]))
            ++end;
        if (end < size && m_text[end] == u'.')
            for (++end; end < size && isDigit(m_text[end]);)
                ++end;
    } else if (c.isLetter() || c == u'_') {
        // isLetter accepts non-Latin letters too, so Chinese text lexes as a Name and reaches the
        // item-name checks.
        t.kind = Token::Name;
        while (end < size && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            ++end;
    } else if (c == u'\'') {
        t.kind = Token::Text;
        // Two quotes inside a text stand for one, so 'it''s' gives the value it's; the enclosing
        // quotes are not kept, and an unclosed text faults at its opening quote.
        for (;; ++end) {
            if (end >= size)
                fault(at, QStringLiteral("文字缺少结尾的单引号“'”"));
            if (m_text[end] == u'\'') {
                if (end + 1 < size && m_text[end + 1] == u'\'') {
                    t.value += u'\'';
                    ++end;
                    continue;
                }
                ++end;
                break;
            }
            t.value += m_text[end];
        }
    } else if ((c == u'<' || c == u'>') && end < size && (m_text[end] == u'=' || (c == u'<' && m_text[end] == u'>'))) {
        t.kind = Token::Symbol;
        ++end;
    } else if (QStringView(u"+-*/(),=<>").contains(c)) {
        t.kind = Token::Symbol;
    } else {
        t.kind = Token::Bad;
        // A high surrogate takes its pair so the bad token covers one whole character.
        if (c.isHighSurrogate() && end < size)
            ++end;
    }
    t.end = end;
    m_token = t;
}

bool FormulaParser::isSymbol(QStringView symbol) const
{
    return m_token.kind == Token::Symbol && m_token.source(m_text) == symbol;
}

bool FormulaParser::isKeyword(QStringView keyword) const
{
    return m_token.kind == Token::Name && m_token.source(m_text).compare(keyword, Qt::CaseInsensitive) == 0;
}

// Lets a name followed by spaces and then '(' still count as a call.
QChar FormulaParser::nextVisible(int from) const
{
    while (from < m_text.size() && m_text[from].isSpace())
        ++from;
    return from < m_text.size() ? m_text[from] : QChar();
}

// Nodes are only appended, so every child has a smaller index than its parent; the returned index
// is the node's id.
int FormulaParser::add(FormulaNode n)
{
    m_program->nodes.push_back(n);
    return int(m_program->nodes.size()) - 1;
}

// start and length span from a's start to b's end so describe() can quote the whole expression;
// position is the operator, where evaluation faults point.
int FormulaParser::binary(FormulaOp op, Formula::Type type, int at, int a, int b, int index)
{
    FormulaNode n{op, type};
    n.position = at;
    n.start = node(a).start;
    n.length = node(b).start + node(b).length - n.start;
    n.a = a;
    n.b = b;
    n.index = index;
    return add(n);
}

// Each nesting level bumps m_depth, and callers restore it on return. A Sum node is flat, so
// chains of + and - never deepen, while each * / and or does, because its node nests the one
// before and the evaluator recurses through it.
void FormulaParser::deeper(int position)
{
    if (++m_depth > maxDepth)
        fault(position, QStringLiteral("公式嵌套太深：括号、函数、正负号和连续的运算最多 %1 层").arg(maxDepth));
}

int FormulaParser::parseOr()
{
    const int entered = m_depth;
    // Counted once on entry, which covers each bracket or function argument that re-enters here,
    // and once more for each or.
    deeper(m_token.start);
    int a = parseAnd();
    while (isKeyword(u"or")) {
        const int at = m_token.start;
        deeper(at);
        advance();
        const int b = parseAnd();
        // Both sides are type-checked only after b is parsed, so a syntax fault inside b is
        // reported before a's type fault.
        needCondition(a);
        needCondition(b);
        a = binary(FormulaOp::Or, Formula::Type::Condition, at, a, b);
    }
    m_depth = entered;
    return a;
}

int FormulaParser::parseAnd()
{
    const int entered = m_depth;
    int a = parseNot();
    while (isKeyword(u"and")) {
        const int at = m_token.start;
        deeper(at);
        advance();
        const int b = parseNot();
        needCondition(a);
        needCondition(b);
        a = binary(FormulaOp::And, Formula::Type::Condition, at, a, b);
    }
    m_depth = entered;
    return a;
}

int FormulaParser::parseNot()
{
    if (!isKeyword(u"not"))
        return parseComparison();
    const int at = m_token.start;
    deeper(at);
    advance();
    const int a = parseNot();
    // Undoes this not's own deeper once its operand is parsed; not not x nests recursively.
    --m_depth;
    needCondition(a);
    FormulaNode n{FormulaOp::Not, Formula::Type::Condition};
    n.position = n.start = at;
    n.length = node(a).start + node(a).length - at;
    n.a = a;
    return add(n);
}

int FormulaParser::parseComparison()
{
    // Operands come from parseAdditive, so a condition can reach a comparison only through
    // brackets, as in (a<b) = (c<d), and is refused below.
    const int a = parseAdditive();
    const auto how = m_token.kind == Token::Symbol ? comparison(m_token.source(m_text)) : std::nullopt;
    if (!how)
        return a;
    const int at = m_token.start;
    advance();
    const int b = parseAdditive();
    for (int operand : {a, b})
        if (node(operand).type == Formula::Type::Condition)
            fault(node(operand).start, QStringLiteral("此处需要数值或文字，“%1”是条件").arg(describe(operand)));
    if (node(a).type != node(b).type) {
        // The message names the text side first whichever side it is on.
        const int text = node(a).type == Formula::Type::Text ? a : b;
        const int number = text == a ? b : a;
        fault(at, QStringLiteral("“%1”是文字，“%2”是数值，两者不能比较").arg(describe(text), describe(number)));
    }
    const FormulaOp op = node(a).type == Formula::Type::Text ? FormulaOp::CompareTexts : FormulaOp::CompareNumbers;
    // index carries the FormulaCompare value that the evaluator reads back.
    const int n = binary(op, Formula::Type::Condition, at, a, b, int(*how));
    // "1 < x < 3" would parse as one comparison followed by a stray one; the hint asks for and
    // instead.
    if (m_token.kind == Token::Symbol && comparison(m_token.source(m_text)))
        faultAtToken(m_token, QStringLiteral("比较不能连着写，请用 and 连接两个比较"));
    return n;
}

int FormulaParser::parseAdditive()
{
    const int first = parseTerm();
    // Terms are collected locally and appended all at once at the end, because parsing a term may
    // first append a nested Sum's terms; this keeps each Sum's terms contiguous.
    std::vector<FormulaTerm> terms{{first, false, node(first).start}};
    while (isSymbol(u"+") || isSymbol(u"-")) {
        const bool minus = isSymbol(u"-");
        const int at = m_token.start;
        advance();
        const int b = parseTerm();
        // The first term is type-checked only once a second appears, so a lone text or condition
        // passes through unchanged.
        if (terms.size() == 1)
            needNumber(first);
        needNumber(b);
        terms.push_back({b, minus, at});
    }
    if (terms.size() == 1)
        return first;
    FormulaNode n{FormulaOp::Sum, Formula::Type::Number};
    // For "a - b + c" the stored terms are (a, plus, start of a), (b, minus, the '-'), (c, plus,
    // the '+'); the Sum's own position is the first operator.
    n.position = terms[1].position;
    n.start = node(first).start;
    n.length = node(terms.back().node).start + node(terms.back().node).length - n.start;
    n.index = int(m_program->terms.size());
    n.a = int(terms.size());
    m_program->terms.insert(m_program->terms.end(), terms.begin(), terms.end());
    return add(n);
}

int FormulaParser::parseTerm()
{
    const int entered = m_depth;
    int a = parseUnary();
    while (isSymbol(u"*") || isSymbol(u"/")) {
        const bool times = isSymbol(u"*");
        const int at = m_token.start;
        deeper(at);
        advance();
        const int b = parseUnary();
        needNumber(a);
        needNumber(b);
        a = binary(times ? FormulaOp::Multiply : FormulaOp::Divide, Formula::Type::Number, at, a, b);
    }
    m_depth = entered;
    return a;
}

int FormulaParser::parseUnary()
{
    // Unary plus adds no node but still requires a number, so +'x' is refused.
    if (!isSymbol(u"-") && !isSymbol(u"+"))
        return parsePrimary();
    const bool minus = isSymbol(u"-");
    const int at = m_token.start;
    deeper(at);
    advance();
    const int a = parseUnary();
    // Restores the level this sign added, after its operand.
    --m_depth;
    needNumber(a);
    if (!minus)
        return a;
    FormulaNode n{FormulaOp::Negate, Formula::Type::Number};
    n.position = n.start = at;
    n.length = node(a).start + node(a).length - at;
    n.a = a;
    return add(n);
}

int FormulaParser::parsePrimary()
{
    const Token t = m_token;
    switch (t.kind) {
    case Token::Number: {
        // "13薪" is a name even though it starts like a number.
        if (const auto named = itemNameAt(t.start); named && named->name.trimmed().size() > t.end - t.start)
            fault(t.start, nameMessage(*named));
        const auto value = Decimal::parse(t.source(m_text));
        // Decimal::parse refuses more than 38 digits.
        if (!value)
            faultAtToken(t, QStringLiteral("数字“%1”的位数太多").arg(t.source(m_text)));
        m_program->numbers.push_back(*value);
        FormulaNode n{FormulaOp::Number, Formula::Type::Number};
        n.position = n.start = t.start;
        n.length = t.end - t.start;
        n.index = int(m_program->numbers.size()) - 1;
        advance();
        return add(n);
    }
    case Token::Text: {
        m_program->texts.push_back(t.value);
        FormulaNode n{FormulaOp::Text, Formula::Type::Text};
        n.position = n.start = t.start;
        n.length = t.end - t.start;
        n.index = int(m_program->texts.size()) - 1;
        advance();
        return add(n);
    }
    case Token::Name: return parseName();
    case Token::Symbol:
        if (isSymbol(u"("))
            return parseParenthesised();
        break;
    default: break;
    }
    // unexpected always throws, so no value is returned past it.
    unexpected(operandExpected);
}

int FormulaParser::parseName()
{
    const Token t = m_token;
    const QStringView name = t.source(m_text);
    // and, or and not are keywords and cannot start an operand.
    if (isKeyword(u"and") || isKeyword(u"or") || isKeyword(u"not"))
        unexpected(operandExpected);
    // A call is tried as a builtin first, so a context function of the same name is never reached;
    // a column name before '(' falls through and is read as the column, leaving the '(' to fault
    // as an unexpected token.
    if (nextVisible(t.end) == u'(') {
        if (builtin(name))
            return parseFunction(t);
        for (const Formula::ContextFunction &f : m_environment.contextFunctions)
            if (name.compare(f.name, Qt::CaseInsensitive) == 0)
                return parseFunction(t);
        if (!WageColumns::find(name))
            faultAtToken(t, QStringLiteral("不认识的函数 %1").arg(name));
    }
    const auto column = WageColumns::find(name);
    if (!column)
        faultAtToken(t, QStringLiteral("不认识的栏目 %1").arg(name));
    const bool number = column->kind == WageColumns::Kind::Number;
    FormulaNode n{number ? FormulaOp::NumberColumn : FormulaOp::TextColumn,
                  number ? Formula::Type::Number : Formula::Type::Text};
    n.position = n.start = t.start;
    n.length = t.end - t.start;
    // index holds the column's slot, which the row is read by.
    n.index = column->slot;
    advance();
    return add(n);
}

int FormulaParser::parseFunction(const Token &name)
{
    const QString shown = name.source(m_text).toString();
    advance(); // the name
    const int open = m_token.start;
    advance(); // "("
    QList<int> args;
    if (!isSymbol(u")")) {
        for (;;) {
            // Each argument is a full expression through parseOr, so conditions are accepted here
            // and typed afterwards.
            args.append(parseOr());
            if (isSymbol(u",")) {
                advance();
                continue;
            }
            if (isSymbol(u")"))
                break;
            if (m_token.kind == Token::End)
                fault(open, unclosed);
            unexpected(QStringLiteral("运算符、逗号“,”或右括号“)”"));
        }
    }
    const int end = m_token.end;
    advance(); // ")"

    // The op and type are placeholders until the function is recognised; nameLength lets messages
    // quote the name as typed.
    FormulaNode n{FormulaOp::Number, Formula::Type::Number};
    n.position = n.start = name.start;
    n.length = end - name.start;
    n.nameLength = name.end - name.start;
    // fault throws, so a wrong count ends the parse before args is indexed.
    const auto countFault = [&](const QString &count) {
        fault(name.start, QStringLiteral("函数 %1 需要 %2").arg(shown, count));
    };
    if (const Builtin *b = builtin(shown)) {
        if (args.size() < b->minArgs || args.size() > b->maxArgs)
            countFault(b->minArgs == b->maxArgs ? QStringLiteral("%1 个参数").arg(b->minArgs)
                                                : QStringLiteral("%1 个或 %2 个参数").arg(b->minArgs).arg(b->maxArgs));
        n.op = b->op;
        if (b->op == FormulaOp::IifNumber) {
            needCondition(args[0]);
            for (int branch : {args[1], args[2]})
                if (node(branch).type == Formula::Type::Condition)
                    fault(node(branch).start, QStringLiteral("iif 的结果应为数值或文字，“%1”是条件").arg(describe(branch)));
            if (node(args[1]).type != node(args[2]).type)
                fault(name.start, QStringLiteral("iif 的两个结果应同为数值或同为文字"));
            if (node(args[1]).type == Formula::Type::Text) {
                n.op = FormulaOp::IifText;
                n.type = Formula::Type::Text;
            }
            // For iif, a is the condition, b and c the branches.
            n.c = args[2];
        } else {
            for (int arg : args)
                needNumber(arg);
        }
        n.a = args[0];
        // b is the second argument or -1, which round reads to choose 0 decimals.
        n.b = args.size() > 1 ? args[1] : -1;
        return add(n);
    }
    // A function the calculation answers.
    for (const Formula::ContextFunction &f : m_environment.contextFunctions) {
        if (shown.compare(f.name, Qt::CaseInsensitive) != 0)
            continue;
        if (args.size() != (f.takesColumn ? 1 : 0))
            countFault(f.takesColumn ? QStringLiteral("1 个参数") : QStringLiteral("空的括号，不要参数"));
        n.op = FormulaOp::Context;
        n.index = f.id;
        if (f.takesColumn) {
            // Only a bare number column is accepted: (f_gz1) passes, since brackets return the
            // inner node, but f_gz1 + 0 is a Sum and faults.
            if (node(args[0]).op != FormulaOp::NumberColumn)
                fault(node(args[0]).start, QStringLiteral("函数 %1 的参数应为一个数值栏目，如 f_gz200").arg(shown));
            // a holds the column's slot, not the argument's node, which stays in the list
            // unreferenced.
            n.a = node(args[0]).index;
        }
        return add(n);
    }
    fault(name.start, QStringLiteral("不认识的函数 %1").arg(shown));
}

int FormulaParser::parseParenthesised()
{
    const int open = m_token.start;
    advance();
    const int inner = parseOr();
    if (!isSymbol(u")")) {
        if (m_token.kind == Token::End)
            fault(open, unclosed);
        unexpected(QStringLiteral("运算符或右括号“)”"));
    }
    // The brackets belong to what they enclose, for the messages that quote it.
    FormulaNode &n = m_program->nodes[std::size_t(inner)];
    n.start = open;
    n.length = m_token.end - open;
    advance();
    return inner;
}

QString FormulaParser::describe(int n) const
{
    const FormulaNode &at = node(n);
    // Whitespace is collapsed; a result longer than 24 characters is cut to its first 20 plus an
    // ellipsis.
    QString text = m_text.mid(at.start, at.length).simplified();
    if (text.size() > 24)
        text = text.left(20) + QStringLiteral("…");
    return text;
}

void FormulaParser::needNumber(int n)
{
    // fault throws, so neither fault case falls through to the next.
    switch (node(n).type) {
    case Formula::Type::Number: return;
    case Formula::Type::Text: fault(node(n).start, QStringLiteral("此处需要数值，“%1”是文字").arg(describe(n)));
    case Formula::Type::Condition: fault(node(n).start, QStringLiteral("此处需要数值，“%1”是条件").arg(describe(n)));
    }
}

void FormulaParser::needCondition(int n)
{
    if (node(n).type == Formula::Type::Condition)
        return;
    fault(node(n).start, QStringLiteral("此处需要条件（比较、and、or 或 not），“%1”是%2")
                             .arg(describe(n), node(n).type == Formula::Type::Text ? QStringLiteral("文字")
                                                                                    : QStringLiteral("数值")));
}

void FormulaParser::unexpected(const QString &expected)
{
    switch (m_token.kind) {
    case Token::Bad: faultAtToken(m_token, badCharacter(m_text, m_token.start));
    case Token::End: fault(m_token.start, QStringLiteral("公式不完整，此处还应有") + expected);
    default:
        faultAtToken(m_token, QStringLiteral("此处应为%1，不能是“%2”").arg(expected, m_token.source(m_text)));
    }
}

void FormulaParser::fault(int position, const QString &why) { throw Fault{position, why}; }

const Formula::ItemName *FormulaParser::itemNameAt(int position) const
{
    // The longest name that starts here.
    const QStringView rest = QStringView(m_text).mid(position);
    const Formula::ItemName *named = nullptr;
    qsizetype longest = 0;
    for (const Formula::ItemName &item : m_environment.itemNames) {
        const QString name = item.name.trimmed();
        // Names are trimmed and matched without case; only a strictly longer match replaces the
        // one found, so on a tie the first listed wins.
        if (name.size() > longest && rest.startsWith(name, Qt::CaseInsensitive)) {
            named = &item;
            longest = name.size();
        }
    }
    return named;
}

QString FormulaParser::nameMessage(const Formula::ItemName &item)
{
    return QStringLiteral("“%1”是项目名称，请写栏目代码 %2").arg(item.name.trimmed(), item.code);
}

void FormulaParser::faultAtToken(const Token &token, const QString &why)
{
    // An item's name where its code belongs: say which code to write.
    if (const auto named = itemNameAt(token.start); named && named->name.trimmed().size() >= token.end - token.start)
        fault(token.start, nameMessage(*named));
    fault(token.start, why);
}
