/*
 * Holds the renderer's catalogue of named screens, along with the helpers for the screens defined
 * here: sign-in and password recovery, the writing pad, TeX text, figure overlays and the label
 * editor, the math keyboard and math fields, celebrations and the question editor. Each entry
 * pairs a name and a description with a function that drives a ScreenDriver: finish start-up or
 * sign in, push a page or open a dialog, act on it, and settle before capture. screenCatalog()
 * builds the full list once, appending every other screen module's entries after its own.
 * findScreen() looks a name up in that list and returns a pointer that stays valid for the rest of
 * the run.
 */
#include "screen_catalog.h"
#include "answer_input_screens.h"

#include "admin_screens.h"
#include "users_batches_screens.h"
#include "ai_variation_screens.h"
#include "assistant_screens.h"
#include "assessment_manager_screens.h"
#include "assessment_run_screens.h"
#include "course_bank_screens.h"
#include "course_screens.h"
#include "chat_screens.h"
#include "coursework_screens.h"
#include "tutorial_screens.h"
#include "example_screens.h"
#include "student_screens.h"
#include "exam_screens.h"
#include "notes_screens.h"
#include "worksheet_screens.h"
#include "schedule_screens.h"
#include "staff_screens.h"
#include "screen_driver.h"

#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/auth/forgot_password_screen.h"
#include "presentation/features/auth/reset_password_screen.h"
#include "presentation/features/auth/splash_screen_content.h"
#include "presentation/features/auth/update_dialog.h"
#include "presentation/features/exams/taking/math_keyboard_dialog.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "question_samples.h"
#include "domain/records/assessment_question_rules.h"
#include "widgets/writing_pad/writing_pad_canvas.h"
#include "widgets/writing_pad/writing_pad_controller.h"
#include "widgets/writing_pad/writing_pad_widget.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/math_keyboard/math_field.h"
#include "platform/math_keyboard/math_field_controller.h"
#include "widgets/math_keyboard/math_keypad.h"
#include "platform/media/feedback_assets.h"
#include "widgets/celebration_view.h"
#include "widgets/error_box.h"
#include "widgets/icon_button.h"
#include "widgets/themed_label.h"
#include "widgets/theme/metrics.h"
#include "widgets/latex_rich_text.h"
#include "widgets/shared_logo.h"
#include "widgets/text_field.h"
#include "widgets/svg_label_editor_dialog.h"
#include "widgets/svg_label_overlay.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// One pen gesture through the controller, as the drawing area reports it:
// the pointer goes down, moves along `points` (canvas coordinates) and lifts.
// With `holdMs`, it rests at the last point that long before lifting.
void drawStroke(ScreenDriver& d, WritingPadController& pad, const QList<QPointF>& points, int holdMs = 0)
{
    // Every event uses pointer id 1 with the primary button, so the controller sees one continuous
    // mouse gesture. points must hold at least one point, because first() and last() are read.
    const PointerEvent down{1, points.first(), PointerDeviceKind::Mouse, PointerButtons::primary};
    pad.onPointerDown(down);
    pad.onScaleStart(ScaleStart{points.first(), 1});
    // For a one-point list, mid(1) is empty and the gesture is a down and an up at the same spot:
    // a tap, which the tapSelect step below relies on.
    for (const QPointF& point : points.mid(1)) {
        pad.onPointerMove(PointerEvent{1, point, PointerDeviceKind::Mouse, PointerButtons::primary});
        pad.onScaleUpdate(ScaleUpdate{point, 1, 1});
    }
    if (holdMs > 0) {
        // An update at the last point, followed by a settle of holdMs, keeps the pointer down and
        // still during the wait.
        pad.onScaleUpdate(ScaleUpdate{points.last(), 1, 1});
        d.settle(holdMs);
    }
    // The lift reports no buttons pressed, and the scale gesture ends after it.
    pad.onPointerUp(PointerEvent{1, points.last(), PointerDeviceKind::Mouse, 0});
    pad.onScaleEnd(ScaleEnd{{}, 0});
}

