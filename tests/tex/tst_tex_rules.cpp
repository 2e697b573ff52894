/*
 * Data-driven Qt tests for TexRules::isLatex and TexRules::getImageUrl. The isLatex rows show that
 * a caret, underscore, backslash or either brace marks text as LaTeX, while dollar signs, other
 * math symbols, empty text and blank text do not. The getImageUrl rows show that absolute http and
 * https addresses pass through unchanged. Other paths are joined after a slash to the base URL,
 * with one final "/api" cut off and nothing trimmed or encoded. Each getImageUrl row runs inside
 * its own TestEnvironment built from that row's base URL.
 */
#include "domain/tex_rules.h"

#include "support/test_environment.h"

#include <QTest>

class TexRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isLatex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("latex");
        QTest::newRow("a power") << "x^2" << true;
        QTest::newRow("a sentence with an underscore") << "Use a_1 here" << true;
        QTest::newRow("a command") << "\\pi" << true;
        QTest::newRow("an opening brace") << "set {1" << true;
        QTest::newRow("a closing brace alone") << "}" << true;
        // Surrounding blanks and a newline do not stop a backslash command from matching.
        QTest::newRow("padded by blanks") << "  \\alpha  \n" << true;
        QTest::newRow("plain words") << "Find the area" << false;
        QTest::newRow("dollar signs do not count") << "$x$" << false;
        QTest::newRow("other math characters do not count") << "2*(3+4)/5 = 7 < 8 [a] |b|" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << " \t\n " << false;
    }

    void isLatex()
    {
        QFETCH(QString, text);
        QFETCH(bool, latex);
        QCOMPARE(TexRules::isLatex(text), latex);
    }

    void getImageUrl_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        const QString base = QStringLiteral("https://korvani.example/api");
        QTest::newRow("empty path") << base << "" << "";
        QTest::newRow("https address unchanged") << base << "https://cdn.example/a.png" << "https://cdn.example/a.png";
        QTest::newRow("http address unchanged") << base << "http://cdn.example/a b.png" << "http://cdn.example/a b.png";
        QTest::newRow("relative path") << base << "uploads/a.svg" << "https://korvani.example/uploads/a.svg";
        QTest::newRow("leading slash doubles") << base << "/uploads/a.svg" << "https://korvani.example//uploads/a.svg";
        QTest::newRow("capital scheme is relative") << base << "HTTP://x/a.png" << "https://korvani.example/HTTP://x/a.png";
        QTest::newRow("nothing trimmed or encoded") << base << " a b%.png" << "https://korvani.example/ a b%.png";
        QTest::newRow("scheme without slashes is relative") << base << "http:/a.png"
                                                            << "https://korvani.example/http:/a.png";
        QTest::newRow("base without /api used whole") << "http://127.0.0.1:4780/v2" << "a.png"
                                                      << "http://127.0.0.1:4780/v2/a.png";
        QTest::newRow("only a final /api is removed") << "http://host/api/v1/api" << "a.png" << "http://host/api/v1/a.png";
        // The "/api" is removed only when it ends the base, so a trailing slash keeps it and
        // another slash is added.
        QTest::newRow("a trailing slash keeps /api") << "http://host/api/" << "a.png" << "http://host/api//a.png";
    }

    void getImageUrl()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, path);
        QFETCH(QString, url);
        // The environment is built before the call so that getImageUrl works from this row's base
        // URL.
        TestEnvironment environment(baseUrl);
        QCOMPARE(TexRules::getImageUrl(path), url);
    }
};

QTEST_MAIN(TexRulesTest)
#include "tst_tex_rules.moc"
