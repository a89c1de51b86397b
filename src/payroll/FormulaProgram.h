#pragma once

// The parsed form of a formula and its parser; used by Formula only.

#include "payroll/Formula.h"

#include <vector>

enum class FormulaOp : unsigned char {
    // numbers
    Number, NumberColumn, Negate, Sum, Multiply, Divide, IifNumber, Abs, Int, Fix, Round, Sgn, Context,
    // texts
    Text, TextColumn, IifText,
    // conditions
    CompareNumbers, CompareTexts, And, Or, Not,
};

enum class FormulaCompare { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

struct FormulaNode
{
    FormulaOp op;
    Formula::Type type;
    int position = 0;   // where a fault in it is shown (from 0): its operator, its function's name
    int start = 0;      // where its text starts
    int length = 0;     // and how long it is
    int nameLength = 0; // a function's name
    int a = -1, b = -1, c = -1; // operands
    int index = -1; // constant, column slot, comparison, first term or context function id
};

// One operand of a sum: a + b - c is one sum of three terms, added in a
// loop rather than down a tree (a gross may add forty columns).
struct FormulaTerm
{
    int node;
    bool minus;
    int position; // its operator, where an overflow is shown
};

struct Formula::Program
{
    std::vector<FormulaNode> nodes;
    std::vector<FormulaTerm> terms;
    std::vector<Decimal> numbers;
    std::vector<QString> texts;
    int root = -1;
};

class FormulaParser
{
public:
    FormulaParser(const QString &text, const Formula::Environment &environment);

    // The parsed formula in program; false with the fault and its place.
    bool parse(Formula::Program &program, QString &error, int &position);

    // "第 12 个字符处：" + why, for a place counted from 0.
    static QString placed(int position, const QString &why);

private:
    struct Token
    {
        enum Kind { End, Number, Text, Name, Symbol, Bad } kind = End;
        int start = 0;
        int end = 0;
        QString value; // a text's content
        QStringView source(const QString &text) const { return QStringView(text).mid(start, end - start); }
    };
    struct Fault
    {
        int position;
        QString why;
    };

    void advance();
    bool isSymbol(QStringView symbol) const;
    bool isKeyword(QStringView keyword) const;
    QChar nextVisible(int from) const;

    int parseOr();
    int parseAnd();
    int parseNot();
    int parseComparison();
    int parseAdditive();
    int parseTerm();
    int parseUnary();
    int parsePrimary();
    int parseName();
    int parseFunction(const Token &name);
    int parseParenthesised();

    int add(FormulaNode node);
    int binary(FormulaOp op, Formula::Type type, int at, int a, int b, int index = -1);
    const FormulaNode &node(int n) const { return m_program->nodes[std::size_t(n)]; }

    void needNumber(int n);
    void needCondition(int n);
    QString describe(int n) const;

    const Formula::ItemName *itemNameAt(int position) const;
    static QString nameMessage(const Formula::ItemName &item);

    [[noreturn]] void unexpected(const QString &expected);
    [[noreturn]] void fault(int position, const QString &why);
    // One level deeper in the parsed tree, refused past maxDepth: every level
    // is a level of recursion when parsing and again when evaluating, and no
    // formula an office writes comes near.
    void deeper(int position);
    static constexpr int maxDepth = 200;
    [[noreturn]] void faultAtToken(const Token &token, const QString &why);

    const QString &m_text;
    const Formula::Environment &m_environment;
    Formula::Program *m_program = nullptr;
    Token m_token;
    int m_depth = 0;
};
