/*
 * Builds the upload form on a TutorTutorialsModel. The session and chapter drop-downs take their
 * choices from the model's dates and chapters at construction. Upload hands the five current
 * values to the model's upload. The sheet keeps no upload state of its own: each changed signal
 * sets the button's loading look from isUploading, and the uploaded signal closes the sheet
 * through BottomSheet.
 */
#include "presentation/features/academic/tutorials/tutorial_upload_sheet.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/tutorials/tutor_tutorials_model.h"
#include "widgets/dropdown_field.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/primary_button.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QVBoxLayout>

namespace {

// A drop-down of the form: the label, a leading icon, "Select " and the label
// while nothing is chosen, one item per text.
DropdownField* formDropdown(AppIcon icon, const QStringList& choices, const QString& label)
{
    auto* field = new DropdownField(label);
    field->setLeadingIcon(icon);
    field->setHint(QStringLiteral("Select ") + label);
    QList<std::pair<QString, QVariant>> items;
    for (const QString& choice : choices)
        items.append({OutsideText::cut(choice, OutsideText::lineChars), choice});
    // Nothing is chosen at first, so an untouched drop-down's value converts to an empty string.
    field->setItems(items, QVariant());
    // With no choices the field is disabled, and that field then always uploads as empty.
    field->setEnabled(!choices.isEmpty());
    return field;
}

} // namespace

TutorialUploadSheet::TutorialUploadSheet(TutorTutorialsModel* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_title(new TextField(QStringLiteral("Title"))),
      m_address(new TextField(QStringLiteral("Video URL (YouTube / Drive)"))),
      m_session(formDropdown(AppIcon::event, model->sessionDates(), QStringLiteral("Session Date"))),
      m_chapter(formDropdown(AppIcon::book, model->chapters(), QStringLiteral("Chapter"))),
      m_description(new TextAreaField(QStringLiteral("Description (optional)"), 3)),
      m_upload(new PrimaryButton(QStringLiteral("Upload Tutorial")))
{
    setObjectName(QStringLiteral("tutorialUploadSheet"));
    auto* heading = new ThemedLabel(QStringLiteral("Upload Tutorial"));
    heading->setFont(AppFonts::font(FontTokens::sheetTitle));
    m_title->setObjectName(QStringLiteral("tutorialTitle"));
    m_title->setLeadingIcon(AppIcon::title);
    m_address->setObjectName(QStringLiteral("tutorialAddress"));
    m_address->setLeadingIcon(AppIcon::link);
    m_session->setObjectName(QStringLiteral("tutorialSession"));
    m_chapter->setObjectName(QStringLiteral("tutorialChapter"));
    m_description->setObjectName(QStringLiteral("tutorialDescription"));
    m_upload->setObjectName(QStringLiteral("uploadTutorial"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::sm);
    layout->addWidget(heading);
    layout->addWidget(m_title);
    layout->addWidget(m_address);
    layout->addWidget(m_session);
    layout->addWidget(m_chapter);
    layout->addWidget(m_description);
    layout->addWidget(m_upload);
    layout->addStretch(1);

    connect(m_upload, &QPushButton::clicked, this, [this] {
        // The values are read when the button is clicked, so edits up to that moment count.
        // Checking them is left to the model.
        m_model->upload(m_title->text(), m_address->text(), m_session->currentValue().toString(),
                        m_chapter->currentValue().toString(), m_description->text());
    });
    connect(m_model, &TutorTutorialsModel::changed, this, [this] { m_upload->setLoading(m_model->isUploading()); });
    connect(m_model, &TutorTutorialsModel::uploaded, this, [this] { BottomSheet::close(this, true); });
}

// The sheet asks for 560 pixels of width, with its height taken from the layout.
QSize TutorialUploadSheet::sizeHint() const { return {560, QWidget::sizeHint().height()}; }
