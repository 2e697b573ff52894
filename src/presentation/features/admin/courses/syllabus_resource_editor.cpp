/*
 * Builds and runs the dialog that edits one syllabus node's videos, slides and practice questions,
 * all held in `m_resources`. The constructor makes three tab pages with `scrolling`, which hands
 * back each page's row layout, and then draws every tab once. Each render clears its layout and
 * rebuilds the rows through `listRows`. The buttons on a row act on `m_resources` by index and
 * then redraw their tab. The add and edit forms come from `formDialog`, and a form closes only
 * when the matching `submit…` call on `m_resources` returns true. The slide form owns a
 * `SlideImageUpload` whose `changed` signal redraws the preview and the image button, while the
 * video preview and the question editor are pushed as pages on `m_opener`.
 */
#include "presentation/features/admin/courses/syllabus_resource_editor.h"

#include "core/text/outside_text.h"
#include "domain/youtube_links.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "presentation/features/admin/courses/slide_picture_view.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/dialog_button_row.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/page_over_dialog.h"
#include "widgets/network_image_loader.h"
#include "widgets/slice_loader.h"
#include "widgets/spinner.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

// Upload failures of slide pictures are written here, at debug level only.
Q_LOGGING_CATEGORY(resourceLog, "korvani.syllabus")

SlideImageUpload::SlideImageUpload(QString imagePath, QObject* parent) : QObject(parent), m_imagePath(std::move(imagePath)) {}

// The path changes only when the upload succeeds; while it runs, `m_isUploading` is true and
// `changed` lets the slide form disable its image button.
void SlideImageUpload::upload(const PickedFile& file)
{
    // A file that could not be read is only logged: no flag is set and no `changed` is emitted, so
    // the form stays as it was.
    if (!file.error.isEmpty()) {
        qCDebug(resourceLog).noquote() << "Upload error:" << file.error;
        return;
    }
    m_isUploading = true;
    Q_EMIT changed();
    m_client.upload(file.bytes, file.name).then(this, [this](const ApiResult<FileUploadReply>& result) {
        m_isUploading = false;
        // The path is taken only from a good reply whose JSON holds `fileUrl` as a string. A good
        // reply without it, or any failure other than a refusal, is logged, and a refusal is
        // dropped silently. In every one of these cases the old path stays.
        if (result.ok() && result.value().json().value(QLatin1String("fileUrl")).isString())
            m_imagePath = result.value().fileUrl();
        else if (result.ok() || !result.error().isRefused())
            qCDebug(resourceLog).noquote() << "Upload error:" << (result.ok() ? QStringLiteral("the reply has no fileUrl")
                                                                                : result.error().detail);
        // Emitted on every outcome, so the spinner is hidden and the button enabled again even
        // when the path is unchanged.
        Q_EMIT changed();
    });
}

namespace {

// A slide's picture in its row, and in the slide dialog.
constexpr int thumbnailSide = 40;
// The height of the slide form's preview, which is as wide as the form.
constexpr int previewHeight = 120;

// A tab page with the add button right-aligned on top and a frameless scroll area below it. The
// layout for the rows is returned through `rows` and belongs to the scroll area's holder widget.
// `listRows` later searches that holder (`rows->parentWidget()`) for the tab's previous loader.
QWidget* scrolling(QVBoxLayout*& rows, QPushButton* add)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, Spacing::sm, 0, 0);
    auto* top = new QHBoxLayout;
    top->addStretch();
    Look::setButton(add, ButtonVariant::text, ButtonShape::compact);
    top->addWidget(add);
    column->addLayout(top);
    auto* holder = new QWidget;
    rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, Spacing::xs, 0);
    rows->setSpacing(Spacing::xs);
    auto* scroll = new QScrollArea;
    // The holder is stretched to the viewport's width, so the rows fill the tab across and scroll
    // only up and down.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Look::setSurface(scroll, Surface::clear);
    Look::setSurface(holder, Surface::clear);
    scroll->setWidget(holder);
    // Stretch factor 1 gives the scroll area all the height left under the add button.
    column->addWidget(scroll, 1);
    return page;
}

