#pragma once

#include <QFile>
#include <QList>
#include <QString>

// The formulas of a corpus file: one per line, TeX math without "$"; blank
// lines and lines starting with "#" are skipped. A formula's number is its
// 1-based position among the formula lines.
struct CorpusFormula {
    int number = 0;
    int line = 0;   // 1-based line in the file
    QString tex;
};

inline bool readCorpus(const QString& path, QList<CorpusFormula>& formulas, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString tex = lines[i].trimmed();
        if (tex.isEmpty() || tex.startsWith(u'#'))
            continue;
        formulas.append(CorpusFormula{int(formulas.size()) + 1, i + 1, tex});
    }
    return true;
}

// "001", "002", ...: at least three digits.
inline QString formulaNumber(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}