// A few strokes: a pen scribble, a circle snapped by a pen hold, an eraser
// line through the scribble, and a selected line, so the highlight and the
// selection bar show.
void drawSample(ScreenDriver& d, WritingPadController& pad, const QSizeF& area)
{
    const qreal w = area.width();
    const qreal h = area.height();

    // The wave has 81 points. x runs from 8% to 42% of the width, and y swings through two sine
    // periods (t times 4π) of 8% of the height while drifting 6% down. At t = 0.5, for example,
    // the point is (25%, 31%).
    QList<QPointF> wave;
    for (int i = 0; i <= 80; ++i) {
        const qreal t = i / 80.0;
        wave.append({w * 0.08 + t * w * 0.34, h * 0.28 + qSin(t * 4 * M_PI) * h * 0.08 + t * h * 0.06});
    }
    drawStroke(d, pad, wave);

    pad.pickSwatchColor(0xFFEC4899);
    pad.setStrokeWidth(4);
    // The circle has 49 points around (68%, 36%), with a radius of 16% of the smaller side. i = 48
    // repeats the start angle at 2π, so the loop closes, and the ±5% wobble with three lobes keeps
    // it from being a perfect circle.
    QList<QPointF> circle;
    const QPointF centre(w * 0.68, h * 0.36);
    const qreal radius = qMin(w, h) * 0.16;
    for (int i = 0; i <= 48; ++i) {
        const qreal a = i / 48.0 * 2 * M_PI;
        const qreal wobble = 1 + 0.05 * qSin(a * 3);
        circle.append(centre + QPointF(qCos(a), qSin(a)) * radius * wobble);
    }
    // The hold lasts 100 ms longer than WritingPadController::holdDelayMs, so the controller's
    // pen-hold delay has passed before the lift.
    drawStroke(d, pad, circle, WritingPadController::holdDelayMs + 100);

    pad.setToolMode(CanvasToolMode::eraser);
    pad.setStrokeWidth(8);
    // The eraser line runs from (22%, 12%) down to (27%, 50%) of the canvas, crossing the wave,
    // which lies between about 20% and 42% of the height.
    drawStroke(d, pad, {{w * 0.22, h * 0.12}, {w * 0.24, h * 0.25}, {w * 0.26, h * 0.40}, {w * 0.27, h * 0.50}});

    pad.pickSwatchColor(0xFF10B981);
    pad.setStrokeWidth(3);
    // The underline has 31 points from 12% to 48% of the width, at 62% of the height, waving by up
    // to 4 pixels.
    QList<QPointF> underline;
    for (int i = 0; i <= 30; ++i)
        underline.append({w * 0.12 + i * w * 0.012, h * 0.62 + qSin(i / 5.0) * 4});
    drawStroke(d, pad, underline);

    pad.setToolMode(CanvasToolMode::tapSelect);
    // In tapSelect mode, a one-point stroke on the underline's middle point (index 15, at 30% of
    // the width) lands on that stroke.
    drawStroke(d, pad, {underline[15]});
}

// The writing pad on a page of its own, filling the window but a margin.
void showWritingPad(ScreenDriver& d, bool withInk)
{
    d.finishStartUp();
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    // The pad's close callback pops the page it sits on from that page's navigator.
    auto* pad = new WritingPadWidget([page] { Navigator::of(page).pop(); });
    layout->addWidget(pad);
    d.window().navigator().push(page);
    d.settle(0);
    // Strokes are placed as fractions of the canvas size, so they are drawn only after the page
    // has been pushed and settled.
    if (withInk)
        drawSample(d, pad->controller(), pad->canvas()->size());
}

// A page of the password recovery pushed over the sign-in screen.
void showRecoveryPage(ScreenDriver& d, QWidget* page)
{
    d.finishStartUp();
    d.window().navigator().push(page);
    d.settle(0);
}

// Types `text` into the text field called `objectName`.
void typeInto(ScreenDriver& d, const QString& objectName, const QString& text)
{
    auto* field = d.window().findChild<TextField*>(objectName);
    // A missing field stops the run with qFatal instead of rendering a screen with nothing typed
    // in it.
    if (!field)
        qFatal("render-screen: no text field named %s on the window", qPrintable(objectName));
    field->lineEdit()->setText(text);
}

// The offer of a newer build, opened over the sign-in screen.
void showUpdateDialog(ScreenDriver& d)
{
    d.finishStartUp();
    // The dialog opens over the driver's root, not on the navigator, with an offer made of a
    // number, a version string, a download address and release notes.
    UpdateDialog::open(&d.root(),
                       UpdateOffer{7, QStringLiteral("1.0.7"), QStringLiteral("https://downloads.korvani.test/korvani-1.0.7.msix"),
                                     QStringLiteral("- Password recovery from the sign-in screen\n"
                                                    "- Faster start-up\n- The writing pad keeps its zoom")});
    d.settle(0);
}