// Empties a tab before it is drawn again; spacer items, such as the stretch from `listRows`, are
// deleted at once with their layout item.
void clear(QVBoxLayout* rows)
{
    // Later: the row whose button asked for this redraw is still handling its click.
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden now so the old rows vanish in the same pass, even though they are deleted
            // only later.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

ThemedLabel* emptyLine(const QString& text)
{
    // The grey, centred line shown in a tab that has no entries.
    auto* label = new ThemedLabel(text, TextTone::text60);
    label->setObjectName(QStringLiteral("emptyText"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A row's icon button; `danger` colours the icon for delete actions.
IconButton* rowButton(AppIcon icon, const QString& tip, const QString& name, bool danger = false)
{
    auto* resourceButton = new IconButton(icon, IconButton::regular, tip);
    resourceButton->setObjectName(name);
    if (danger)
        resourceButton->setIconColor(AppColors::danger);
    return resourceButton;
}

// A small dialog with a title, fields and "Cancel" / "OK"; `ok` decides whether it closes.
QDialog* formDialog(const QString& title, QVBoxLayout*& fields, QPushButton*& ok)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("resourceItemDialog"));
    dialog->setWindowTitle(title);
    dialog->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    auto* heading = new ThemedLabel(title);
    heading->setObjectName(QStringLiteral("title"));
    heading->setFont(AppFonts::font(FontTokens::dialogTitle));
    layout->addWidget(heading);
    fields = new QVBoxLayout;
    fields->setSpacing(Spacing::sm);
    layout->addLayout(fields);
    auto* buttons = new DialogButtonRow(dialog);
    ok = buttons->addButton(QStringLiteral("OK"), QStringLiteral("ok"));
    layout->addLayout(buttons);
    return dialog;
}

// The small amber badge of a question kept for classwork: a lock and "Classwork (Teacher Only)".
QWidget* classworkBadge()
{
    auto* badge = new QWidget;
    badge->setObjectName(QStringLiteral("classworkBadge"));
    // A plain QWidget paints a style-sheet background only with this attribute, so without it the
    // amber tint would not show.
    badge->setAttribute(Qt::WA_StyledBackground);
    Look::setSurface(badge, Surface::tint, Accent::amber);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(Spacing::xs, Spacing::xxs, Spacing::xs, Spacing::xxs);
    row->setSpacing(Spacing::xxs);
    auto* lock = new IconView(AppIcon::lock, 14);
    lock->setObjectName(QStringLiteral("classworkLock"));
    lock->setIconColor(AppColors::amber);
    row->addWidget(lock);
    auto* label = new QLabel(QStringLiteral("Classwork (Teacher Only)"));
    label->setObjectName(QStringLiteral("classworkText"));
    label->setFont(AppFonts::font(FontTokens::tinyLabel));
    Look::setTextColor(label, AppColors::amber);
    row->addWidget(label);
    return badge;
}

// Returns nothing when the file dialog is cancelled (empty path); otherwise the read file, whose
// `error` is checked by `SlideImageUpload::upload`.
std::optional<PickedFile> pickImageFile(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Choose Image"), QString(),
                                                      QStringLiteral("Images (*.bmp *.gif *.jpeg *.jpg *.png *.webp)"));
    if (path.isEmpty())
        return std::nullopt;
    return PickedFile::read(path);
}

} // namespace

