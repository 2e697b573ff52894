/*
 * Stages the practice editor's AI variation section for the renderer. Each generating entry points
 * the AI client at an address of its own before starting. showPracticeEditor pushes an editor on a
 * sample question. Where needed, an entry starts generation through the editor's AiVariationsModel
 * and waits. scrollToPanel runs last, bringing the panel into view.
 */
#include "ai_variation_screens.h"

#include "app/learning_platform_app.h"
#include "domain/records/assessment_question_rules.h"
#include "fixture_server.h"
#include "presentation/features/exams/editor/ai_variations/ai_variation_panel.h"
#include "presentation/features/exams/editor/ai_variations/ai_variations_model.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "question_samples.h"
#include "screen_driver.h"
#include "support/deepseek_fixtures.h"
#include "widgets/navigation/navigator.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>

namespace {

// Three variations of the sample single-choice question, as the AI writes them.
const char* const variationsReply = R"({"questions":[
 {"grade":8,"type":"MCQ_SINGLE","descriptiveText":"Use the figure of triangle $PQR$.","text":"Which of these equal $\\frac{15}{3}$?",
  "isSvg":false,"questionImage":"","options":[{"text":"$5$","imageUrl":"","isSvg":false},{"text":"$\\sqrt{36}$","imageUrl":"","isSvg":false},
  {"text":"$2^2$","imageUrl":"","isSvg":false},{"text":"$\\frac{10}{2}$","imageUrl":"","isSvg":false}],"correctAnswers":["0"],"marks":1},
 {"grade":8,"type":"MCQ_SINGLE","text":"Which of these equal $\\frac{18}{6}$?","options":[{"text":"$3$"},{"text":"$9$"}],"correctAnswers":["0"],"marks":1},
 {"grade":8,"type":"MCQ_SINGLE","text":"Which of these equal $\\frac{20}{4}$?","isSvg":false,"questionImage":"",
  "options":[{"text":"$4$","imageUrl":"","isSvg":false},{"text":"$5$","imageUrl":"","isSvg":false},{"text":"$\\sqrt{25}$","imageUrl":"","isSvg":false}],
  "correctAnswers":["2"],"marks":1}]})";

// Both generating entries call this before starting, so the request goes to the address given,
// with a fixed key.
void pointDeepSeekAt(const QString& baseUrl) { useDeepSeek(baseUrl, QStringLiteral("render-key")); }

// The practice editor on a sample question of `type`, scrolled to its AI section.
AssessmentQuestionFormScreen* showPracticeEditor(ScreenDriver& d, QuestionType type)
{
    d.finishStartUp();
    // The sample question of `type` is built with an empty figure.
    auto* editor = new AssessmentQuestionFormScreen(8, sampleQuestion(type, QString()), true);
    d.window().navigator().push(editor);
    d.settle(300);
    return editor;
}

void scrollToPanel(ScreenDriver& d, AssessmentQuestionFormScreen* editor)
{
    // The panel's top-left corner is mapped into the scroll area's content widget, and the bar is
    // set 24 pixels above it. QScrollBar clamps any value past its range. If either widget is
    // missing, only the settle runs.
    auto* area = editor->findChild<QScrollArea*>();
    auto* panel = editor->findChild<AiVariationPanel*>();
    if (area && panel)
        area->verticalScrollBar()->setValue(panel->mapTo(area->widget(), QPoint()).y() - 24);
    d.settle(50);
}

} // namespace

std::vector<ScreenEntry> aiVariationEntries()
{
    return {
        {QStringLiteral("ai-variations-empty"), QStringLiteral("the practice editor's AI section before generating"),
         [](ScreenDriver& d) { scrollToPanel(d, showPracticeEditor(d, QuestionType::shortAnswer)); }},
        {QStringLiteral("ai-variations-geometric"), QStringLiteral("the AI section of a geometric question, with its warning"),
         [](ScreenDriver& d) { scrollToPanel(d, showPracticeEditor(d, QuestionType::geometric)); }},
        {QStringLiteral("ai-variations-loading"), QStringLiteral("the AI section while the AI service works"),
         [](ScreenDriver& d) {
             // A service that takes the connection and never answers.
             static QTcpServer silent;
             // Static and made to listen only once, on a port the system picks, so later renders
             // in the same process reuse it. Nothing reads or answers its connections, so the
             // request stays pending.
             if (!silent.isListening())
                 silent.listen(QHostAddress::LocalHost, 0);
             pointDeepSeekAt(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
             auto* editor = showPracticeEditor(d, QuestionType::shortAnswer);
             // Generation starts right after the editor settles, and only a short settle follows.
             editor->model().aiVariationsModel().generateSimilarQuestions();
             d.settle(200);
             scrollToPanel(d, editor);
         }},
        {QStringLiteral("ai-variations"), QStringLiteral("the AI section with three variations, the second unticked"),
         [](ScreenDriver& d) {
             TestHttpServer& server = fixtureServer();
             // The route is registered before the client is pointed at the server's /deepseek
             // prefix.
             server.on(QStringLiteral("POST /deepseek/chat/completions"),
                       {200, deepSeekCompletion(QString::fromUtf8(variationsReply))});
             pointDeepSeekAt(server.origin() + QStringLiteral("/deepseek"));
             auto* editor = showPracticeEditor(d, QuestionType::mcqSingle);
             AiVariationsModel& ai = editor->model().aiVariationsModel();
             ai.generateSimilarQuestions();
             // Waits at most 50 rounds of settle(20), stopping as soon as generation ends.
             for (int i = 0; i < 50 && ai.isGenerating(); ++i)
                 d.settle(20);
             // Index 1 is the reply's second variation, the one with only two options.
             ai.setSelected(1, false);
             d.settle(100);
             scrollToPanel(d, editor);
         }},
    };
}
