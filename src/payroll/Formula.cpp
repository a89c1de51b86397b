/*
 * Turns a formula's text into a parsed program through FormulaParser, answers questions about it
 * by scanning that program's nodes, and evaluates it over one row with a private tree-walking
 * Evaluator. Parsing sets the text, error and error position together, and the program is kept
 * only when parsing succeeded, so a null m_program marks an invalid formula in every member.
 * Copies share the same const program through the shared pointer. Evaluation starts at the root
 * node and recurses by node index; the first fault recorded wins, and evaluate then throws away
 * any computed value and returns only the message.
 */
#include "payroll/Formula.h"

#include "payroll/FormulaProgram.h"

Formula::Formula() = default;
Formula::~Formula() = default;
Formula::Formula(const Formula &) = default;
Formula &Formula::operator=(const Formula &) = default;
Formula::Formula(Formula &&) noexcept = default;
Formula &Formula::operator=(Formula &&) noexcept = default;

// The program is built in a fresh object and moved in only when the parser succeeds, since a
// failing parse resets it; m_text is kept either way so text() shows what was typed.
Formula Formula::parse(const QString &text, const Environment &environment)
{
    Formula formula;
    formula.m_text = text;
    auto program = std::make_shared<Program>();
    if (FormulaParser(text, environment).parse(*program, formula.m_error, formula.m_errorPosition))
        formula.m_program = std::move(program);
    return formula;
}

Formula::Type Formula::type() const
{
    // An invalid formula reports Number, the same as Value's default type; for a valid one the
    // root is Number or Text, because the parser refuses a bare condition at the root.
    return m_program ? m_program->nodes.at(std::size_t(m_program->root)).type : Type::Number;
}

QStringList Formula::columns() const
{
    QStringList codes;
    if (!m_program)
        return codes;
    // Only column-read nodes name a column, and reading the same column twice gives two nodes,
    // hence removeDuplicates, which keeps the order of first appearance.
    for (const FormulaNode &node : m_program->nodes) {
        if (node.op == FormulaOp::NumberColumn)
            codes.append(WageColumns::numberCode(node.index));
        else if (node.op == FormulaOp::TextColumn)
            codes.append(WageColumns::textCode(node.index));
    }
    codes.removeDuplicates();
    return codes;
}

QList<std::pair<int, int>> Formula::contextCalls() const
{
    QList<std::pair<int, int>> calls;
    if (m_program)
        for (const FormulaNode &node : m_program->nodes)
            if (node.op == FormulaOp::Context && !calls.contains(std::pair(node.index, node.a)))
                calls.append({node.index, node.a});
    return calls;
}

namespace {

// Walks the parsed nodes over one row. The first fault ends the walk's
// meaning: the value is then thrown away and the fault reported.
class Evaluator
{
public:
    Evaluator(const Formula::Program &program, const QString &source, const FormulaRow &row, FormulaContext *context)
        : m_program(program), m_source(source), m_row(row), m_context(context)
    {
    }

    // Each reads node n as the kind of value its name says; the parser's type checks make the node
    // match, and any other op yields an empty result.
    Decimal number(int n);
    bool condition(int n);
    const QString &text(int n);

    // The first fault's message, already prefixed with its place; empty while the walk is sound.
    QString error;

private:
    const FormulaNode &node(int n) const { return m_program.nodes[std::size_t(n)]; }
    void fail(const FormulaNode &at, const QString &why, int position = -1)
    {
        // Later faults are ignored, so the message points at the earliest fault reached. A
        // negative position means the node's own position; Sum passes the position of the operator
        // instead.
        if (error.isEmpty())
            error = FormulaParser::placed(position >= 0 ? position : at.position, why);
    }
    // Columns and constants, most operands, are read in place; anything
    // else is computed.
    Decimal operand(int n)
    {
        const FormulaNode &at = node(n);
        switch (at.op) {
        case FormulaOp::NumberColumn: return m_row.number(at.index);
        case FormulaOp::Number: return m_program.numbers[std::size_t(at.index)];
        default: return number(n);
        }
    }
    Decimal checked(const FormulaNode &at, Decimal value)
    {
        // An out-of-range result becomes a recorded fault and a valid zero, so nothing invalid
        // reaches Decimal::compare, which needs both sides valid.
        if (!value.isValid()) {
            fail(at, QStringLiteral("计算结果超出范围"));
            return {};
        }
        return value;
    }
    // order is the sign of a three-way comparison; the final return only covers a value outside
    // the enum.
    static bool compared(int order, FormulaCompare how)
    {
        switch (how) {
        case FormulaCompare::Equal: return order == 0;
        case FormulaCompare::NotEqual: return order != 0;
        case FormulaCompare::Less: return order < 0;
        case FormulaCompare::Greater: return order > 0;
        case FormulaCompare::LessOrEqual: return order <= 0;
        case FormulaCompare::GreaterOrEqual: return order >= 0;
        }
        return false;
    }

