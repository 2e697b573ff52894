/*
 * Shows the question's figure in a card, with a preview above two buttons. The section rebuilds
 * the preview from the model whenever the model emits figureChanged. refresh compares the model's
 * image and SVG flag with the last shown values, and replaces the preview only when they differ or
 * when the preview's presence no longer matches the image. Button texts and visibility are updated
 * on every call. Choosing a file and removing the figure are delegated to the model. Editing
 * labels pushes a dialog through the navigator and writes its result back to the model.
 */
#include "presentation/features/exams/editor/question_figure_section.h"

#include "widgets/theme/metrics.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "widgets/svg_label_editor_dialog.h"
#include "widgets/svg_label_overlay.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QuestionFigureSection::QuestionFigureSection(QuestionEditorModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_layout(new QVBoxLayout),
      m_choose(EditorLook::outlinedButton(AppIcon::upload, QString())),
      m_labels(EditorLook::outlinedButton(AppIcon::label, QString()))
{
    auto* card = new EditorCard;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    card->body()->setSpacing(Spacing::sm);
    card->body()->addWidget(EditorLook::heading(QStringLiteral("Question Image / SVG (Optional)")));
    m_layout->setContentsMargins(0, 0, 0, 0);
    card->body()->addLayout(m_layout);

    m_choose->setObjectName(QStringLiteral("chooseFigure"));
    m_labels->setObjectName(QStringLiteral("editLabels"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing::sm);
    buttons->addWidget(m_choose, 1);
    buttons->addWidget(m_labels, 1);
    card->body()->addLayout(buttons);

    // The model runs the upload; this button's text and enabled state follow through refresh.
    connect(m_choose, &QPushButton::clicked, this, [this] { m_model.pickAndUploadQuestionFile(); });
    connect(m_labels, &QPushButton::clicked, this, &QuestionFigureSection::editLabels);
    connect(&m_model, &QuestionEditorModel::figureChanged, this, &QuestionFigureSection::refresh);
    // The first call shows whatever figure the model already holds.
    refresh();
}

void QuestionFigureSection::refresh()
{
    const QString& image = m_model.questionImage();
    // The third test also triggers a rebuild when a preview exists for an empty image, or is
    // missing for a non-empty one.
    if (image != m_shownImage || m_model.isSvg() != m_shownSvg || (m_preview == nullptr) != image.isEmpty()) {
        if (m_preview) {
            // The old preview is hidden at once because deleteLater only destroys it once control
            // returns to the event loop.
            m_preview->hide();
            m_preview->deleteLater();
            m_preview = nullptr;
        }
        if (!image.isEmpty()) {
            m_preview = new QWidget;
            m_preview->setObjectName(QStringLiteral("figurePreview"));
            m_preview->setFixedSize(200, 120);
            auto* figure = renderImageOrSvg(image, m_model.isSvg(), m_preview, FigureView::editorLook());
            figure->setGeometry(0, 0, 200, 120);
            auto* remove = EditorLook::iconButton(AppIcon::cross, AppColors::danger,
                                                  QStringLiteral("Remove figure"), 28);
            remove->setParent(m_preview);
            remove->setObjectName(QStringLiteral("removeFigure"));
            // Places the 28-pixel remove button in the preview's top-right corner, at x = 200 - 28
            // = 172.
            remove->move(200 - 28, 0);
            // Removal goes to the model; the preview disappears when refresh next sees an empty
            // image.
            connect(remove, &QToolButton::clicked, this, [this] { m_model.removeFigure(); });
            m_layout->addWidget(m_preview, 0, Qt::AlignHCenter);
        }
        m_shownImage = image;
        m_shownSvg = m_model.isSvg();
    }
    // While an upload runs, the choose button shows progress and is disabled, so a second upload
    // cannot start from it.
    const bool uploading = m_model.isUploadingImage();
    m_choose->setText(uploading ? QStringLiteral("Uploading...") : QStringLiteral("Choose SVG or Image File"));
    m_choose->setEnabled(!uploading);
    m_labels->setText(QStringLiteral("Edit Labels (") + QString::number(m_model.svgLabels().size()) + QLatin1Char(')'));
    // The label count is always written, but the button is shown only for a non-empty SVG figure.
    m_labels->setVisible(!image.isEmpty() && m_model.isSvg());
}

void QuestionFigureSection::editLabels()
{
    // The dialog receives the current image, SVG flag and labels, and is pushed onto the
    // navigator.
    auto* editor = new SvgLabelEditorDialog(m_model.questionImage(), m_model.isSvg(), m_model.svgLabels(), 4.0 / 3);
    Navigator::of(this).push(editor).then(this, [this](const QVariant& result) {
        // Only a valid result replaces the labels; an invalid QVariant leaves the model untouched.
        if (result.isValid())
            m_model.setSvgLabels(result.value<QList<FigureLabel>>());
    });
}
