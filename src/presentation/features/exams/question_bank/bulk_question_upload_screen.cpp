/*
 * Builds the bulk upload page: a text area for pasted questions, a parse button, a preview list
 * that stays hidden until a parse yields questions, and a save button with a spinner inside it.
 * When a course record is given, chapter and topic dropdowns are added, and their choices go with
 * the course id as the filing of every parsed question. Parsing and uploading go through the owned
 * BulkUploadModel. The page reacts to its changed, uploaded and uploadFailed signals by updating
 * the save button, showing a message, or popping itself with true after a successful upload.
 */
#include "presentation/features/exams/question_bank/bulk_question_upload_screen.h"

#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/question_bank/bulk_preview_delegate.h"
#include "presentation/features/exams/question_bank/bulk_question_parser.h"
#include "presentation/features/exams/question_bank/sample_format_dialog.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/dropdown_field.h"
#include "widgets/icons.h"
#include "widgets/spinner.h"
#include "widgets/text_area_field.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Passed as the scaffold's maxWidth, so the form column stops growing at 960 however wide the
// window gets.
constexpr int uploadContentWidth = 960;

// A filled button of one colour with a white icon before its label.
QPushButton* filledButton(const QString& text, AppIcon icon, Accent accent, const QString& objectName)
{
    // The button has no parent here; it is parented when the caller adds it to a layout or gives
    // it a parent.
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFonts::font(TextRole::button));
    // The pixmap is drawn at 20, and the icon size below is set to the same 20, so Qt does not
    // rescale it.
    button->setIcon(QIcon(Icons::pixmap(icon, 20, AppColors::onAccent, 2.0)));
    button->setIconSize(QSize(20, 20));
    button->setMinimumHeight(48);
    Look::setButton(button, ButtonVariant::filled, ButtonShape::form, accent);
    return button;
}

// A thin rule across the page in the theme's edge colour.
class Divider : public QWidget {
public:
    // A fixed height of 1 keeps the rule one line thick whatever stretch the surrounding layout
    // hands out.
    Divider() { setFixedHeight(1); }

protected:
    // The colour is read from the theme on every paint, so a theme change shows on the next
    // repaint.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ThemeContextExtension(this).glassBorder()); }
};

} // namespace