// `m_resources` is built from the node, so edits stay in the dialog until the caller reads
// `resources()`. The image picker is the file dialog unless a test replaces it, and the parent
// becomes the screen that pages are pushed on.
SyllabusResourceEditor::SyllabusResourceEditor(const SyllabusNode& node, int grade, QWidget* parent)
    : QDialog(parent), m_resources(node), m_grade(grade), m_tabs(new QTabWidget), m_pickImage(pickImageFile),
      m_opener(parent)
{
    setObjectName(QStringLiteral("syllabusResourceEditor"));
    // The node's title is cut once and used for both the window title and the heading.
    const QString nodeTitle = OutsideText::cut(node.title(), OutsideText::lineChars);
    setWindowTitle(QStringLiteral("Resources: ") + nodeTitle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::sm);
    auto* header = new QHBoxLayout;
    auto* title = new ThemedLabel(QStringLiteral("Resources: ") + nodeTitle);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFonts::font(FontTokens::dialogTitle));
    title->setMinimumWidth(0);
    // With an Ignored width and a minimum of 0, a long title shrinks with the header instead of
    // widening the dialog.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(title, 1);
    auto* close = rowButton(AppIcon::cross, QStringLiteral("Close"), QStringLiteral("close"));
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    layout->addLayout(header);

    auto* addVideo = new QPushButton(QStringLiteral("Add Video"));
    addVideo->setObjectName(QStringLiteral("addVideo"));
    connect(addVideo, &QPushButton::clicked, this, [this] { editVideo(); });
    auto* addSlide = new QPushButton(QStringLiteral("Add Slide"));
    addSlide->setObjectName(QStringLiteral("addSlide"));
    connect(addSlide, &QPushButton::clicked, this, [this] { editSlide(); });
    auto* addQuestion = new QPushButton(QStringLiteral("Create Question"));
    addQuestion->setObjectName(QStringLiteral("createQuestion"));
    connect(addQuestion, &QPushButton::clicked, this, [this] { editQuestion(); });
    // `scrolling` sets `m_videoRows`, `m_slideRows` and `m_questionRows` through its reference, so
    // these calls must come before the first render.
    m_tabs->addTab(scrolling(m_videoRows, addVideo), QStringLiteral("Videos"));
    m_tabs->addTab(scrolling(m_slideRows, addSlide), QStringLiteral("Slides"));
    m_tabs->addTab(scrolling(m_questionRows, addQuestion), QStringLiteral("Practice"));
    layout->addWidget(m_tabs, 1);

    auto* buttons = new DialogButtonRow(this);
    QPushButton* save = buttons->addButton(QStringLiteral("Save Resources"), QStringLiteral("saveResources"));
    // Saving only accepts the dialog; the caller then reads the edited lists from `resources()`.
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(buttons);

    // Only with a parent is the dialog sized to its window, 85% wide and 80% high: a 1200×800
    // window gives 1020×640.
    if (parent) {
        const QWidget* window = parent->window();
        resize(int(window->width() * 0.85), int(window->height() * 0.8));
    }
    renderVideos();
    renderSlides();
    renderQuestions();
}

void SyllabusResourceEditor::renderVideos()
{
    // The empty line is added before `listRows`, so it sits above the stretch. With zero videos,
    // `listRows` builds no rows but still adds that stretch.
    clear(m_videoRows);
    const QList<SyllabusVideo>& videos = m_resources.videos();
    if (videos.isEmpty())
        m_videoRows->addWidget(emptyLine(QStringLiteral("No videos added.")));
    listRows(m_videoRows, QStringLiteral("videoRows"), int(videos.size()), [this](int i) { return videoRow(i); });
}

