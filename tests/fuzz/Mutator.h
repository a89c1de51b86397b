#pragma once

// A seeded mutator for the fuzz tests: the same seed gives the same inputs,
// so a failure is reproduced by its seed. How long a run lasts comes from
// VARNEL_FUZZ_SECONDS (the suite's bounded run when unset) and the seed
// from VARNEL_FUZZ_SEED.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QtGlobal>

class Mutator
{
public:
    explicit Mutator(quint64 seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ULL) {}

    quint64 next()
    {
        // xorshift64*
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1DULL;
    }
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }

    // One to four edits: a byte flipped, a run deleted, a run duplicated, a
    // token from the dictionary or a piece of another input inserted, a
    // number made huge.
    QByteArray mutate(QByteArray data, const QList<QByteArray> &dictionary, const QList<QByteArray> &others)
    {
        const int edits = 1 + below(4);
        for (int e = 0; e < edits; ++e) {
            const int at = below(int(data.size()) + 1);
            switch (below(7)) {
            case 0:
                if (!data.isEmpty())
                    data[qMin(at, int(data.size()) - 1)] = char(next());
                break;
            case 1: data.remove(at, 1 + below(16)); break;
            case 2: {
                const QByteArray run = data.mid(at, 1 + below(32));
                data.insert(at, run.repeated(1 + below(8)));
                break;
            }
            case 3:
                if (!dictionary.isEmpty())
                    data.insert(at, dictionary.at(below(int(dictionary.size()))));
                break;
            case 4:
                if (!others.isEmpty()) {
                    const QByteArray &other = others.at(below(int(others.size())));
                    const int from = below(int(other.size()));
                    data.insert(at, other.mid(from, 1 + below(64)));
                }
                break;
            case 5: {
                static const QByteArray huge[] = {"99999999999999999999999999999999999999999", "2147483648", "-1",
                                                  "4294967296", "1e308", "0", "65536", "1048577"};
                data.insert(at, huge[below(8)]);
                break;
            }
            default: data.truncate(at); break;
            }
        }
        return data;
    }

private:
    quint64 m_state;
};

// The fuzz budget: seconds (VARNEL_FUZZ_SECONDS, else the default) and the seed.
struct FuzzBudget
{
    explicit FuzzBudget(int defaultSeconds)
    {
        const int seconds = qEnvironmentVariableIntValue("VARNEL_FUZZ_SECONDS");
        limitMs = qint64(seconds > 0 ? seconds : defaultSeconds) * 1000;
        bool ok = false;
        seed = qEnvironmentVariable("VARNEL_FUZZ_SEED").toULongLong(&ok);
        if (!ok)
            seed = 20261212;
        clock.start();
    }
    bool more() const { return clock.elapsed() < limitMs; }

    qint64 limitMs;
    quint64 seed;
    QElapsedTimer clock;
};