// The preview model and delegate are parented to the page. The spinner is a child of the save
// button, so showUploading positions it in the button's own coordinates. m_chapter and m_topic
// stay null unless a course record is given.
BulkQuestionUploadScreen::BulkQuestionUploadScreen(const QString& courseId, const std::optional<CourseRecord>& course,
                                                   QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Bulk Upload Questions"),
                    .background = Background::window,
                    .strip = ScreenTitleBar::Strip::glass,
                    .maxWidth = uploadContentWidth},
                   parent),
      m_courseId(courseId), m_course(course),
      m_input(new TextAreaField(QString(), 0)),
      m_parse(filledButton(QStringLiteral("Parse && Preview"), AppIcon::preview, Accent::blue, QStringLiteral("parse"))),
      m_preview(new QWidget), m_previewHeading(new ThemedLabel(QString())), m_previewList(new CardListView),
      m_previewModel(new BulkPreviewModel(this)), m_previewDelegate(new BulkPreviewDelegate(this)),
      m_save(filledButton(QStringLiteral("Save All to Question Bank"), AppIcon::cloudUpload, Accent::emerald,
                          QStringLiteral("saveAll"))),
      m_saveSpinner(new Spinner(18, m_save))
{
    setObjectName(QStringLiteral("bulkQuestionUploadScreen"));
    auto* format = new QPushButton(QStringLiteral("Format"));
    format->setObjectName(QStringLiteral("format"));
    format->setFlat(true);
    format->setCursor(Qt::PointingHandCursor);
    format->setFont(AppFonts::font(TextRole::button));
    format->setIcon(QIcon(Icons::pixmap(AppIcon::helpOutline, 20, AppColors::primary, 2.0)));
    Look::setButton(format, ButtonVariant::text, ButtonShape::titleBar);
    // The format sample opens over this page and does not change any state here.
    connect(format, &QPushButton::clicked, this, [this] { SampleFormatDialog::open(this); });
    titleBar()->addAction(format);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, Spacing::sm, 0, Spacing::lg);
    column->setSpacing(14);

    // Without a course record there are no dropdowns. parseText then files every question with
    // empty chapter and topic strings through value_or.
    if (m_course) {
        m_chapter = new DropdownField(QStringLiteral("Chapter"));
        m_topic = new DropdownField(QStringLiteral("Topic (Optional)"));
        m_chapter->setObjectName(QStringLiteral("chapter"));
        m_topic->setObjectName(QStringLiteral("topic"));
        QList<std::pair<QString, QVariant>> chapters;
        // Each chapter's title is both its label and its value, so the selection below stores the
        // title.
        for (const SyllabusNode& chapter : m_course->syllabus())
            chapters.append({chapter.title(), chapter.title()});
        m_chapter->setItems(chapters, QVariant());
        // Picking a chapter clears the topic, because topics are listed per chapter, and then
        // refills the topic list for the new chapter.
        connect(m_chapter, &QComboBox::activated, this, [this](int index) {
            m_selectedChapter = m_chapter->itemData(index).toString();
            m_selectedTopic.reset();
            showTopics();
        });
        connect(m_topic, &QComboBox::activated, this, [this](int index) {
            m_selectedTopic = m_topic->itemData(index).toString();
        });
        auto* filing = new QHBoxLayout;
        filing->setSpacing(Spacing::md);
        filing->addWidget(m_chapter, 1);
        filing->addWidget(m_topic, 1);
        column->addLayout(filing);
        // The first call fills the topic list with no chapter chosen, and so disables it.
        showTopics();
    }

    auto* hint = new ThemedLabel(QStringLiteral("Paste your formatted questions below. Separate questions with \"---\"."),
                                 TextTone::text70);
    hint->setFont(AppFonts::font(TextRole::body));
    hint->setWordWrap(true);
    column->addWidget(hint);

    m_input->setObjectName(QStringLiteral("bulkInput"));
    m_input->editor()->setFont(AppFonts::font(TextRole::mono));
    m_input->editor()->setPlaceholderText(QStringLiteral("[TYPE] MCQ_SINGLE\n[QUESTION] Example question...\n..."));
    // No wrapping, so each pasted line of the format stays on one visual line.
    m_input->editor()->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_input->setMinimumHeight(140);
    // The text area takes stretch 1, and so does the preview below, so they share the spare height
    // once the preview is shown.
    column->addWidget(m_input, 1);
    column->addWidget(m_parse);
    connect(m_parse, &QPushButton::clicked, this, &BulkQuestionUploadScreen::parseText);

    m_previewHeading->setObjectName(QStringLiteral("previewHeading"));
    m_previewHeading->setFont(AppFonts::font(TextRole::heading));
    m_previewList->setObjectName(QStringLiteral("previewList"));
    m_previewList->setModel(m_previewModel);
    m_previewList->setCardDelegate(m_previewDelegate);
    m_previewList->setResizeMode(QListView::Adjust);
    m_previewList->setMinimumHeight(140);
    // The spinner stays hidden until showUploading(true) places it and shows it.
    m_saveSpinner->hide();
    connect(m_save, &QPushButton::clicked, this, &BulkQuestionUploadScreen::submitQuestions);
    // changed only reports the uploading flag, so this simply mirrors isUploading onto the save
    // button.
    connect(&m_model, &BulkUploadModel::changed, this, [this] { showUploading(m_model.isUploading()); });
    connect(&m_model, &BulkUploadModel::uploaded, this, [this] {
        MessageBar::showSuccess(this, QStringLiteral("Questions uploaded successfully!"));
        // The true result is what the question bank screen checks before refetching its questions.
        Navigator::of(this).pop(true);
    });
    connect(&m_model, &BulkUploadModel::uploadFailed, this, [this](const QString& message) {
        MessageBar::showError(this, message);
    });
    auto* preview = new QVBoxLayout(m_preview);
    preview->setContentsMargins(0, 0, 0, 0);
    preview->setSpacing(Spacing::sm);
    preview->addWidget(new Divider);
    preview->addWidget(m_previewHeading);
    preview->addWidget(m_previewList, 1);
    preview->addWidget(m_save);
    // The preview starts hidden; showPreview shows it only when a parse yields at least one
    // question.
    m_preview->hide();
    column->addWidget(m_preview, 1);

    auto* content = new QWidget;
    content->setLayout(column);
    setBody(content);
}