// Every row's buttons capture its index `i`. Each removal or edit redraws the whole tab, so the
// captured indices always match the list's current order.
QWidget* SyllabusResourceEditor::videoRow(qsizetype i)
{
    const QList<SyllabusVideo>& videos = m_resources.videos();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("videoRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* mark = new IconView(AppIcon::playCircle, 24);
    mark->setIconColor(AppColors::danger);
    line->addWidget(mark);
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    // Titles and URLs are cut to one line's length, and Ignored widths let them shrink rather than
    // push the buttons out of view.
    auto* title = new ThemedLabel(OutsideText::cut(videos[i].title(), OutsideText::lineChars));
    title->setFont(AppFonts::font(TextRole::label));
    title->setMinimumWidth(0);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* url = new ThemedLabel(OutsideText::cut(videos[i].url(), OutsideText::lineChars), TextTone::text60);
    url->setMinimumWidth(0);
    url->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    url->setFont(AppFonts::font(TextRole::caption));
    text->addWidget(title);
    text->addWidget(url);
    line->addLayout(text, 1);
    auto* watch = rowButton(AppIcon::play, QStringLiteral("Watch Video"), QStringLiteral("watchVideo"));
    connect(watch, &QAbstractButton::clicked, this, [this, i] { watchVideo(i); });
    auto* edit = rowButton(AppIcon::pencil, QStringLiteral("Edit"), QStringLiteral("editVideo"));
    connect(edit, &QAbstractButton::clicked, this, [this, i] { editVideo(i); });
    auto* remove = rowButton(AppIcon::bin, QStringLiteral("Delete"), QStringLiteral("removeVideo"), true);
    // A video is removed at once, with no confirmation, and the tab is redrawn so later rows take
    // their new indices.
    connect(remove, &QAbstractButton::clicked, this, [this, i] {
        m_resources.removeVideo(i);
        renderVideos();
    });
    line->addWidget(watch);
    line->addWidget(edit);
    line->addWidget(remove);
    return row;
}

void SyllabusResourceEditor::renderSlides()
{
    clear(m_slideRows);
    const QList<SyllabusSlide>& slides = m_resources.slides();
    if (slides.isEmpty())
        m_slideRows->addWidget(emptyLine(QStringLiteral("No slides added.")));
    listRows(m_slideRows, QStringLiteral("slideRows"), int(slides.size()), [this](int i) { return slideRow(i); });
}

QWidget* SyllabusResourceEditor::slideRow(qsizetype i)
{
    const QList<SyllabusSlide>& slides = m_resources.slides();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("slideRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // A slide without an image gets an icon at thumbnail size, so text columns line up with rows
    // that show a picture.
    if (slides[i].image().isEmpty()) {
        auto* mark = new IconView(AppIcon::slideshow, 24);
        mark->setIconColor(AppColors::pink);
        mark->setFixedSize(thumbnailSide, thumbnailSide);
        line->addWidget(mark);
    } else {
        // The picture itself, cropped to fill; an image icon when it cannot be loaded.
        auto* thumbnail = new SlidePictureView(slides[i].image(), AppIcon::image);
        thumbnail->setObjectName(QStringLiteral("slideThumbnail"));
        thumbnail->setFixedSize(thumbnailSide, thumbnailSide);
        line->addWidget(thumbnail);
    }
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    auto* title = new ThemedLabel(OutsideText::cut(slides[i].title(), OutsideText::lineChars));
    title->setFont(AppFonts::font(TextRole::label));
    title->setMinimumWidth(0);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Only the content's first line is shown: "Intro\nDetails" becomes "Intro".
    auto* content = new ThemedLabel(OutsideText::cut(slides[i].content().section(QLatin1Char('\n'), 0, 0), OutsideText::lineChars),
                                    TextTone::text60);
    content->setFont(AppFonts::font(TextRole::caption));
    content->setMinimumWidth(0);
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->addWidget(title);
    text->addWidget(content);
    line->addLayout(text, 1);
    auto* edit = rowButton(AppIcon::pencil, QStringLiteral("Edit"), QStringLiteral("editSlide"));
    connect(edit, &QAbstractButton::clicked, this, [this, i] { editSlide(i); });
    auto* remove = rowButton(AppIcon::bin, QStringLiteral("Delete"), QStringLiteral("removeSlide"), true);
    // Like videos, a slide is removed without asking.
    connect(remove, &QAbstractButton::clicked, this, [this, i] {
        m_resources.removeSlide(i);
        renderSlides();
    });
    line->addWidget(edit);
    line->addWidget(remove);
    return row;
}

void SyllabusResourceEditor::renderQuestions()
{
    clear(m_questionRows);
    const QList<AssessmentQuestion>& questions = m_resources.practiceQuestions();
    // The count heading is always the first item, even at zero ("Practice Questions (0):"), and is
    // rebuilt with every render.
    auto* count = new ThemedLabel(QStringLiteral("Practice Questions (") + QString::number(questions.size()) + QStringLiteral("):"));
    count->setObjectName(QStringLiteral("questionCount"));
    count->setFont(AppFonts::font(TextRole::label));
    m_questionRows->addWidget(count);
    if (questions.isEmpty())
        m_questionRows->addWidget(emptyLine(QStringLiteral("No practice questions added for this topic yet.")));
    listRows(m_questionRows, QStringLiteral("questionRows"), int(questions.size()), [this](int i) { return questionRow(i); });
}

QWidget* SyllabusResourceEditor::questionRow(qsizetype i)
{
    const QList<AssessmentQuestion>& questions = m_resources.practiceQuestions();
    const AssessmentQuestion& question = questions[i];
    // A classwork question gets both the amber badge and the " • Reserved for Classwork" suffix on
    // its meta line.
    const bool classwork = SyllabusResources::isClasswork(question);
    // A card of glass per question.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("questionRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    Look::setSurface(row, Surface::glassBox);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Spacing::md, Spacing::sm, Spacing::xs, Spacing::sm);
    auto* text = new QVBoxLayout;
    text->setSpacing(Spacing::xxs);
    if (classwork)
        text->addWidget(classworkBadge(), 0, Qt::AlignLeft);
    // The text is cut to an eighth of a page's characters and then clipped to two wrapped lines
    // plus 2 pixels.
    auto* body = new ThemedLabel(OutsideText::cut(question.questionText(), OutsideText::pageChars / 8));
    body->setObjectName(QStringLiteral("questionText"));
    body->setWordWrap(true);
    body->setMaximumHeight(2 * body->fontMetrics().lineSpacing() + 2);
    text->addWidget(body);
    auto* meta = new ThemedLabel(QStringLiteral("Type: ") + question.typeText() + QStringLiteral(" | Marks: ")
                                     + QString::number(question.marks())
                                     + (classwork ? QStringLiteral(" • Reserved for Classwork") : QString()),
                                 TextTone::text60);
    meta->setObjectName(QStringLiteral("questionMeta"));
    meta->setFont(AppFonts::font(TextRole::caption));
    text->addWidget(meta);
    line->addLayout(text, 1);
    auto* edit = rowButton(AppIcon::pencil, QStringLiteral("Edit Question"), QStringLiteral("editQuestion"));
    connect(edit, &QAbstractButton::clicked, this, [this, i] { editQuestion(i); });
    auto* remove = rowButton(AppIcon::bin, QStringLiteral("Delete Question"), QStringLiteral("deleteQuestion"), true);
    connect(remove, &QAbstractButton::clicked, this, [this, i] { deleteQuestion(i); });
    line->addWidget(edit);
    line->addWidget(remove);
    return row;
}

// A new loader replaces the tab's old one. If the old loader had built 60 of 200 rows and one
// entry is deleted, the new loader builds at least 60 of the 199 rows at once.
void SyllabusResourceEditor::listRows(QVBoxLayout* rows, const QString& name, int count, std::function<QWidget*(int)> build)
{
    // The list made again after an edit keeps as many rows as the one it replaces.
    SliceLoader* previous = rows->parentWidget()->findChild<SliceLoader*>(name, Qt::FindDirectChildrenOnly);
    const int built = previous ? previous->builtRows() : 0;
    delete previous;
    auto* loader = new SliceLoader(rows, count, std::move(build));
    loader->setObjectName(name);
    loader->buildAtLeast(built);
    // The stretch keeps the rows at the top of the tab; `clear` removes it before the next render.
    rows->addStretch();
}

void SyllabusResourceEditor::editVideo(std::optional<qsizetype> index)
{
    // `value` gives a default video when the index is out of range, so the form then opens empty.
    const SyllabusVideo video = index ? m_resources.videos().value(*index) : SyllabusVideo();
    QVBoxLayout* fields = nullptr;
    QPushButton* ok = nullptr;
    QDialog* dialog = formDialog(index ? QStringLiteral("Edit Video") : QStringLiteral("Add Video"), fields, ok);
    auto* title = new TextField(QStringLiteral("Video Title"));
    title->setObjectName(QStringLiteral("videoTitle"));
    title->setText(video.title());
    auto* url = new TextField(QStringLiteral("Video URL"));
    url->setObjectName(QStringLiteral("videoUrl"));
    url->setText(video.url());
    fields->addWidget(title);
    fields->addWidget(url);
    // One submit serves the OK button and Return in either field. When `submitVideo` refuses, the
    // form stays open with what was typed and the tab is not redrawn.
    auto submit = [this, dialog, title, url, index] {
        if (m_resources.submitVideo(title->text(), url->text(), index)) {
            dialog->accept();
            renderVideos();
        }
    };
    // The form is the context of every connection, so they end when the form goes.
    connect(ok, &QPushButton::clicked, dialog, submit);
    connect(title->lineEdit(), &QLineEdit::returnPressed, dialog, submit);
    connect(url->lineEdit(), &QLineEdit::returnPressed, dialog, submit);
    Dialogs::show(this, dialog);
}

void SyllabusResourceEditor::watchVideo(qsizetype index)
{
    const SyllabusVideo video = m_resources.videos().value(index);
    const std::optional<QString> id = YoutubeLinks::syllabusVideoId(video.url());
    // An address with no YouTube id shows an error bar and opens no page.
    if (!id) {
        MessageBar::showError(this, QStringLiteral("Invalid YouTube URL"));
        return;
    }
    // The player is pushed on the opener's navigator, with "Video Preview" as the title when the
    // video has none.
    PageOverDialog::push(
        m_opener, this,
        new VideoPlayerScreen(*id, video.title().isEmpty() ? QStringLiteral("Video Preview") : video.title()));
}

void SyllabusResourceEditor::editSlide(std::optional<qsizetype> index)
{
    const SyllabusSlide slide = index ? m_resources.slides().value(*index) : SyllabusSlide();
    QVBoxLayout* fields = nullptr;
    QPushButton* ok = nullptr;
    QDialog* dialog = formDialog(index ? QStringLiteral("Edit Slide") : QStringLiteral("Add Slide"), fields, ok);
    auto* title = new TextField(QStringLiteral("Slide Title"));
    title->setObjectName(QStringLiteral("slideTitle"));
    title->setText(slide.title());
    auto* content = new TextAreaField(QStringLiteral("Slide Content"), 4);
    content->setObjectName(QStringLiteral("slideContent"));
    content->setText(slide.content());
    // The upload starts from the slide's current image and is owned by the form, so an unchanged
    // image is submitted as it was.
    auto* upload = new SlideImageUpload(slide.image(), dialog);
    // The preview: the picture of the path, 120 pixels high and as wide as the dialog.
    auto* preview = new QWidget;
    preview->setObjectName(QStringLiteral("slidePreview"));
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    // Shared by every copy of `showImage`, so the preview picture is rebuilt only when the path
    // really changes, not each time the upload flag flips.
    auto shownPath = std::make_shared<QString>();
    // The image button: its icon, a small spinner in its place while uploading, and its text.
    auto* image = new QPushButton;
    image->setObjectName(QStringLiteral("uploadImage"));
    Look::setButton(image, ButtonVariant::tonal, ButtonShape::compact);
    // The icon, spinner and text live in a layout inside the button itself.
    auto* imageRow = new QHBoxLayout(image);
    imageRow->setContentsMargins(Spacing::sm, Spacing::xs, Spacing::md, Spacing::xs);
    imageRow->setSpacing(Spacing::xs);
    auto* imageIcon = new IconView(AppIcon::image, 18);
    imageIcon->setObjectName(QStringLiteral("uploadIcon"));
    imageIcon->setIconColor(AppColors::primary);
    auto* spinner = new Spinner(16);
    spinner->setObjectName(QStringLiteral("uploadSpinner"));
    spinner->setColor(AppColors::primary);
    spinner->setFixedSize(18, 18);
    auto* imageText = new ThemedLabel(QString(), TextTone::primary);
    imageText->setObjectName(QStringLiteral("uploadText"));
    imageText->setFont(AppFonts::font(TextRole::button));
    for (QWidget* part : {static_cast<QWidget*>(imageIcon), static_cast<QWidget*>(spinner), static_cast<QWidget*>(imageText)}) {
        // Mouse events pass through the parts, so any click anywhere on the button reaches the
        // button.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        imageRow->addWidget(part);
    }
    auto showImage = [upload, preview, previewLayout, shownPath, image, imageIcon, spinner, imageText] {
        const QString path = upload->imagePath();
        if (path != *shownPath) {
            *shownPath = path;
            while (QLayoutItem* item = previewLayout->takeAt(0)) {
                // Unlike in `clear`, the old picture is deleted at once, because no handler of its
                // own is running.
                delete item->widget();
                delete item;
            }
            if (!path.isEmpty()) {
                auto* picture = new SlidePictureView(path, AppIcon::brokenImage);
                picture->setFixedHeight(previewHeight);
                previewLayout->addWidget(picture);
            }
        }
        // The preview is shown only while there is a path; the spinner replaces the icon during an
        // upload.
        preview->setVisible(!path.isEmpty());
        imageIcon->setVisible(!upload->isUploading());
        spinner->setVisible(upload->isUploading());
        imageText->setText(path.isEmpty() ? QStringLiteral("Upload Image") : QStringLiteral("Change Image"));
        // Disabled during an upload, so no second upload can start on top of the first.
        image->setEnabled(!upload->isUploading());
        // The button has no text of its own, so its minimum size is taken from the inner row to
        // keep the label from being cut.
        image->setMinimumSize(image->layout()->sizeHint());
    };
    showImage();
    connect(upload, &SlideImageUpload::changed, dialog, showImage);
    // A cancelled picker returns nothing, and then no upload starts.
    connect(image, &QPushButton::clicked, dialog, [this, upload, dialog] {
        if (const std::optional<PickedFile> file = m_pickImage(dialog))
            upload->upload(*file);
    });
    fields->addWidget(title);
    fields->addWidget(content);
    fields->addWidget(preview);
    fields->addWidget(image, 0, Qt::AlignLeft);
    // The image path is read at submit time, so submitting during an upload keeps the path as it
    // was before. Return submits only from the title field; the multi-line content area is left
    // out.
    auto submit = [this, dialog, title, content, upload, index] {
        if (m_resources.submitSlide(title->text(), content->text(), upload->imagePath(), index)) {
            dialog->accept();
            renderSlides();
        }
    };
    connect(ok, &QPushButton::clicked, dialog, submit);
    connect(title->lineEdit(), &QLineEdit::returnPressed, dialog, submit);
    Dialogs::show(this, dialog);
}

void SyllabusResourceEditor::editQuestion(std::optional<qsizetype> index)
{
    // Empty for a new question; an index that is out of range gives a default question.
    std::optional<AssessmentQuestion> existing;
    if (index)
        existing = m_resources.practiceQuestions().value(*index);
    PageOverDialog::push(m_opener, this, new AssessmentQuestionFormScreen(m_grade, existing, true))
        .then(this, [this, index](const QVariant& result) {
            // Nothing when the editor was left without saving.
            const QList<AssessmentQuestion> answer = result.value<QList<AssessmentQuestion>>();
            // The list and the index go to `m_resources` as they are, and the tab is redrawn
            // whatever the answer.
            m_resources.takePracticeAnswer(answer, index);
            renderQuestions();
        });
}

void SyllabusResourceEditor::deleteQuestion(qsizetype index)
{
    // Questions, unlike videos and slides, are removed only after this confirmation.
    Dialogs::confirm(this, {.title = QStringLiteral("Delete Question"),
                            .message = QStringLiteral("Are you sure you want to delete this practice question?"),
                            .confirmLabel = QStringLiteral("Delete"), .destructive = true})
        .then(this, [this, index](bool confirmed) {
            // A cancelled confirmation leaves the list and the tab untouched.
            if (!confirmed)
                return;
            m_resources.removePracticeQuestion(index);
            renderQuestions();
        });
}