// Texts with TeX in them, as the question screens show them: inline math,
// display fractions, a matrix, a long wrapped sentence, start-aligned and
// centred, and a formula that does not parse shown as plain text.
void showLatexRichText(ScreenDriver& d)
{
    d.finishStartUp();
    // Colours come from the window's theme, so the texts follow the current theme. Only the title
    // sets a weight, 600; the other two styles leave it unset.
    const ThemeContextExtension theme(&d.window());
    const TextStyle body{theme.textColor(), 16.0, std::nullopt};
    const TextStyle muted{theme.textColor70(), 14.0, std::nullopt};
    const TextStyle title{theme.textColor(), 20.0, 600};

    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(18);
    const auto add = [&](const QString& text, const TextStyle& style, Qt::Alignment align = Qt::AlignLeft) {
        layout->addWidget(new LatexRichText(text, style, align));
    };
    add(QStringLiteral("Question 3: Find $x$ if $2x + 1 = 7$ and $x \\ne 0$."), title);
    add(QStringLiteral("Simplify $$\\frac{a^2 - b^2}{a - b}$$ for $a \\neq b$, then evaluate at $a = \\tfrac{1}{2}$."), body);
    add(QStringLiteral("The determinant of $A = \\begin{pmatrix} 2 & -1 \\\\ 3 & 4 \\end{pmatrix}$ is $\\det A = 11$."), body);
    add(QStringLiteral("A ball is thrown upwards with speed $v_0 = 12\\,\\text{m/s}$; its height after $t$ seconds is "
                       "$h(t) = v_0 t - \\frac{1}{2} g t^2$, so it reaches its highest point when $t = \\frac{v_0}{g}$, "
                       "at a height of $\\frac{v_0^2}{2g} \\approx 7.3\\,\\text{m}$, before it falls back to the ground."),
        body);
    // Unlike the other texts, this one has no dollar signs around it, and it is centred.
    add(QStringLiteral("\\int_0^1 x^2\\,dx = \\frac{1}{3}"), body, Qt::AlignHCenter);
    add(QStringLiteral("Centred: the roots of $ax^2 + bx + c = 0$ are $x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}$ "
                       "when $a \\ne 0$ and the discriminant is not negative."),
        body, Qt::AlignHCenter);
    add(QStringLiteral("A formula that does not parse: a $\\frac{1}{$ b, and one that does: $\\sqrt[3]{27} = 3$."), muted);
    // The stretch keeps the texts packed at the top of the page instead of spread over its height.
    layout->addStretch();
    d.window().navigator().push(page);
    d.settle(0);
}

// The sign-in screen once the logo has landed and the form has come in.
void showSignIn(ScreenDriver& d)
{
    d.finishStartUp();
    d.settle(SharedLogoFlight::durationMs + 300);
}

void fillSignIn(ScreenDriver& d, const QString& email, const QString& password)
{
    // Each field is found by object name and filled through its line edit, and the run stops the
    // same way as typeInto when one is missing.
    for (const auto& [name, text] : {std::pair{QStringLiteral("emailField"), email},
                                     std::pair{QStringLiteral("passwordField"), password}}) {
        auto* field = d.window().findChild<TextField*>(name);
        if (!field)
            qFatal("render-screen: no text field named %s on the window", qPrintable(name));
        field->lineEdit()->setText(text);
    }
}


// A right triangle with its height, as a question keeps it inline.
const QString sampleFigure = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 300\">"
    "<rect width=\"400\" height=\"300\" rx=\"12\" fill=\"#F8FAFC\"/>"
    "<polygon points=\"60,250 340,250 230,60\" fill=\"#E0E7FF\" stroke=\"#334155\" stroke-width=\"3\" stroke-linejoin=\"round\"/>"
    "<line x1=\"230\" y1=\"60\" x2=\"230\" y2=\"250\" stroke=\"#6366F1\" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>"
    "<path d=\"M230 236 h14 v14\" fill=\"none\" stroke=\"#6366F1\" stroke-width=\"2\"/>"
    "</svg>");

QList<FigureLabel> labelsFrom(const char* json)
{
    // A parse failure gives an empty array, so a bad literal yields a figure without labels rather
    // than an error.
    return JsonRecord::listOf<FigureLabel>(Json::parseArray(json).value_or(JsonArray()));
}

QList<FigureLabel> sampleLabels()
{
    // Read as percentages of a 400 by 300 viewBox, the first three labels sit just outside the
    // triangle's vertices. Vertex (60, 250), for example, is (15%, 83.3%), and A is at (13%, 86%).
    // Two more labels hold TeX, and the sixth has isVisible false.
    return labelsFrom(R"([
        {"id":"lbl_1","text":"A","x":13.0,"y":86.0,"color":"#000000","fontSize":18,"fontWeight":"bold","alignment":"right","isVisible":true},
        {"id":"lbl_2","text":"B","x":87.0,"y":86.0,"color":"#000000","fontSize":18,"fontWeight":"bold","alignment":"left","isVisible":true},
        {"id":"lbl_3","text":"C","x":57.5,"y":14.0,"color":"#000000","fontSize":18,"fontWeight":"bold","alignment":"center","isVisible":true},
        {"id":"lbl_4","text":"$h = 12$","x":59.5,"y":52.0,"color":"#6366F1","fontSize":14,"fontWeight":"normal","alignment":"left","isVisible":true},
        {"id":"lbl_5","text":"$\\theta$","x":25.0,"y":78.0,"color":"#EF4444","fontSize":16,"fontWeight":"normal","alignment":"center","isVisible":true},
        {"id":"lbl_6","text":"hidden in the overlay","x":50.0,"y":96.0,"color":"#10B981","fontSize":12,"fontWeight":"normal","alignment":"center","isVisible":false}
    ])");
}

