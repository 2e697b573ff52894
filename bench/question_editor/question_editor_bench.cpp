// Opening the assessment question editor, and typing into it, offscreen.
//
//   question-editor-bench [runs]
//
// For a question of each type (tests/exams/fixtures), a MATRIX_INPUT question
// of 20 x 20 cells and MCQs with 30 and 5,000 options, prints the median over the
// runs of:
//   - open: from the editor's construction to its window's first painted
//     frame (the paint pass has run and the frame is handed on), as wall
//     time and as the main thread's processor time ("open cpu"; on a busy
//     machine the wall time counts the other programs' turns too), and the
//     processor time of the construction alone ("built cpu");
//   - key: one keystroke into the question text with that question open,
//     from the key press to the end of the repaint it causes.
// The targets: every open within 50 ms, a keystroke within 2 ms.

#include "widgets/theme/app_theme.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "domain/records/assessment_question_rules.h"
#include "common/frame_watch.h"
#include "common/median.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The main thread's processor time in ms: what the open costs the program,
// without the time the machine gave to other work meanwhile.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Case {
    QString name;
    AssessmentQuestion question;
};

AssessmentQuestion largeTable()
{
    AssessmentQuestion::Fields f;
    f.type = QuestionTypes::code(QuestionType::matrixInput);
    f.text = QStringLiteral("Fill in the multiplication table.");
    for (int c = 0; c < 20; ++c)
        f.rightOptions.append(QuestionOption::create(QString::number(c + 1)));
    for (int r = 0; r < 20; ++r) {
        QList<MatrixCell> cells;
        for (int c = 0; c < 20; ++c)
            cells.append(MatrixCell::create(QString::number((r + 1) * (c + 1)), (r + c) % 3 == 0));
        f.options.append(QuestionOption::create(QuestionStorage::matrixRowText(cells)));
    }
    return AssessmentQuestion::write(f);
}

AssessmentQuestion manyOptions(int count)
{
    AssessmentQuestion::Fields f;
    f.type = QuestionTypes::code(QuestionType::mcqSingle);
    f.text = QStringLiteral("Which of these is $\\frac{1}{2}$?");
    for (int i = 0; i < count; ++i)
        f.options.append(QuestionOption::create(QStringLiteral("$\\frac{%1}{%2}$").arg(i + 1).arg(2 * i + 3)));
    f.correctAnswers = {QStringLiteral("0")};
    return AssessmentQuestion::write(f);
}

std::vector<Case> cases()
{
    std::vector<Case> list;
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/tests/exams/fixtures/assessment_questions.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the question fixtures");
    for (const AssessmentQuestion& question :
         JsonRecord::listOf<AssessmentQuestion>(Json::parseArray(file.readAll()).value_or(JsonArray())))
        list.push_back({question.typeText(), question});
    list.push_back({QStringLiteral("MATRIX_INPUT 20x20"), largeTable()});
    list.push_back({QStringLiteral("MCQ_SINGLE 30 options"), manyOptions(30)});
    // A stored question of a size no tutor writes: the editor builds the options seen.
    list.push_back({QStringLiteral("MCQ_SINGLE 5000 options"), manyOptions(5000)});
    return list;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    AppTheme::applyToApplication(AppTheme::lightTheme());

    std::printf("%-24s %10s %10s %10s %10s\n", "question", "open", "open cpu", "built cpu", "key");
    bool allMet = true;
    for (const Case& c : cases()) {
        std::vector<double> opens;
        std::vector<double> keys;
        std::vector<double> builds;
        std::vector<double> cpus;
        for (int run = 0; run < runs + 1; ++run) {
            QWidget window;
            window.resize(1280, 800);
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = threadCpuMs();
            auto* editor = new AssessmentQuestionFormScreen(8, c.question, false);
            // The editor fills the window and paints its background: its
            // paint event opens the frame.
            FrameWatch watch(*editor);
            const double built = threadCpuMs() - cpuStart;
            layout->addWidget(editor);
            window.show();
            runEvents([&] { return watch.done; });
            const double open = double(timer.nsecsElapsed()) / 1e6;
            const double openCpu = threadCpuMs() - cpuStart;

            auto* text = editor->findChild<QPlainTextEdit*>();
            text->setFocus();
            QCoreApplication::processEvents();
            std::vector<double> presses;
            for (int k = 0; k < 9; ++k) {
                QElapsedTimer keyTimer;
                keyTimer.start();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QCoreApplication::sendEvent(text, &press);
                QCoreApplication::sendEvent(text, &release);
                QCoreApplication::processEvents();
                presses.push_back(double(keyTimer.nsecsElapsed()) / 1e6);
            }
            if (run == 0)
                continue;   // the first run warms the caches
            opens.push_back(open);
            builds.push_back(built);
            cpus.push_back(openCpu);
            keys.push_back(median(presses));
        }
        const double open = median(opens);
        const double key = median(keys);
        allMet = allMet && open <= 50 && key <= 2;
        std::printf("%-24s %10.2f %10.2f %10.2f %10.3f\n", qPrintable(c.name), open, median(cpus), median(builds), key);
        std::fflush(stdout);
    }
    std::printf("targets: open <= 50 ms, key <= 2 ms: %s\n", allMet ? "met" : "NOT met");
    return 0;
}