    const Formula::Program &m_program;
    const QString &m_source;
    const FormulaRow &m_row;
    FormulaContext *m_context;
};

Decimal Evaluator::number(int n)
{
    const FormulaNode &at = node(n);
    switch (at.op) {
    case FormulaOp::Number: return m_program.numbers[std::size_t(at.index)];
    case FormulaOp::NumberColumn: return m_row.number(at.index);
    case FormulaOp::Negate: return -number(at.a);
    // The terms of a+b-c sit contiguously in terms, starting at index, a of them; the first
    // carries its own sign and each later one is added or subtracted. For "1 - f_x + 2" the total
    // goes 1, then 1 - x, then that plus 2.
    case FormulaOp::Sum: {
        const FormulaTerm *term = &m_program.terms[std::size_t(at.index)];
        Decimal total = term->minus ? -operand(term->node) : operand(term->node);
        // The pre-increment skips the first term, already in total, before comparing with end.
        for (const FormulaTerm *end = term + at.a; ++term != end;) {
            const Decimal value = operand(term->node);
            total = term->minus ? total - value : total + value;
            // Each partial total is checked so the fault points at the operator before the term
            // that overflowed.
            if (!total.isValid()) {
                fail(node(term->node), QStringLiteral("计算结果超出范围"), term->position);
                return {};
            }
        }
        return total;
    }
    case FormulaOp::Multiply: return checked(at, operand(at.a) * operand(at.b));
    case FormulaOp::Divide: {
        const Decimal dividend = operand(at.a);
        const Decimal divisor = operand(at.b);
        // divide gives nothing only for a zero divisor; a quotient can still be out of range,
        // hence checked.
        if (const auto q = Decimal::divide(dividend, divisor))
            return checked(at, *q);
        fail(at, QStringLiteral("除数为零"));
        return {};
    }
    // Only the chosen branch is walked, so a division by zero in the other branch is no fault.
    case FormulaOp::IifNumber: return condition(at.a) ? number(at.b) : number(at.c);
    case FormulaOp::Abs: return number(at.a).abs();
    // int rounds down and fix towards zero: -2.5 gives -3 and -2 respectively.
    case FormulaOp::Int: return checked(at, number(at.a).rounded(0, Decimal::Rounding::Down));
    case FormulaOp::Fix: return checked(at, number(at.a).rounded(0, Decimal::Rounding::TowardZero));
    case FormulaOp::Sgn: return Decimal::fromInteger(number(at.a).sign());
    case FormulaOp::Round: {
        const Decimal value = number(at.a);
        int decimals = 0;
        // b is -1 when round had one argument, which leaves 0 decimals.
        if (at.b >= 0) {
            const Decimal places = number(at.b);
            // The count must be a whole number from 0 to 38: 2.5 fails because rounding it towards
            // zero gives 2; 39 fails the upper bound.
            if (places.rounded(0, Decimal::Rounding::TowardZero) != places || places < Decimal()
                || Decimal::fromInteger(Decimal::maxDigits) < places) {
                fail(node(at.b), QStringLiteral("round 的小数位数应为 0 到 38 之间的整数"));
                return {};
            }
            // rounded(0) before coefficient() matters: 2.00 has coefficient 200 at scale 2, and
            // only after rounding to 0 decimals does the coefficient read 2.
            decimals = int(places.rounded(0).coefficient());
        }
        return checked(at, value.rounded(decimals));
    }
    case FormulaOp::Context: {
        // Without a context (evaluate's default null) a context function is a fault naming the
        // function as typed, cut from the source by position and nameLength.
        if (!m_context) {
            fail(at, QStringLiteral("函数 %1 只能在工资计算中使用").arg(m_source.mid(at.position, at.nameLength)));
            return {};
        }
        QString why;
        if (const auto answer = m_context->answer(at.index, at.a, m_row, &why))
            return checked(at, *answer);
        // The context's own reason is used when it gave one; otherwise a generic message naming
        // the function.
        fail(at, why.isEmpty() ? QStringLiteral("函数 %1 没有结果").arg(m_source.mid(at.position, at.nameLength)) : why);
        return {};
    }
    default: break;
    }
    return {};
}

bool Evaluator::condition(int n)
{
    const FormulaNode &at = node(n);
    switch (at.op) {
    case FormulaOp::CompareNumbers: {
        const Decimal a = operand(at.a);
        const Decimal b = operand(at.b);
        // Faulted operands come back as zeros, so once any fault is recorded the comparison's
        // outcome means nothing and false is returned.
        if (!error.isEmpty())
            return false;
        return compared(Decimal::compare(a, b), FormulaCompare(at.index));
    }
    case FormulaOp::CompareTexts:
        // Texts compare without case, and text reads cannot fault, so no error check is needed
        // here.
        return compared(text(at.a).compare(text(at.b), Qt::CaseInsensitive), FormulaCompare(at.index));
    // and/or short-circuit: when the left side decides, the right side is neither walked nor able
    // to fault.
    case FormulaOp::And: return condition(at.a) && condition(at.b);
    case FormulaOp::Or: return condition(at.a) || condition(at.b);
    case FormulaOp::Not: return !condition(at.a);
    default: break;
    }
    return false;
}

const QString &Evaluator::text(int n)
{
    const FormulaNode &at = node(n);
    switch (at.op) {
    case FormulaOp::Text: return m_program.texts[std::size_t(at.index)];
    case FormulaOp::TextColumn: return m_row.text(at.index);
    case FormulaOp::IifText: return condition(at.a) ? text(at.b) : text(at.c);
    default: break;
    }
    // The result is returned by reference, so the fallback for an unexpected op must be a static
    // that outlives the call.
    static const QString none;
    return none;
}

} // namespace

Formula::Value Formula::evaluate(const FormulaRow &row, FormulaContext *context) const
{
    // An invalid formula returns only its parse error. The root's type picks which walk runs, and
    // any fault afterwards clears both value fields so no partial result reaches the caller.
    Value value;
    if (!m_program) {
        value.error = m_error;
        return value;
    }
    Evaluator evaluator(*m_program, m_text, row, context);
    value.type = type();
    if (value.type == Type::Text)
        value.text = evaluator.text(m_program->root);
    else
        value.number = evaluator.number(m_program->root);
    if (!evaluator.error.isEmpty()) {
        value.error = evaluator.error;
        value.number = {};
        value.text.clear();
    }
    return value;
}
