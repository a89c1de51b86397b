// The wage formula language under a seeded mutator: real formulas cut,
// spliced and sprinkled with tokens, each parsed and, when it parses,
// evaluated over a row. Nothing may crash or hang; every refusal is a
// message with a place inside the text.

#include "Mutator.h"

#include "payroll/Formula.h"
#include "payroll/ReferenceWageItems.h"

#include <QTest>

namespace {

QList<QByteArray> corpus()
{
    QList<QByteArray> formulas;
    for (const ReferenceWageItems::Item &item : ReferenceWageItems::items())
        if (!item.formula.isEmpty())
            formulas.append(item.formula.toUtf8());
    formulas += {"f_gz200 * 0.01", "iif(F_Dept = '车间''一', f_gz200 * 0.1 ,0)", "round(f_gz201 / 3, 2)",
                 "abs(-f_gz300) + int(f_gz301) - fix(-2.5) * sgn(f_gz302)", "not (f_gz100 > 0 or f_gz101 <= .5)",
                 "iif(F_Name <> '' and f_gzt01 = 'x', 1, 2)", "(((1)))", "1/0", "f_gz200 / (f_gz201 - f_gz201)"};
    return formulas;
}

const QList<QByteArray> dictionary{"(", ")", "'", "''", ",", "+", "-", "*", "/", "=", "<>", "<=", ">=", " and ",
                                   " or ", "not ", "iif(", "round(", "abs(", "int(", "fix(", "sgn(", "f_gz200",
                                   "F_GZ319", "f_gzt09", "F_Code", "gz20", ".", "1e5", "0.0001", "中文", "\xff",
                                   "\0", " "};

FormulaRow sampleRow(Mutator &random)
{
    FormulaRow row;
    for (int slot = 0; slot < WageColumns::numberCount; ++slot)
        row.setNumber(slot, Decimal::fromUnits(qint64(random.next() % 2000000000) - 1000000000, random.below(5)));
    for (int slot = 0; slot < WageColumns::textCount; ++slot)
        row.setText(slot, QStringLiteral("x%1").arg(random.below(3)));
    return row;
}

} // namespace

class tst_FuzzFormula : public QObject
{
    Q_OBJECT

private slots:
    void deepNestingIsRefusedNotOverflowed_data();
    void deepNestingIsRefusedNotOverflowed();
    void mutatedFormulas();
};

// What a mutator reaches only by luck: a formula nested deeper than any
// office writes would run the parser or the evaluation out of stack. It is
// refused with its place; what offices write still parses.
void tst_FuzzFormula::deepNestingIsRefusedNotOverflowed_data()
{
    QTest::addColumn<QString>("formula");
    const int deep = 200000;
    QTest::newRow("parentheses") << QString(deep, QLatin1Char('(')) + QStringLiteral("1") + QString(deep, QLatin1Char(')'));
    QTest::newRow("unary minus") << QString(deep, QLatin1Char('-')) + QStringLiteral("1");
    QTest::newRow("not") << QStringLiteral("not ").repeated(deep) + QStringLiteral("1 = 1");
    QTest::newRow("function calls") << QStringLiteral("abs(").repeated(deep) + QStringLiteral("1")
            + QString(deep, QLatin1Char(')'));
    QTest::newRow("unclosed") << QString(deep, QLatin1Char('('));
    // Left to right, a long chain is as deep a tree as nested brackets.
    QTest::newRow("products") << QStringLiteral("1") + QStringLiteral("*f_gz200").repeated(deep);
    QTest::newRow("conditions") << QStringLiteral("iif(1 = 1") + QStringLiteral(" and 1 = 1").repeated(deep)
            + QStringLiteral(", 1, 0)");
}

void tst_FuzzFormula::deepNestingIsRefusedNotOverflowed()
{
    QFETCH(QString, formula);
    const Formula parsed = Formula::parse(formula);
    QVERIFY(!parsed.isValid());
    QVERIFY(!parsed.errorText().isEmpty());
    QVERIFY(parsed.errorPosition() >= 1 && parsed.errorPosition() <= formula.size() + 1);
    for (const QByteArray &real : corpus().mid(0, 3))
        QVERIFY2(Formula::parse(QString::fromUtf8(real)).isValid(), real.constData());
}

void tst_FuzzFormula::mutatedFormulas()
{
    FuzzBudget budget(10);
    Mutator random(budget.seed);
    const QList<QByteArray> seeds = corpus();
    const Formula::Environment environment{{{QStringLiteral("应发工资"), QStringLiteral("f_gz116")}}, {}};
    qint64 tried = 0, valid = 0, evaluated = 0, slowestMs = 0;
    while (budget.more()) {
        const QByteArray input = random.mutate(seeds.at(random.below(int(seeds.size()))), dictionary, seeds);
        const QString text = QString::fromUtf8(input);
        QElapsedTimer one;
        one.start();
        const Formula formula = Formula::parse(text, environment);
        ++tried;
        if (formula.isValid()) {
            ++valid;
            const FormulaRow row = sampleRow(random);
            const Formula::Value value = formula.evaluate(row);
            evaluated += value.ok();
            QCOMPARE(formula.text(), text);
        } else {
            QVERIFY2(!formula.errorText().isEmpty(), input.constData());
            QVERIFY2(formula.errorPosition() >= 1 && formula.errorPosition() <= text.size() + 1,
                     qPrintable(QStringLiteral("%1 at %2: %3").arg(text).arg(formula.errorPosition()).arg(formula.errorText())));
        }
        slowestMs = qMax(slowestMs, one.elapsed());
        QVERIFY2(one.elapsed() < 2000, qPrintable(QStringLiteral("slow formula (seed %1): %2").arg(budget.seed).arg(text)));
    }
    qInfo("formula fuzz: seed %llu, %lld inputs tried, %lld parsed, %lld evaluated without a row error, slowest %lld ms",
          budget.seed, tried, valid, evaluated, slowestMs);
}

QTEST_GUILESS_MAIN(tst_FuzzFormula)
#include "tst_fuzzformula.moc"