// Figures with labels: inline markup large, and, at the question card's
// height of 180, a stored SVG, a PNG and a missing file of the local back-end.
void showFigureOverlays(ScreenDriver& d)
{
    d.finishStartUp();
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(20);
    const auto caption = [](const QString& text) {
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    grid->addWidget(caption(QStringLiteral("Inline markup")), 0, 0);
    // The inline figure spans rows 1 to 5 of column 0, beside the three stored figures in column
    // 1.
    grid->addWidget(new SvgLabelOverlay(sampleFigure, true, sampleLabels()), 1, 0, 5, 1);
    const QList<std::pair<QString, bool>> stored = {{QStringLiteral("uploads/triangle.svg"), true},
                                                    {QStringLiteral("uploads/parabola.png"), false},
                                                    {QStringLiteral("uploads/missing.png"), false}};
    const QList<FigureLabel> labels = labelsFrom(
        R"([{"id":"lbl_1","text":"$y = x^2$","x":78.0,"y":20.0,"color":"#0EA5E9","fontSize":16,"alignment":"center"}])");
    // Each stored figure takes two rows, caption then overlay: rows 0 and 1, 2 and 3, then 4 and
    // 5. Each overlay is drawn at an aspect of 4/3 and a height of 180.
    int row = 0;
    for (const auto& [path, isSvg] : stored) {
        grid->addWidget(caption(path), row, 1);
        grid->addWidget(new SvgLabelOverlay(path, isSvg, labels, 4.0 / 3, 180.0), row + 1, 1, Qt::AlignHCenter);
        row += 2;
    }
    // Column 0 gets three parts of the spare width to column 1's two.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    d.window().navigator().push(page);
    d.settle(800);
}

// The label editor over a figure, with the second label selected.
void showLabelEditor(ScreenDriver& d)
{
    d.finishStartUp();
    // The 4/3 aspect matches the 400 by 300 viewBox of sampleFigure.
    auto* editor = new SvgLabelEditorDialog(sampleFigure, true, sampleLabels(), 4.0 / 3);
    d.window().navigator().push(editor);
    d.settle(0);
    // The label is selected only after the first settle, once the editor is on the navigator.
    editor->selectLabel(3);
    d.settle(100);
}

// The math keyboard dialog over the sign-in screen, reopened on a formula
// written earlier.
void showMathKeyboardDialog(ScreenDriver& d)
{
    d.finishStartUp();
    MathKeyboardDialog::ask(&d.root(), QStringLiteral("\\frac{x+1}{2}"));
    d.settle(100);
}

// A page holding a question, the math field and the keypad, as the
// assessment run shows them.
QWidget* mathKeyboardPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mathKeyboardPage"));
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(Spacing::xl, Spacing::sm, Spacing::xl, Spacing::xl);
    layout->setSpacing(14);
    layout->addWidget(new IconButton(AppIcon::arrowBack), 0, Qt::AlignLeft);
    const TextStyle question{ThemeContextExtension(page).textColor(), 19.0, 500};
    layout->addWidget(new LatexRichText(QStringLiteral("Simplify $\\frac{x^2 - 1}{x - 1}$ for $x \\ne 1$."), question));
    auto* field = new MathField;
    field->setHintText(QStringLiteral("Use math keyboard..."));
    // The field's math pixel size comes from the math style of the question's text style, so its
    // formula is drawn at the same size as the math in the question.
    field->setMathPixelSize(LatexRichText::mathStyle(question).pixelSize);
    layout->addWidget(field);
    auto* tex = new ThemedLabel(QString(), TextTone::text54);
    tex->setTextFormat(Qt::PlainText);
    // A plain-text label under the field mirrors the controller's TeX each time it changes,
    // showing the raw source of what was typed.
    QObject::connect(&field->controller(), &MathFieldController::texChanged, tex, &QLabel::setText);
    layout->addWidget(tex);
    layout->addStretch();
    layout->addWidget(new MathKeypad(field), 0, Qt::AlignHCenter);
    return page;
}

// The math keyboard page, with `keys` pressed on the keypad.
void showMathKeyboard(ScreenDriver& d, const QStringList& keys)
{
    d.finishStartUp();
    d.window().navigator().push(mathKeyboardPage());
    d.settle(0);
    auto* keypad = d.window().findChild<MathKeypad*>();
    if (!keypad)
        qFatal("render-screen: the math keyboard page has no keypad");
    for (const QString& key : keys) {
        // press() returns false for an unknown key name, and the run then stops, so a misspelt key
        // in a list never yields a silently different render.
        if (!keypad->press(key))
            qFatal("render-screen: no key %s", qPrintable(key));
    }
    d.settle(100);
}

// Formulas typeset as question text (left) and in formula fields (right) at
// the same size: the fields must look like the text. One field is empty with
// its hint, one has empty slots, one a selection and one the caret.
void showMathFieldBesideText(ScreenDriver& d)
{
    d.finishStartUp();
    const TextStyle text{ThemeContextExtension(&d.window()).textColor(), 19.0, 500};
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(32, 24, 32, 24);
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(16);
    const QStringList formulas = {
        QStringLiteral("\\frac{x^{2}-1}{x-1}"),
        QStringLiteral("\\left(x+1\\right)^{2}-2\\cdot x"),
        QStringLiteral("\\sqrt{\\frac{\\pi}{2}}+y_{1}^{3}"),
        QStringLiteral("3.5z-\\frac{1}{\\frac{x}{2}}"),
        QStringLiteral("\\frac{}{}+\\sqrt{}"),
        QString(),
    };
    QList<MathField*> fields;
    for (int i = 0; i < formulas.size(); ++i) {
        // The empty formula gets the literal (empty) on the left, while its field stays empty and
        // shows its hint.
        auto* shown = new LatexRichText(formulas[i].isEmpty() ? QStringLiteral("(empty)") : u'$' + formulas[i] + u'$', text);
        grid->addWidget(shown, i, 0);
        auto* field = new MathField;
        field->setHintText(QStringLiteral("Use math keyboard..."));
        field->setMathPixelSize(LatexRichText::mathStyle(text).pixelSize);
        field->controller().setTex(formulas[i]);
        grid->addWidget(field, i, 1);
        fields.append(field);
    }
    // Row 6, below the last formula, takes all the spare height, so the six rows stay packed at
    // the top.
    grid->setRowStretch(int(formulas.size()), 1);
    d.window().navigator().push(page);
    d.settle(0);
    // Three moves left with the flag set build the selection in the second field. The fifth field,
    // the one with empty slots, then gets focus and a caret placed inside its structure.
    fields[1]->controller().moveLeft(true);
    fields[1]->controller().moveLeft(true);
    fields[1]->controller().moveLeft(true);
    fields[4]->setFocus();
    fields[4]->controller().setCaret({{{0, 1}}, 0});
    d.settle(50);
}

// The six celebration animations side by side, each playing in its 220 x 220
// box and caught in the middle of its run, after the fade-in.
void showCelebrations(ScreenDriver& d)
{
    d.finishStartUp();
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(12);
    QStringList names = FeedbackAssets::celebrationAnimations();
    // Duplicate names are dropped first, so each animation appears once in the grid.
    names.removeDuplicates();
    for (int i = 0; i < names.size(); ++i) {
        auto* view = new CelebrationView;
        // The caption is the last /-separated part of the animation's name.
        auto* caption = new QLabel(names[i].section(QLatin1Char('/'), -1));
        caption->setAlignment(Qt::AlignCenter);
        // Three views per row, each above its caption: i = 4, for example, puts the view at row 2,
        // column 1 and its caption at row 3.
        grid->addWidget(view, (i / 3) * 2, i % 3, Qt::AlignCenter);
        grid->addWidget(caption, (i / 3) * 2 + 1, i % 3);
        view->play(names[i]);
    }
    d.window().navigator().push(page);
    d.settle(1700);
}
// The question editor opened on a sample question of `type` (a new question
// when none), scrolled down by `scroll` pixels.
void showQuestionEditor(ScreenDriver& d, std::optional<QuestionType> type, int scroll = 0)
{
    d.finishStartUp();
    // Without a type the editor opens on no question. With one, it opens on that type's sample
    // built with sampleFigure, and grade 8 matches the grade the samples carry.
    const auto question = type ? std::optional(sampleQuestion(*type, sampleFigure)) : std::nullopt;
    auto* editor = new AssessmentQuestionFormScreen(8, question, false);
    d.window().navigator().push(editor);
    d.settle(300);
    // Only the first scroll area found in the editor is scrolled. A scroll of 0 leaves the view at
    // the top and skips the extra settle.
    if (scroll > 0) {
        if (auto* area = editor->findChild<QScrollArea*>())
            area->verticalScrollBar()->setValue(scroll);
        d.settle(50);
    }
}

// One catalogue entry per question type, scrolled to its answer editor.
std::vector<ScreenEntry> questionEditorEntries()
{
    std::vector<ScreenEntry> entries;
    entries.push_back({QStringLiteral("question-editor-new"), QStringLiteral("the question editor on a new question"),
                       [](ScreenDriver& d) { showQuestionEditor(d, std::nullopt); }});
    for (const auto& type : QuestionTypes::all()) {
        const QString code = type.code;
        const QuestionType kind = type.type;
        // The name is the lowercased type code with underscores turned into dashes, so a code
        // AB_CD gives question-editor-ab-cd. The lambda captures the type by value and scrolls 520
        // pixels to the answer editor.
        entries.push_back({QStringLiteral("question-editor-") + code.toLower().replace(QLatin1Char('_'), QLatin1Char('-')),
                           QStringLiteral("the question editor on a ") + type.label + QStringLiteral(" question, at its answer editor"),
                           [kind](ScreenDriver& d) { showQuestionEditor(d, kind, 520); }});
    }
    return entries;
}

} // namespace

