#pragma once

#include "domain/records/course_question.h"

#include <QPointer>
#include <QWidget>

class AnswerOptionRow;
class ExamSessionModel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;
class TextAreaField;

// One question of the exam on its page: its number, text (plain, no TeX),
// type and marks, and the answer input of its type, bound to the session.
// A short answer also offers "Insert Math", which asks for a formula. A
// choice question's option rows come in slices as the page is scrolled near
// its end, so a question of thousands of options builds what is seen.
class QuestionCard : public QWidget {
    Q_OBJECT

public:
    QuestionCard(ExamSessionModel* session, int index, QWidget* parent = nullptr);

    // The tag of a question's type; the code itself for an unknown type.
    static QString typeLabel(const CourseQuestion& question);

    const CourseQuestion& question() const { return m_question; }
    // The short answer's field; null for other kinds.
    QPlainTextEdit* answerField() const;
    // The option rows built so far, in the options' order.
    QList<AnswerOptionRow*> optionRows() const { return m_rows; }
    // How many options the question offers.
    int optionCount() const { return int(m_options.size()); }

    static constexpr int optionsPerSlice = 40;
    static constexpr int sliceDistance = 600;

    // Puts " \( tex \) " into the short answer at its selection, or at the end
    // when the field never had the cursor, and stores the new text.
    void insertMath(const QString& tex);

Q_SIGNALS:
    void mathRequested(const QString& questionId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildAnswer();
    void refreshChoices();
    // The next slice of option rows.
    void addOptions();
    void addOptionsNearEnd();

    ExamSessionModel* m_session;
    CourseQuestion m_question;
    int m_index;
    TextAreaField* m_field = nullptr;
    bool m_fieldHadCursor = false;
    QList<AnswerOptionRow*> m_rows;
    QStringList m_options;   // a choice question's options, as they are answered
    bool m_single = false;
    QVBoxLayout* m_optionColumn = nullptr;
    QPointer<QScrollArea> m_page;   // the page the card scrolls in, once shown on it
};