void BulkQuestionUploadScreen::showTopics()
{
    // m_topic is set only when m_course holds a record, so this guard also protects the m_course
    // dereference below.
    if (!m_topic)
        return;
    const QList<SyllabusNode> topics = m_course->topicsOf(m_selectedChapter);
    QList<std::pair<QString, QVariant>> items;
    for (const SyllabusNode& topic : topics)
        items.append({topic.title(), topic.title()});
    // After a chapter change m_selectedTopic has just been reset, so no topic is preselected.
    m_topic->setItems(items, m_selectedTopic ? QVariant(*m_selectedTopic) : QVariant());
    // Topics stay disabled until a chapter is picked.
    m_topic->setEnabled(m_selectedChapter.has_value());
}

void BulkQuestionUploadScreen::parseText()
{
    // The filing is the course id, chapter and topic; a missing chapter or topic becomes an empty
    // string. Each parse replaces the previous result entirely.
    m_model.parse(m_input->text(),
                  {m_courseId, m_selectedChapter.value_or(QString()), m_selectedTopic.value_or(QString())});
    // The preview is refreshed even on an empty parse, so an earlier preview is hidden rather than
    // left showing stale questions.
    showPreview();
    // For example, three parsed questions give "Parsed 3 questions successfully!"; zero gives the
    // format warning instead.
    if (!m_model.parsedQuestions().isEmpty())
        MessageBar::showSuccess(this,
                                QStringLiteral("Parsed %1 questions successfully!").arg(m_model.parsedQuestions().size()));
    else
        MessageBar::showWarning(this, QStringLiteral("Could not parse any questions. Check format."));
}

void BulkQuestionUploadScreen::showPreview()
{
    m_previewModel->setQuestions(m_model.parsedQuestions());
    m_previewHeading->setText(QStringLiteral("Preview (%1 Questions)").arg(m_model.parsedQuestions().size()));
    // Hidden when empty, so the save button is out of reach until a parse succeeds.
    m_preview->setVisible(!m_model.parsedQuestions().isEmpty());
}

void BulkQuestionUploadScreen::showUploading(bool uploading)
{
    m_save->setEnabled(!uploading);
    m_save->setText(uploading ? QStringLiteral("Uploading...") : QStringLiteral("Save All to Question Bank"));
    // The icon is removed while uploading, and the spinner is placed where it stood.
    m_save->setIcon(uploading ? QIcon() : QIcon(Icons::pixmap(AppIcon::cloudUpload, 20, AppColors::onAccent, 2.0)));
    // The small spinner stands before the label, where the icon was.
    const int labelWidth = m_save->fontMetrics().horizontalAdvance(m_save->text());
    // The label width is measured from the text just set, so "Uploading..." is what gets measured.
    // For example, a 300-wide button, a 100-wide label and an 18-wide spinner give x = (300 - 100)
    // / 2 - 18 - 10 = 72. That puts the spinner 10 to the left of the centred label.
    m_saveSpinner->move((m_save->width() - labelWidth) / 2 - m_saveSpinner->width() - 10,
                        (m_save->height() - m_saveSpinner->height()) / 2);
    // The spinner is shown only after it has been moved, so it never appears at a stale position.
    m_saveSpinner->setVisible(uploading);
}

void BulkQuestionUploadScreen::submitQuestions()
{
    // The model silently ignores an empty list, so the warning has to come from here.
    if (m_model.parsedQuestions().isEmpty()) {
        MessageBar::showWarning(this, QStringLiteral("No questions to upload!"));
        return;
    }
    // The model also ignores this call while an upload is running, even though the save button is
    // then disabled.
    m_model.upload();
}