const std::vector<ScreenEntry>& screenCatalog()
{
    // One entry per screen: name, description, and how to reach it.
    static const std::vector<ScreenEntry> catalog = {
        {QStringLiteral("splash"), QStringLiteral("the root while start-up runs, its entrance played"),
         [](ScreenDriver& d) { d.show(); d.settle(SplashScreenContent::entranceMs); }},
        {QStringLiteral("login"), QStringLiteral("the sign-in screen, after start-up with nothing stored"),
         [](ScreenDriver& d) { showSignIn(d); }},
        {QStringLiteral("login-error"), QStringLiteral("the sign-in screen after a sign-in that failed (red box)"),
         [](ScreenDriver& d) {
             // The click on signIn sends the filled credentials. The wait covers ErrorBox::shakeMs
             // plus 200 ms, so the error box has finished shaking before capture.
             showSignIn(d);
             fillSignIn(d, QStringLiteral("student@korvani.test"), QStringLiteral("student123"));
             d.click(QStringLiteral("signIn"));
             d.settle(ErrorBox::shakeMs + 200);
         }},
        {QStringLiteral("login-invalid"), QStringLiteral("the sign-in screen with the field messages"),
         [](ScreenDriver& d) {
             // The invalid case fills an address and an empty password and is captured right after
             // the click, with no settle.
             showSignIn(d);
             fillSignIn(d, QStringLiteral("student@korvani"), QString());
             d.click(QStringLiteral("signIn"));
         }},
        {QStringLiteral("confirm-sign-out"), QStringLiteral("a home screen with the sign-out confirmation open"),
         [](ScreenDriver& d) { d.signIn(QStringLiteral("TUTOR")); d.finishStartUp(); d.click(QStringLiteral("signOut")); }},
        {QStringLiteral("update-dialog"), QStringLiteral("the offer of a newer build, over the sign-in screen"),
         [](ScreenDriver& d) { showUpdateDialog(d); }},
        {QStringLiteral("forgot-password"), QStringLiteral("the forgot-password screen over the sign-in screen"),
         [](ScreenDriver& d) { showRecoveryPage(d, new ForgotPasswordScreen); }},
        {QStringLiteral("forgot-password-failed"), QStringLiteral("the forgot-password screen after a request that failed"),
         [](ScreenDriver& d) {
             showRecoveryPage(d, new ForgotPasswordScreen);
             // The address goes into the field named email before sendCode is clicked, and 300 ms
             // are allowed for the request to return.
             typeInto(d, QStringLiteral("email"), QStringLiteral("student@korvani.test"));
             d.click(QStringLiteral("sendCode"));
             d.settle(300);
         }},
        {QStringLiteral("reset-password"), QStringLiteral("the reset-password screen for an address"),
         [](ScreenDriver& d) { showRecoveryPage(d, new ResetPasswordScreen(QStringLiteral("student@korvani.test"))); }},
        {QStringLiteral("reset-password-invalid"), QStringLiteral("the reset-password screen with the field messages"),
         [](ScreenDriver& d) {
             showRecoveryPage(d, new ResetPasswordScreen(QStringLiteral("student@korvani.test")));
             // A five-digit code and a seven-character password are typed before resetPassword is
             // clicked, and the screen is captured with no settle after the click.
             typeInto(d, QStringLiteral("code"), QStringLiteral("12345"));
             typeInto(d, QStringLiteral("newPassword"), QStringLiteral("secret1"));
             d.click(QStringLiteral("resetPassword"));
         }},
        {QStringLiteral("writing-pad"), QStringLiteral("the writing pad with ink, a snapped circle and a selection"),
         [](ScreenDriver& d) { showWritingPad(d, true); }},
        {QStringLiteral("latex-rich-text"), QStringLiteral("texts with inline and display TeX, wrapped and centred"),
         [](ScreenDriver& d) { showLatexRichText(d); }},
        {QStringLiteral("writing-pad-empty"), QStringLiteral("the writing pad just opened"),
         [](ScreenDriver& d) { showWritingPad(d, false); }},
        {QStringLiteral("figure-overlay"), QStringLiteral("question figures with labels: inline markup, a stored SVG, a PNG, a missing file"),
         [](ScreenDriver& d) { showFigureOverlays(d); }},
        {QStringLiteral("label-editor"), QStringLiteral("the figure-label editor with a label selected"),
         [](ScreenDriver& d) { showLabelEditor(d); }},
        {QStringLiteral("math-keyboard"), QStringLiteral("the math keyboard page with a formula typed on the keypad"),
         [](ScreenDriver& d) {
             // Nine keys are pressed in this order on the keypad, and the label under the field
             // shows the TeX they produce.
             showMathKeyboard(d, {QStringLiteral("key-open"), QStringLiteral("key-x"), QStringLiteral("key-plus"),
                                  QStringLiteral("key-1"), QStringLiteral("key-close"), QStringLiteral("key-squared"),
                                  QStringLiteral("key-minus"), QStringLiteral("key-3"), QStringLiteral("key-frac")});
         }},
        {QStringLiteral("math-keyboard-empty"), QStringLiteral("the math keyboard page just opened, with its hint"),
         [](ScreenDriver& d) { showMathKeyboard(d, {}); }},
        {QStringLiteral("math-keyboard-dialog"), QStringLiteral("the math keyboard dialog, reopened on a formula"),
         [](ScreenDriver& d) { showMathKeyboardDialog(d); }},
        {QStringLiteral("math-field-text"), QStringLiteral("formula fields beside the same formulas as question text"),
         [](ScreenDriver& d) { showMathFieldBesideText(d); }},
        {QStringLiteral("celebrations"), QStringLiteral("the six celebration animations, caught mid-run"),
         [](ScreenDriver& d) { showCelebrations(d); }},
        {QStringLiteral("question-bank"), QStringLiteral("the tutor's question bank, first course chosen"),
         [](ScreenDriver& d) { CourseBankScreens::showQuestionBank(d, CourseBankScreens::BankView::all); }},
        {QStringLiteral("question-bank-filtered"), QStringLiteral("the question bank filtered by a chapter"),
         [](ScreenDriver& d) { CourseBankScreens::showQuestionBank(d, CourseBankScreens::BankView::filtered); }},
        {QStringLiteral("question-bank-empty"), QStringLiteral("the question bank with no courses"),
         [](ScreenDriver& d) { CourseBankScreens::showQuestionBank(d, CourseBankScreens::BankView::noCourses); }},
        {QStringLiteral("question-form"), QStringLiteral("the course question form for a new question"),
         [](ScreenDriver& d) { CourseBankScreens::showQuestionForm(d, CourseBankScreens::FormView::newQuestion); }},
        {QStringLiteral("question-form-edit"), QStringLiteral("editing a multiple-choice question with six options"),
         [](ScreenDriver& d) { CourseBankScreens::showQuestionForm(d, CourseBankScreens::FormView::editChoice); }},
        {QStringLiteral("question-form-true-false"), QStringLiteral("editing a true/false question"),
         [](ScreenDriver& d) { CourseBankScreens::showQuestionForm(d, CourseBankScreens::FormView::trueFalse); }},
        {QStringLiteral("bulk-upload"), QStringLiteral("the bulk question upload, just opened"),
         [](ScreenDriver& d) { CourseBankScreens::showBulkUpload(d, false); }},
        {QStringLiteral("bulk-upload-preview"), QStringLiteral("the bulk upload with the sample parsed"),
         [](ScreenDriver& d) { CourseBankScreens::showBulkUpload(d, true); }},
        {QStringLiteral("bulk-sample-format"), QStringLiteral("the sample format dialog over the bulk upload"),
         [](ScreenDriver& d) { CourseBankScreens::showSampleFormat(d); }},
        {QStringLiteral("exams-tutor"), QStringLiteral("a batch's exams as the tutor sees them"),
         [](ScreenDriver& d) { CourseBankScreens::showExams(d, "TUTOR"); }},
        {QStringLiteral("exams-student"), QStringLiteral("a batch's exams as a student sees them, one completed"),
         [](ScreenDriver& d) { CourseBankScreens::showExams(d, "STUDENT"); }},
        {QStringLiteral("exams-mentor"), QStringLiteral("a batch's exams as a mentor sees them"),
         [](ScreenDriver& d) { CourseBankScreens::showExams(d, "MENTOR"); }},
        {QStringLiteral("exam-create"), QStringLiteral("the create-exam dialog with questions ticked"),
         [](ScreenDriver& d) { CourseBankScreens::showExamDialog(d, false); }},
        {QStringLiteral("exam-edit"), QStringLiteral("the edit-exam dialog of an exam"),
         [](ScreenDriver& d) { CourseBankScreens::showExamDialog(d, true); }},
        {QStringLiteral("ask-zubbly"), QStringLiteral("the math assistant's sheet before the first question"),
         [](ScreenDriver& d) { AssistantScreens::showSheet(d, AssistantScreens::SheetView::empty); }},
        {QStringLiteral("ask-zubbly-conversation"), QStringLiteral("the math assistant's sheet with answers and emoji"),
         [](ScreenDriver& d) { AssistantScreens::showSheet(d, AssistantScreens::SheetView::conversation); }},
        {QStringLiteral("ask-zubbly-suspended"), QStringLiteral("the math assistant's sheet after a non-math question"),
         [](ScreenDriver& d) { AssistantScreens::showSheet(d, AssistantScreens::SheetView::suspended); }},
        {QStringLiteral("ask-zubbly-limit"), QStringLiteral("the math assistant's sheet after ten doubts today"),
         [](ScreenDriver& d) { AssistantScreens::showSheet(d, AssistantScreens::SheetView::limit); }},
        {QStringLiteral("ask-zubbly-listening"), QStringLiteral("the math assistant's sheet while Hold Speak is held"),
         [](ScreenDriver& d) { AssistantScreens::showSheet(d, AssistantScreens::SheetView::listening); }},
        {QStringLiteral("assessments-manager"), QStringLiteral("the assessments manager on a grade, two cards expanded"),
         [](ScreenDriver& d) { AssessmentManagerScreens::show(d, AssessmentManagerScreens::View::questions); }},
        {QStringLiteral("assessments-manager-long"), QStringLiteral("the assessments manager on a grade of 400 questions"),
         [](ScreenDriver& d) { AssessmentManagerScreens::show(d, AssessmentManagerScreens::View::longList); }},
        {QStringLiteral("assessments-manager-submissions"), QStringLiteral("the finished placement tests, every band"),
         [](ScreenDriver& d) { AssessmentManagerScreens::show(d, AssessmentManagerScreens::View::submissions); }},
        {QStringLiteral("assessments-manager-empty"), QStringLiteral("the assessments manager on a grade without questions"),
         [](ScreenDriver& d) { AssessmentManagerScreens::show(d, AssessmentManagerScreens::View::emptyGrade); }},
        {QStringLiteral("exam-taking"), QStringLiteral("a timed exam four minutes in, one question answered"),
         [](ScreenDriver& d) { ExamScreens::showTaking(d, ExamScreens::TakingView::start); }},
        {QStringLiteral("exam-taking-short-answer"), QStringLiteral("a short answer with a formula inserted, submitting allowed"),
         [](ScreenDriver& d) { ExamScreens::showTaking(d, ExamScreens::TakingView::shortAnswer); }},
        {QStringLiteral("exam-taking-deadline"), QStringLiteral("a timed exam 47 seconds before its deadline"),
         [](ScreenDriver& d) { ExamScreens::showTaking(d, ExamScreens::TakingView::nearDeadline); }},
        {QStringLiteral("exam-taking-confirm"), QStringLiteral("the submit confirmation during its wait"),
         [](ScreenDriver& d) { ExamScreens::showTaking(d, ExamScreens::TakingView::confirmation); }},
        {QStringLiteral("exam-taking-submitted"), QStringLiteral("an exam opened again after submitting it"),
         [](ScreenDriver& d) { ExamScreens::showTaking(d, ExamScreens::TakingView::alreadySubmitted); }},
        {QStringLiteral("exam-results"), QStringLiteral("the submissions of an exam, graded and pending"),
         [](ScreenDriver& d) { ExamScreens::showResults(d, false); }},
        {QStringLiteral("exam-grade"), QStringLiteral("the grading dialog of a submission with short answers"),
         [](ScreenDriver& d) { ExamScreens::showResults(d, true); }},
    };
    // The full list is the entries above, followed by each module's entries in this fixed order,
    // which is also the order the catalogue lists them. Both function-local statics are
    // initialised once, on the first call.
    static const std::vector<ScreenEntry> all = [] {
        std::vector<ScreenEntry> entries = catalog;
        // Each module returns a fresh vector, so its entries are moved in rather than copied.
        for (ScreenEntry& entry : questionEditorEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : answerInputEntries(sampleFigure))
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : aiVariationEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : assessmentRunEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : scheduleEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : adminEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : usersBatchesEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : courseEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : chatEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : tutorialEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : courseworkEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : staffEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : exampleEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : studentEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : notesEntries())
            entries.push_back(std::move(entry));
        for (ScreenEntry& entry : worksheetEntries())
            entries.push_back(std::move(entry));
        return entries;
    }();
    // The vector lives until the program exits and is never changed after it is built, so
    // references and pointers into it stay valid.
    return all;
}

const ScreenEntry* findScreen(const QString& name)
{
    // A linear search in catalogue order. If two entries share a name the first one wins, and
    // nullptr means no entry has that name.
    for (const ScreenEntry& entry : screenCatalog()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}
