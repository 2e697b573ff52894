/*
 * Checks that an AssessmentSubmission produces the exact JSON the server expects and reads listed
 * submissions leniently. The first test builds a submission through the create factories and
 * compares bytes, which fixes the key order, the trimming and the null question id. The second
 * test reads one well-formed listing and one listing whose fields have the wrong types, and checks
 * the fallbacks.
 */
#include "core/json/json.h"
#include "domain/records/assessment_submission.h"

#include <QTest>

class AssessmentSubmissionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTestsBodyKeepsTheServersKeyOrder()
    {
        // The name and the number are trimmed at both ends but keep their inner spaces. The answer
        // with no id is still written, with "questionId": null.
        const auto submission = AssessmentSubmission::create(
            QStringLiteral("  Asha K  "), QStringLiteral(" +91 98765 43210 "), 7, 5, 3,
            {AssessmentAnswer::create(QStringLiteral("q1"), {QStringLiteral("4")}, true),
             AssessmentAnswer::create(std::nullopt, {}, false)});
        QCOMPARE(Json::write(submission.json()),
                 QByteArray(R"({"name":"Asha K","whatsappNumber":"+91 98765 43210","grade":7,"score":5,)"
                            R"("totalQuestions":3,"answers":[{"questionId":"q1","selectedAnswers":["4"],)"
                            R"("isCorrect":true},{"questionId":null,"selectedAnswers":[],"isCorrect":false}]})"));
    }

    void aListedSubmissionReadsWhateverTheServerSent()
    {
        const auto read = [](const char* text) { return AssessmentSubmission(*Json::parseObject(text)); };
        const AssessmentSubmission listed = read(R"({"_id":"s1","name":"Ravi","whatsappNumber":"123","grade":9,)"
                                                 R"("score":12.9,"totalQuestions":10,"createdAt":"2026-12-01T09:30:00.000Z"})");
        QCOMPARE(listed.name(), QStringLiteral("Ravi"));
        QCOMPARE(listed.grade(), 9);
        // The score 12.9 is read as 12 (cut toward zero).
        QCOMPARE(listed.score(), 12);   // cut toward zero
        QCOMPARE(listed.createdAt(), QDateTime(QDate(2026, 12, 1), QTime(9, 30), Qt::UTC));

        // Each field here has the wrong type or an unusable value. The name is a number and
        // becomes empty, a null score becomes 0, "yesterday" gives an invalid date, and an object
        // in place of the answers array gives no answers. The string grade is not checked.
        const AssessmentSubmission odd = read(R"({"name":5,"grade":"9","score":null,"createdAt":"yesterday","answers":{}})");
        QCOMPARE(odd.name(), QString());
        QCOMPARE(odd.score(), 0);
        QVERIFY(!odd.createdAt().isValid());
        QVERIFY(odd.answers().isEmpty());
    }
};

// GUILESS: these tests build records and JSON only, with no widgets.
QTEST_GUILESS_MAIN(AssessmentSubmissionTest)
#include "tst_assessment_submission.moc"
